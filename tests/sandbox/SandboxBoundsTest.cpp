// What the server keeps for its clients stays bounded whatever they send: a
// device's queued pushes, the registrations, a comment's text, a thread's
// replies and a page of the comment list, and every text a route keeps.
#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "SandboxClient.h"
#include "SandboxServerTest.h"
#include "TestEnv.h"
#include "core/net/FLEncrypt.h"
#include "core/net/ServerSettings.h"
#include "server/SandboxJson.h"
#include "server/SandboxLedger.h"

namespace {

const ApiEndpoint kAddComment{"comments", "wlp/comment_618", "add.do"};
const ApiEndpoint kListComments{"comments", "wlp/comment_618", "list.do", HttpMethod::Get};
const ApiEndpoint kGuestFeedback{"feedback", "wlp/moother_618", "saveFeedbackForUnLogin.do"};
const ApiEndpoint kUpdateProfile{"user", "wlp/mouser_618", "updateUserDetail.do"};
const ApiEndpoint kUpdatePush{"user", "wlp/mouser_618", "updatePush.do"};

class SandboxBoundsTest : public SandboxServerTest {
 protected:
  void SetUp() override {
    SandboxServerTest::SetUp();
    ASSERT_TRUE(client.signIn("13800138000", "sandbox123"));
  }
  int status(const QString& path, const QByteArray& body, const QByteArray& type) {
    QNetworkRequest request(QUrl(server.baseURL() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, type);
    QNetworkReply* reply = net.post(request, body);
    sandboxWaitUntil([reply] { return reply->isFinished(); });
    const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return code;
  }
  QVariantMap comment(const QString& text, const QString& parent = {}) {
    return client.encoded(kAddComment, {{"advId", "1001"}, {"accountId", "10001"}},
                          {{"appid", "1"},
                           {"atUserId", ""},
                           {"commentsParentId", parent},
                           {"commentSuperParentId", ""},
                           {"commentsContent", text}});
  }

  // An encoded request of the signed-in account whose encrypted values may
  // be of any length (the app's encoder refuses long ones; a hostile client
  // need not); its JSON reply.
  QVariantMap encodedAnyLength(const ApiEndpoint& endpoint, const QVariantMap& encrypted,
                               QVariantMap form) {
    const EndpointKeyPair keys = endpoint.keys();
    QString joined;
    for (const QString& key : CommonAPI::sortedKeys(encrypted)) {
      const auto cipher = FLEncrypt::desEncryptAnyLength(encrypted.value(key).toString().toUtf8(),
                                                         keys.desKey.toUtf8());
      form.insert(key, QString::fromLatin1(cipher.value().toBase64()));
      joined += form.value(key).toString();
    }
    form.insert("token", FLEncrypt::createToken(client.sign(), joined, keys.tokenKey));
    return SandboxClient::json(client.post("/" + endpoint.path(), SandboxClient::formOf(form)));
  }
  // A form of the card gateway, signed as the card plugin signs it.
  QVariantMap gateway(QVariantMap form) {
    const ServerSettings& settings = ServerSettings::shared();
    form.insert("partnerId", settings.plainValue("payplugin", "partner_id"));
    form.insert("signType", "MD5");
    QStringList pairs;
    for (auto it = form.constBegin(); it != form.constEnd(); ++it)
      pairs << it.key() + '=' + it->toString();
    form.insert("sign",
                QString::fromLatin1(
                    QCryptographicHash::hash(
                        (pairs.join('&') + settings.plainValue("payplugin", "sign_key")).toUtf8(),
                        QCryptographicHash::Md5)
                        .toHex()));
    return SandboxClient::json(client.post("/gateway", SandboxClient::formOf(form), false));
  }
  // What the server keeps, as JSON: its state, its ledger and the account.
  qint64 storedBytes() {
    return sandboxJson(server.state()).size() +
           sandboxJson(SandboxLedger::of(server).toVariant()).size() +
           sandboxJson(*SandboxUsers::of(server).byAccountId("10001")).size();
  }

  SandboxClient client{server};
  QNetworkAccessManager net;
};

TEST_F(SandboxBoundsTest, PushesWaitingForDevicesAreBounded) {
  const QString id = SandboxClient::json(client.post("/push/register", {}, false))
                         .value("registrationId")
                         .toString();
  ASSERT_FALSE(id.isEmpty());
  const QByteArray json = "application/json";
  // A message past the push service's size is refused; one at it is queued.
  EXPECT_EQ(status("/push/send", "{\"content\":\"" + QByteArray(4200, 'x') + "\"}", json), 413);
  EXPECT_EQ(status("/push/send", "{\"content\":\"" + QByteArray(4000, 'x') + "\"}", json), 200);
  for (int i = 0; i < 150; ++i)
    ASSERT_EQ(status("/push/send", "content=" + QByteArray::number(i),
                     "application/x-www-form-urlencoded"),
              200);
  const QVariantList waiting =
      SandboxClient::json(client.post("/push/poll", "registrationId=" + id.toLatin1(), false))
          .value("messages")
          .toList();
  ASSERT_EQ(waiting.size(), 100);  // the newest
  EXPECT_EQ(waiting.last().toMap().value("content"), "149");

  // Registrations past the bound forget the oldest.
  for (int i = 0; i < 1005; ++i)
    client.post("/push/register", {}, false);
  EXPECT_EQ(server.state().value("push/queues").toMap().size(), 1000);
  EXPECT_FALSE(server.state().value("push/queues").toMap().contains(id));
}

TEST_F(SandboxBoundsTest, CommentsAndThreadsAreBounded) {
  EXPECT_EQ(comment(QString(501, QChar(0x8BC4))).value("code"), "FAIL");
  const QVariantMap kept = comment(QString(500, QChar(0x8BC4)));
  ASSERT_EQ(kept.value("code"), "SUCCESS") << kept.value("message").toString().toStdString();
  auto page = [&](int size) {
    return client
        .encoded(kListComments, {{"advId", "1001"}}, {{"pageindex", "0"}, {"pageSize", size}},
                 false)
        .value("result")
        .toMap();
  };
  const QVariantMap first = page(10).value("pageContent").toList().value(0).toMap();
  const QString thread = first.value("commentsId").toString();
  ASSERT_EQ(first.value("commentsContent").toString().size(), 500);
  // A thread keeps its newest replies.
  for (int i = 0; i < 30; ++i)
    ASSERT_EQ(comment(QStringLiteral("回复%1").arg(i), thread).value("code"), "SUCCESS");
  const QVariantList replies =
      page(10).value("pageContent").toList().value(0).toMap().value("commentsList").toList();
  ASSERT_EQ(replies.size(), 20);
  EXPECT_EQ(replies.last().toMap().value("commentsContent"), "回复29");

  // A page holds at most 100 comments (ad 1003 has 120), whatever is asked.
  const QVariantMap all = client
                              .encoded(kListComments, {{"advId", "1003"}},
                                       {{"pageindex", "0"}, {"pageSize", 100000}}, false)
                              .value("result")
                              .toMap();
  EXPECT_EQ(all.value("pageContent").toList().size(), 100);
  EXPECT_EQ(all.value("pageCount").toInt(), 2);
}

// The hostile requests of one afternoon: long texts where the app sends a few
// characters (a guest's e-mail address, an order's subject, a gateway order
// number, a profile address) and comments under made-up ad ids of hundreds of
// thousands of characters, then anonymous push registrations by the thousand.
// Each is refused with a message, the device an account registered keeps its
// registration, and what the server keeps grows by little. (Fewer and shorter
// than the 120 requests of megabytes once seen, to keep the test quick: any
// of them kept would show.)
TEST_F(SandboxBoundsTest, HostileRequestsAddLittleToWhatTheServerKeeps) {
  const QString device = SandboxClient::json(client.post("/push/register", {}, false))
                             .value("registrationId")
                             .toString();
  ASSERT_EQ(
      client.encoded(kUpdatePush, {{"accountId", "10001"}, {"appid", "1"}}, {{"pushid", device}})
          .value("status")
          .toString(),
      "0");
  const qint64 before = storedBytes();
  const QString huge(300 * 1000, QLatin1Char('x'));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(client
                  .encoded(kGuestFeedback, {{"appid", "1"}},
                           {{"note", "好用"}, {"email", huge + "@example.com"}}, false)
                  .value("msg")
                  .toString(),
              "邮箱地址过长");
    EXPECT_EQ(client
                  .plain("/wlp/alipay/createOrder.do", {{"userId", "10001"},
                                                        {"price", "1"},
                                                        {"buycount", "1"},
                                                        {"subject", huge},
                                                        {"orderType", "0"}})
                  .value("msg")
                  .toString(),
              "订单标题过长");
    EXPECT_EQ(gateway({{"service", "queryTradeInfo"}, {"tradeNo", "T1"}, {"orderNo", huge}})
                  .value("resultCode")
                  .toString(),
              "ILLEGAL_ARGUMENT");
    EXPECT_EQ(encodedAnyLength(kUpdateProfile,
                               {{"accountId", "10001"}, {"appid", "1"}, {"address", huge}}, {})
                  .value("msg")
                  .toString(),
              "资料内容过长");
  }
  const QString madeUpAd(200 * 1000, QLatin1Char('9'));
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(encodedAnyLength(kAddComment, {{"advId", madeUpAd}, {"accountId", "10001"}},
                               {{"appid", "1"},
                                {"atUserId", ""},
                                {"commentsParentId", ""},
                                {"commentSuperParentId", ""},
                                {"commentsContent", "好"}})
                  .value("message")
                  .toString(),
              "评论的活动不存在");
  EXPECT_LT(storedBytes() - before, 1024);

  // Registrations past the bound push anonymous ones out, never the device
  // an account signed in with.
  for (int i = 0; i < 1200; ++i)
    client.post("/push/register", {}, false);
  const QVariantMap queues = server.state().value("push/queues").toMap();
  EXPECT_EQ(queues.size(), 1000);
  EXPECT_TRUE(queues.contains(device));
  // A thousand devices, each with its copy of the sample messages queued.
  EXPECT_LT(storedBytes() - before, 2 * 1024 * 1024);
}

}  // namespace
