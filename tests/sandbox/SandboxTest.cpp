/*
 * Exercises the sandbox server through the same request paths the app uses, and also the sandbox's
 * JSON writer and its standalone executable. Most tests use the Sandbox fixture, which starts a
 * server on a free port with the sample settings for each test. call() sends one request through
 * ApiRequest and fetch() sends a plain GET through BaseAPI. Both wait until the callback has
 * filled a Result, then hand it back. Some tests change the running server before calling it, by
 * scripting replies, adding endpoints, pointing it at another data directory or writing into its
 * state.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

#include "SandboxServerTest.h"
#include "TestEnv.h"
#include "core/net/ApiEndpoint.h"
#include "core/net/BaseAPI.h"
#include "core/net/CommonAPI.h"
#include "core/net/FLEncrypt.h"
#include "platform/MainQueue.h"
#include "server/SandboxJson.h"
#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"

namespace {

// Holds the callback's three arguments, plus done, which only the callback sets and the wait loops
// poll; ok starts false, so a reply that never arrives reads as a failure.
struct Result {
  std::optional<QVariantMap> json;
  QString msg;
  bool ok = false;
  bool done = false;
};

class Sandbox : public SandboxServerTest {
 protected:
  // encrypted, plain and sign go to ApiRequest::send unchanged. A sign of std::nullopt differs
  // from an empty string: the announcement test shows only the absent sign passes the token check
  // there.
  Result call(const ApiEndpoint& endpoint, const std::optional<QVariantMap>& encrypted,
              const QVariantMap& plain, const std::optional<QString>& sign) {
    Result r;
    ApiRequest::send(endpoint, encrypted, plain, sign,
                     [&r](const std::optional<QVariantMap>& j, const QString& m, bool ok) {
                       r = {j, m, ok, true};
                     });
    // The main queue is drained on every poll, so work posted there runs while the test waits.
    EXPECT_TRUE(sandboxWaitUntil([&r] {
      MainQueue::main().drain();
      return r.done;
    }));
    return r;
  }
  // Sends a GET with no parameters straight to a URL; this wait does not drain the main queue.
  Result fetch(const QString& url) {
    Result r;
    BaseAPI::sharedAPI().get(url, {},
                             [&r](const std::optional<QVariantMap>& j, const QString& m, bool ok) {
                               r = {j, m, ok, true};
                             });
    EXPECT_TRUE(sandboxWaitUntil([&r] { return r.done; }));
    return r;
  }
};

const ApiEndpoint kSwitches{"core", "wlp/molive_618", "queryAllOpenOrOff.do"};
const ApiEndpoint kWelcome{"core", "wlp/moother_618", "queryWelcome.do"};
// The only endpoint here declared as a GET; the others use the default method.
const ApiEndpoint kNotify{"core", "wlp/basic/", "queryNotify.do", HttpMethod::Get};

}  // namespace

TEST_F(Sandbox, FeatureSwitchesReplyIsEncrypted) {
  const Result r = call(kSwitches, QVariantMap{{"appid", "1"}}, {}, QString(""));
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(ApiReply::passes(ReplyCheck::StatusZero, *r.json));
  // The whole data field is one ciphertext under the endpoint's DES key, not field-by-field
  // encryption.
  const auto data = ApiReply::decryptWholeData(r.json->value("data"), kSwitches.keys().desKey);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->toMap().value("ddzforios").toString(), "ON");
}

TEST_F(Sandbox, BootAdPointsAtImagesItServes) {
  const Result r = call(kWelcome, QVariantMap{{"appid", "1"}},
                        QVariantMap{{"imgtype", "3"}, {"version", ""}}, QString(""));
  ASSERT_TRUE(r.ok);
  const auto ad = ApiReply::decryptWholeData(r.json->value("data"), kWelcome.keys().desKey);
  ASSERT_TRUE(ad);
  const QString image = ad->toMap().value("imgpath").toString();
  // The image URL is built from the running server's base URL, so it points at this test's port.
  EXPECT_EQ(image, server.baseURL() + "/images/boot_ad.svg");
  EXPECT_EQ(ad->toMap().value("isshow").toString(), "1");

  // Fetched with a bare QNetworkAccessManager rather than BaseAPI, to check the raw content type
  // and body.
  QNetworkAccessManager nam;
  QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(image)));
  ASSERT_TRUE(sandboxWaitUntil([reply] { return reply->isFinished(); }));
  EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(), "image/svg+xml");
  EXPECT_TRUE(reply->readAll().startsWith("<svg"));
  reply->deleteLater();
}

TEST_F(Sandbox, AnnouncementIsAGetWithAnAbsentSign) {
  const Result r = call(kNotify, QVariantMap{{"appid", "1"}}, {}, std::nullopt);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(ApiReply::passes(ReplyCheck::CodeSuccess, *r.json));
  const QVariantMap result = r.json->value("result").toMap();
  EXPECT_TRUE(result.value("detail").toString().contains("升级维护"));
  EXPECT_TRUE(result.contains("createtime"));
  // Signed with the empty sign instead, the token does not check out.
  const Result wrong = call(kNotify, QVariantMap{{"appid", "1"}}, {}, QString(""));
  ASSERT_TRUE(wrong.ok);
  EXPECT_FALSE(ApiReply::passes(ReplyCheck::CodeSuccess, *wrong.json));
}

TEST_F(Sandbox, WrongTokenOrCiphertextGetsAMessageAndNoData) {
  // Same path as kSwitches, but its last argument takes keys from another settings entry, so the
  // token and ciphertext are built with keys the server does not expect for that path.
  const ApiEndpoint wrongKeys{"home", "wlp/molive_618", "queryAllOpenOrOff.do", HttpMethod::Post,
                              "queryAdvList.do"};
  // Four refusals: a wrong sign, a token smuggled into the plain form, the parameters sent
  // unencrypted, and the wrong keys. ok stays true because the transport succeeded; the refusal
  // shows only as status "1", the token failure text and no data field.
  for (const Result& r :
       {call(kSwitches, QVariantMap{{"appid", "1"}}, {}, QString("someone")),
        call(kSwitches, QVariantMap{{"appid", "1"}}, {{"token", "abcdefgh"}}, QString("")),
        call(kSwitches, std::nullopt, {{"appid", "1"}}, QString("")),
        call(wrongKeys, QVariantMap{{"appid", "1"}}, {}, QString(""))}) {
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.json->value("status").toString(), "1");
    EXPECT_EQ(r.msg, SandboxServer::kTokenFailureText);
    EXPECT_FALSE(r.json->contains("data"));
  }
}

TEST_F(Sandbox, RefusesWrongMethodUnknownPathsAndUnsafeImageNames) {
  const ApiEndpoint notifyAsPost{"core", "wlp/basic/", "queryNotify.do"};
  // Because kNotify is declared a GET, the same path sent as a POST gets no usable reply, and the
  // client reports its generic network failure.
  EXPECT_EQ(call(notifyAsPost, QVariantMap{{"appid", "1"}}, {}, std::nullopt).msg,
            BaseAPI::kNetworkFailureText);
  // An unknown .do path, an encoded "../" out of the images folder, a missing image and a name
  // with an extra suffix must all fail at the transport level.
  for (const char* path : {"/wlp/none/x.do", "/images/..%2Fcore%2FqueryNotify.json",
                           "/images/missing.svg", "/images/boot_ad.svg.bak"}) {
    const Result r = fetch(server.baseURL() + path);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_EQ(r.msg, BaseAPI::kNetworkFailureText) << path;
  }
}

TEST_F(Sandbox, ScriptedRepliesAndReceivedRequests) {
  // The script overrides whatever the endpoint would answer for that path, including the message.
  server.script("/wlp/molive_618/queryAllOpenOrOff.do", SandboxServer::failure("维护中", "9"));
  const Result r = call(kSwitches, QVariantMap{{"appid", "1"}}, {{"extra", "x"}}, QString(""));
  EXPECT_EQ(r.msg, "维护中");
  ASSERT_EQ(server.received().size(), 1);
  // received() records the request's parameters, including the plain extra beside the encrypted
  // ones.
  EXPECT_EQ(server.received().first().params.value("extra").toString(), "x");
  server.clearScripts();
  // Once scripts are cleared, the sample reply returns.
  EXPECT_EQ(call(kSwitches, QVariantMap{{"appid", "1"}}, {}, QString("")).msg, "成功");
}

TEST_F(Sandbox, FieldEncryptionHelper) {
  const EndpointKeyPair keys = kSwitches.keys();
  // Only the listed fields are encrypted in each item. A listed name that an item lacks is not
  // added, and unlisted fields such as the title stay plain.
  const QVariant list = SandboxServer::encryptFields(
      QVariantList{QVariantMap{{"advid", "7"}, {"title", "中秋"}}}, {"advid", "absent"}, keys);
  const QVariantMap item = list.toList().first().toMap();
  EXPECT_EQ(item.value("title").toString(), "中秋");
  EXPECT_FALSE(item.contains("absent"));
  EXPECT_EQ(
      ApiReply::decryptFields(list, {"advid"}, keys.desKey).toList().first().toMap().value("advid"),
      "7");
}

// A whole-data reply is encrypted in one piece whatever its length (a request
// value may not pass 1,023 bytes; a reply has no such limit).
TEST_F(Sandbox, WholeDataRepliesOfAnyLengthDecrypt) {
  // settingsName makes this new path use the keys of queryAllOpenOrOff.do, so big.keys() decrypts
  // what the handler encrypts.
  const ApiEndpoint big{"core", "wlp/molive_618", "bigReply.do", HttpMethod::Post,
                        "queryAllOpenOrOff.do"};
  for (const int items : {0, 1, 40, 5000}) {
    QVariantList list;
    for (int i = 0; i < items; ++i)
      list.append(QVariantMap{{"advid", QString::number(i)}, {"title", QString("第%1期").arg(i)}});
    // Each pass registers the handler again, capturing that pass's list, from empty up to 5000
    // items.
    server.addEndpoint(
        {.area = "core",
         .path = "wlp/molive_618/bigReply.do",
         .encrypted = {"appid"},
         .settingsName = "queryAllOpenOrOff.do"},
        [list](SandboxRequest& r) { return SandboxServer::successEncrypted(list, r.keys); });
    const Result r = call(big, QVariantMap{{"appid", "1"}}, {}, QString(""));
    ASSERT_TRUE(r.ok) << items;
    EXPECT_EQ(r.json->value("status").toString(), "0") << items;
    const auto data = ApiReply::decryptWholeData(r.json->value("data"), big.keys().desKey);
    ASSERT_TRUE(data) << items;
    EXPECT_EQ(data->toList(), list) << items;
  }
}

// Sample files are parsed once, and read again when they change on disk.
TEST_F(Sandbox, SampleDataFollowsItsFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/core"));
  server.setDataDir(dir.path());
  const QString path = dir.path() + "/core/sample.json";
  // ASSERT_* inside this lambda returns only from the lambda, not from the test.
  auto write = [&](const QByteArray& text, qint64 secondsAgo) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    // Two writes within one tick of the file system's clock still differ.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The modification times go back 60, then 30, then 10 seconds, so each write is strictly newer
    // than the one before.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo),
                                 QFileDevice::FileModificationTime));
  };
  // Before the file exists, the lookup gives an invalid variant rather than an empty map.
  EXPECT_FALSE(server.sampleData("core/sample.json").isValid());
  // ${BASE} in the text is replaced with the server's base URL when read.
  write(R"({"url": "${BASE}/a", "n": 1})", 60);
  const QVariantMap first = server.sampleData("core/sample.json").toMap();
  EXPECT_EQ(first.value("url").toString(), server.baseURL() + "/a");
  EXPECT_EQ(server.sampleData("core/sample.json").toMap(), first);
  write(R"({"url": "${BASE}/b", "n": 2})", 30);
  EXPECT_EQ(server.sampleData("core/sample.json").toMap().value("n").toInt(), 2);
  // An unparsable file reads as invalid, as does a deleted one.
  write("not json", 10);
  EXPECT_FALSE(server.sampleData("core/sample.json").isValid());
  QFile::remove(path);
  EXPECT_FALSE(server.sampleData("core/sample.json").isValid());
}

// Replies are written straight from the variant tree, byte for byte as Qt's
// JSON writer writes them.
TEST(SandboxJson, WritesWhatQtWrites) {
  // Every escape JSON defines, two other control characters and DEL, which needs no escape.
  const QString controls = QString("a\"b\\c/\b\f\n\r\t") + QChar(0x01) + QChar(0x1f) + QChar(0x7f);
  // An emoji pair plus lone and out-of-order surrogates, to check that unpaired halves are written
  // as Qt writes them.
  const QString surrogates = QString("😀") + QChar(0xd800) + "x" + QChar(0xdc00) + QChar(0xd83d);
  QVariantHash hash{{"b", 1}, {"a", "x"}};
  const QList<QVariant> bodies{
      QVariantMap{},
      QVariantList{},
      QVariantMap{{"status", "0"}, {"msg", "成功"}, {"data", QVariantList{1, "二", true}}},
      QVariantMap{{"Zeta", 1}, {"alpha", 2}, {"_", 3}, {"中", 4}, {"é", 5}, {"", 6}},
      QVariantMap{{"texts", controls}, {"more", surrogates}, {"null", QString()}},
      QVariantMap{{"n", QVariant()}, {"p", QVariant::fromValue(nullptr)}, {"f", false}},
      QVariantMap{{"i", -7},
                  {"l", qint64(1) << 53},
                  {"u", 4000000000u},
                  {"d", 2.5},
                  {"whole", 3.0},
                  {"tiny", 1e-300},
                  {"ull", quint64(18000000000000000000u)}},
      QVariantList{QStringList{"a", "乙"}, QVariantMap{{"h", hash}}, QVariantList{QVariantList{}}},
      QVariantMap{{"json", QJsonObject{{"k", "v"}}}, {"bytes", QByteArray("raw")}},
      QVariant(QStringList{"x", "y"}),
      QVariant("a bare text"),
      QVariant(12),
  };
  // Each body is compared against Qt's compact output; on failure the expected text is printed.
  for (const QVariant& body : bodies)
    EXPECT_EQ(sandboxJson(body), QJsonDocument::fromVariant(body).toJson(QJsonDocument::Compact))
        << QJsonDocument::fromVariant(body).toJson(QJsonDocument::Compact).toStdString();
}

// The room dice come from a generator kept in the server's state; its
// arithmetic once overflowed an int (undefined behaviour) from the first throw.
TEST_F(Sandbox, DiceFromASeedThatOverflowedRepeatAndStayInRange) {
  // The sign comes from signing the sample phone account in directly through SandboxUsers, not
  // through a request.
  const QString sign =
      SandboxUsers::of(server).signIn("13800138000", "sandbox123")->value("sign").toString();
  const ApiEndpoint practice{"rooms", "wlp/moshake_618", "shakeBoPrize.do"};
  auto roll = [&] {
    const Result r = call(
        practice, QVariantMap{{"accountId", "10001"}, {"appid", "1"}, {"prizemessageid", "PM500"}},
        {{"sign", sign}}, QString(""));
    EXPECT_EQ(r.json->value("status").toString(), "0") << r.msg.toStdString();
    return r.json->value("data").toMap();
  };
  // The same generator in 64-bit arithmetic, where nothing wraps: the dice,
  // their total and the seed the next throw starts from. A face is the top
  // 15 bits' sixth (5461 values each), the last two values drawn again.
  auto expected = [](quint64 seed) {
    QStringList faces;
    int total = 0;
    for (int i = 0; i < 3; ++i) {
      do {
        seed = (seed * 1103515245u + 12345u) % 0x80000000u;
      } while ((seed >> 16) >= 6 * 5461);
      const int face = int((seed >> 16) / 5461) + 1;
      faces.append(QString::number(face));
      total += face;
    }
    return std::tuple{faces.join(','), QString::number(total), qint64(seed)};
  };
  // The seeds include 0x7fffffff, the largest value the modulus can leave.
  for (quint64 seed : {quint64(7), quint64(0x7fffffff), quint64(1951894377)}) {
    // The seed is written into the server's state before each throw, so each throw starts from a
    // known value.
    server.state().insert("diceSeed", qint64(seed));
    const QVariantMap data = roll();
    const auto [dice, total, next] = expected(seed);
    EXPECT_EQ(data.value("dice").toString(), dice) << seed;
    EXPECT_EQ(data.value("dicenum").toString(), total) << seed;
    // After the throw, the server must store the seed of the last accepted draw, which the next
    // throw continues from.
    EXPECT_EQ(server.state().value("diceSeed").toLongLong(), next) << seed;
  }
}

// A client built to the protocol encrypts all six rank queries with the one
// DES key the lists share, and signs each with the list's own token key.
TEST_F(Sandbox, RankListsAnswerQueriesUnderTheirSharedDesKey) {
  const QString sign =
      SandboxUsers::of(server).signIn("13800138000", "sandbox123")->value("sign").toString();
  const ServerSettings& settings = ServerSettings::shared();
  // All six queries are encrypted with the DES key of the first list, while each token key comes
  // from its own action.
  const QString shared = settings.keyPair("rank", "queryintegralRank.do").desKey;
  for (const char* action : {"queryintegralRank.do", "queryRichIntegralRank.do",
                             "queryWinningIntegralRank.do", "queryDrawingIntegralRank.do",
                             "queryTradingIntegralRank.do", "queryJuniorIntegralRank.do"}) {
    std::optional<QVariantMap> reply;
    QString msg;
    bool done = false;
    CommonAPI::getDataWithNetwork(server.baseURL() + "/wlp/moabout_618/" + action,
                                  QVariantMap{{"accountId", "10001"}, {"appid", "1"}},
                                  {{"sign", sign}}, QString(""), shared,
                                  settings.keyPair("rank", action).tokenKey,
                                  [&](const std::optional<QVariantMap>& r, const QString& m) {
                                    reply = r;
                                    msg = m;
                                    done = true;
                                  });
    ASSERT_TRUE(sandboxWaitUntil([&] {
      MainQueue::main().drain();
      return done;
    }));
    ASSERT_TRUE(reply) << action << " " << msg.toStdString();
    const QVariantList rank = reply->value("data").toMap().value("rank").toList();
    ASSERT_FALSE(rank.isEmpty()) << action;
    // desDecrypt yields a value only if the account id decrypts under the shared key.
    EXPECT_TRUE(FLEncrypt::desDecrypt(rank.first().toMap().value("accountid").toString(), shared))
        << action;
  }
}

// The executable as scripts/run starts it: a free port, written to a file.
TEST(SandboxExecutable, WritesItsPortFile) {
  // The build directory comes from FL_BUILD_DIR; if the binary is not there, the test is skipped
  // rather than failed.
  const QString exe = qEnvironmentVariable("FL_BUILD_DIR") + "/sandbox/fl_sandbox";
  if (!QFile::exists(exe)) GTEST_SKIP() << "fl_sandbox not built";
  QTemporaryDir dir;
  const QString portFile = dir.filePath("port");
  QProcess process;
  // Port 0 lets the system pick a free port, which the executable then writes to the port file.
  process.start(exe, {"--port", "0", "--port-file", portFile});
  ASSERT_TRUE(process.waitForStarted());
  // The wait ends only once the file is non-empty, so a file that exists but is not yet written is
  // not read as port 0.
  ASSERT_TRUE(sandboxWaitUntil([&] { return QFile(portFile).size() > 0; }));
  QFile file(portFile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const int port = file.readAll().toInt();
  EXPECT_GT(port, 0);
  // The line may already have arrived while the port file was awaited.
  QByteArray output;
  EXPECT_TRUE(sandboxWaitUntil([&] {
    output += process.readAllStandardOutput();
    return output.contains(QByteArray::number(port));
  }));
  // The process is stopped and reaped before the temporary directory holding the port file is
  // removed.
  process.terminate();
  process.waitForFinished();
}
