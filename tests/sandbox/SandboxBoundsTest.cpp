// What the server keeps for its clients stays bounded whatever they send: a
// device's queued pushes, the registrations, a comment's text, a thread's
// replies and a page of the comment list.
#include <gtest/gtest.h>

#include "SandboxClient.h"
#include "SandboxServerTest.h"
#include "TestEnv.h"
#include "core/net/ServerSettings.h"

namespace {

const ApiEndpoint kAddComment{"comments", "wlp/comment_618", "add.do"};
const ApiEndpoint kListComments{"comments", "wlp/comment_618", "list.do", HttpMethod::Get};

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

}  // namespace
