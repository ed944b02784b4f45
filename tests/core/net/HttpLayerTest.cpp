/*
 * Tests BaseAPI, CommonAPI and ApiRequest against the sandbox server and a closed local port. It
 * covers how a reply's status, content type and body become ok, message and JSON, and how forms,
 * queries, escaped URLs and the wlp-server header go out. It also covers the transfer timeout on
 * the main queue's manual clock, the encrypting shortcut and endpoint requests, and signing out on
 * session-ending messages. Each test gets a fresh SandboxFixture, which reloads the sample
 * settings and points them at its server; tests that change the user sign, the timeout or the
 * settings restore or clear them before they end.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

#include "NetTestSupport.h"
#include "TestEnv.h"
#include "core/model/UserInfoItem.h"
#include "core/net/ApiEndpoint.h"
#include "core/net/BaseAPI.h"
#include "core/net/CommonAPI.h"

namespace {

class HttpLayer : public AppFilesTest {
 protected:
  // Defaults to status 200 and application/json, so most cases vary only the body.
  HttpResponse reply(const QByteArray& body, int status = 200,
                     const QByteArray& type = "application/json") {
    return HttpResponse{status, type, body};
  }
  // Uses EXPECT rather than ASSERT because gtest's ASSERT macros cannot be used in a function
  // returning a value.
  Outcome postTo(const QString& path, const QVariantMap& params = {}) {
    Outcome out;
    BaseAPI::sharedAPI().post(sandbox.url(path), params, out.block());
    EXPECT_TRUE(out.wait());
    return out;
  }
  SandboxFixture sandbox;
};

}  // namespace

// Only a 200 with an accepted content type and a JSON object body succeeds. Its msg is kept as
// text (the number 12 becomes "12") or null when absent or null. An empty or non-object JSON body
// gets the data-failure text; any other failure gets the network text.
TEST_F(HttpLayer, OutcomeTable) {
  struct Case {
    const char* name;
    HttpResponse response;
    bool ok;
    const char* msg;  // nullptr: a null message
  };
  const Case cases[] = {
      {"dictionary", reply(R"({"status":"0","msg":"好"})"), true, "好"},
      {"dictionary without msg", reply(R"({"status":"0"})"), true, nullptr},
      {"array", reply("[1,2]"), false, "数据获取失败"},
      {"bare string", reply(R"("text")"), false, "数据获取失败"},
      {"number", reply("7"), false, "数据获取失败"},
      {"empty body", reply(""), false, "数据获取失败"},
      {"HTTP 500 with JSON", reply(R"({"status":"0"})", 500), false, "网络错误,请检查网络设置!"},
      {"HTTP 404", reply(R"({"status":"0"})", 404), false, "网络错误,请检查网络设置!"},
      {"text/html accepted", reply(R"({"msg":"h"})", 200, "text/html;charset=UTF-8"), true, "h"},
      {"text/json accepted", reply(R"({"msg":"j"})", 200, "text/json"), true, "j"},
      {"text/javascript accepted", reply(R"({"msg":"s"})", 200, "text/javascript"), true, "s"},
      {"text/plain refused", reply(R"({"msg":"p"})", 200, "text/plain"), false,
       "网络错误,请检查网络设置!"},
      {"no content type", reply(R"({"msg":"p"})", 200, ""), false, "网络错误,请检查网络设置!"},
      {"not JSON", reply("<html>oops</html>", 200, "text/html"), false, "网络错误,请检查网络设置!"},
      {"JSON then garbage", reply(R"({"a":1} x)"), false, "网络错误,请检查网络设置!"},
      {"nested values", reply(R"({"msg":12,"data":[{"a":null,"b":1.5,"c":[true]}],"n":null})"),
       true, "12"},
      {"null msg", reply(R"({"msg":null})"), true, nullptr},
  };
  for (const auto& c : cases) {
    sandbox.server.script("/outcome", c.response);
    const Outcome out = postTo("/outcome");
    EXPECT_EQ(out.calls, 1) << c.name;
    EXPECT_EQ(out.ok, c.ok) << c.name;
    // json is present exactly when the outcome is ok.
    EXPECT_EQ(out.json.has_value(), c.ok) << c.name;
    if (c.msg)
      EXPECT_EQ(out.msg, QString::fromUtf8(c.msg)) << c.name;
    else
      EXPECT_TRUE(out.msg.isNull()) << c.name;
    // A reply handed over as the parsed object ends the same way and holds
    // the same values.
    Outcome parsed;
    // Same path and same script, so the reply is identical; only the completion kind differs.
    BaseAPI::sharedAPI().postForm(sandbox.url("/outcome"), QByteArray(), parsed.jsonBlock());
    ASSERT_TRUE(parsed.wait()) << c.name;
    EXPECT_EQ(parsed.calls, 1) << c.name;
    EXPECT_EQ(parsed.ok, out.ok) << c.name;
    EXPECT_EQ(parsed.msg, out.msg) << c.name;
    EXPECT_EQ(parsed.msg.isNull(), out.msg.isNull()) << c.name;
    EXPECT_EQ(parsed.json, out.json) << c.name;
  }
}

// The port came from a server that listened and then closed, so connecting is refused; the block
// must still run exactly once, with kNetworkFailureText.
TEST_F(HttpLayer, ConnectionRefusedIsTheNetworkText) {
  QTcpServer probe;  // a port that was free a moment ago and is closed again
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const QString url = QStringLiteral("http://127.0.0.1:%1/x.do").arg(probe.serverPort());
  probe.close();
  Outcome out;
  BaseAPI::sharedAPI().post(url, {}, out.block());
  ASSERT_TRUE(out.wait());
  EXPECT_EQ(out.calls, 1);
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.msg, BaseAPI::kNetworkFailureText);
}

// Keys go out sorted (a before b) and values are UTF-8 percent-encoded, with the space as %20 and
// +, / and = escaped. With no sign, the header is the empty sign, a comma, then the application
// version.
TEST_F(HttpLayer, PostSendsAFormAndTheHeader) {
  sandbox.server.script("/form.do", reply("{}"));
  postTo("/form.do", {{"b", "a+b/c="}, {"a", "中 文"}});
  ASSERT_EQ(sandbox.server.received().size(), 1);
  const HttpRequest& request = sandbox.server.received().first();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.body, "a=%E4%B8%AD%20%E6%96%87&b=a%2Bb%2Fc%3D");
  EXPECT_TRUE(request.header("content-type").startsWith("application/x-www-form-urlencoded"));
  // Nobody signed in: "," and the short version.
  EXPECT_EQ(request.header("wlp-server"), "," + QCoreApplication::applicationVersion().toUtf8());
}

// The header takes the sign at send time: "sign-123," plus the version, then "," plus the version
// once the sign is cleared.
TEST_F(HttpLayer, HeaderCarriesTheSignedInUsersSign) {
  sandbox.server.script("/sign.do", reply("{}"));
  UserInfoItem::sharedUser().setSign("sign-123");
  postTo("/sign.do");
  UserInfoItem::sharedUser().setSign("");
  postTo("/sign.do");
  ASSERT_EQ(sandbox.server.received().size(), 2);
  const QByteArray version = QCoreApplication::applicationVersion().toUtf8();
  EXPECT_EQ(sandbox.server.received()[0].header("wlp-server"), "sign-123," + version);
  EXPECT_EQ(sandbox.server.received()[1].header("wlp-server"), "," + version);
}

// The UTF-8 bytes and the space in the path are escaped in the request target, and the unescaped
// script path still matches.
TEST_F(HttpLayer, ChineseAndSpacesInTheUrlArePercentEscaped) {
  sandbox.server.script("/中文 路径.do", reply("{}"));
  const Outcome out = postTo("/中文 路径.do");
  EXPECT_TRUE(out.ok);
  ASSERT_EQ(sandbox.server.received().size(), 1);
  EXPECT_EQ(sandbox.server.received().first().target,
            "/%E4%B8%AD%E6%96%87%20%E8%B7%AF%E5%BE%84.do");
}

// Parameters are appended sorted by key after "?", or after "&" when the URL already has a query;
// an empty map leaves the URL unchanged.
TEST_F(HttpLayer, GetAppendsParametersToTheQuery) {
  sandbox.server.script("/list.do", reply("{}"));
  Outcome plain;
  BaseAPI::sharedAPI().get(sandbox.url("/list.do"), {{"page", "1"}, {"id", "9"}}, plain.block());
  ASSERT_TRUE(plain.wait());
  Outcome withQuery;
  BaseAPI::sharedAPI().get(sandbox.url("/list.do?x=1"), {{"page", "2"}}, withQuery.block());
  ASSERT_TRUE(withQuery.wait());
  Outcome none;
  BaseAPI::sharedAPI().get(sandbox.url("/list.do"), {}, none.block());
  ASSERT_TRUE(none.wait());
  ASSERT_EQ(sandbox.server.received().size(), 3);
  EXPECT_EQ(sandbox.server.received()[0].method, "GET");
  EXPECT_EQ(sandbox.server.received()[0].target, "/list.do?id=9&page=1");
  EXPECT_EQ(sandbox.server.received()[1].target, "/list.do?x=1&page=2");
  EXPECT_EQ(sandbox.server.received()[2].target, "/list.do");
}

// A form encoded beforehand goes out as given, in the body or the query, with
// the header, and both completion kinds get the reply.
TEST_F(HttpLayer, EncodedFormsGoOutAsGiven) {
  sandbox.server.script("/form.do", reply(R"({"status":"0","msg":"好"})"));
  const QByteArray form = "a=%E4%B8%AD%20%E6%96%87&b=a%2Bb%2Fc%3D";
  BaseAPI& api = BaseAPI::sharedAPI();
  // One after the other, so that the server receives them in this order.
  auto sent = [](auto send) {
    Outcome out;
    send(out);
    EXPECT_TRUE(out.wait());
    EXPECT_EQ(out.calls, 1);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.msg, "好");
    EXPECT_EQ(out.json.value_or(QVariantMap()).value("status").toString(), "0");
  };
  sent([&](Outcome& out) { api.postForm(sandbox.url("/form.do"), form, out.block()); });
  sent([&](Outcome& out) { api.postForm(sandbox.url("/form.do"), form, out.jsonBlock()); });
  sent([&](Outcome& out) { api.getForm(sandbox.url("/form.do"), form, out.block()); });
  sent([&](Outcome& out) { api.getForm(sandbox.url("/form.do?x=1"), form, out.jsonBlock()); });
  sent([&](Outcome& out) { api.getForm(sandbox.url("/form.do"), QByteArray(), out.block()); });
  const auto& received = sandbox.server.received();
  ASSERT_EQ(received.size(), 5);
  // Both postForm calls put the form in the body byte for byte.
  for (int i : {0, 1}) {
    EXPECT_EQ(received[i].method, "POST");
    EXPECT_EQ(received[i].body, form);
    EXPECT_TRUE(received[i].header("content-type").startsWith("application/x-www-form-urlencoded"));
  }
  // getForm appends the form after "?", or after "&" when a query exists, and an empty form leaves
  // the URL bare.
  EXPECT_EQ(received[2].method, "GET");
  EXPECT_EQ(received[2].target, "/form.do?" + form);
  EXPECT_EQ(received[3].target, "/form.do?x=1&" + form);
  EXPECT_EQ(received[4].target, "/form.do");
  // Every call, whatever its kind, carries the signed-out header.
  for (const HttpRequest& request : received)
    EXPECT_EQ(request.header("wlp-server"), "," + QCoreApplication::applicationVersion().toUtf8());
}

// The default timeout is 30000 ms. The slow.do script (last field true) gets no answer here, and
// the timeout is cut to 150 ms. After 0.149 s on the manual clock and a 50 ms real wait nothing
// has fired; one more millisecond ends the request with the network text and leaves no timer
// pending.
TEST_F(HttpLayer, TransferTimeoutEndsAsTheNetworkText) {
  EXPECT_EQ(BaseAPI::sharedAPI().transferTimeout(), 30000);
  sandbox.server.script("/slow.do", HttpResponse{200, {}, {}, true});
  BaseAPI::sharedAPI().setTransferTimeout(150);
  Outcome out;
  BaseAPI::sharedAPI().post(sandbox.url("/slow.do"), {}, out.block());
  // The silence is timed on the main queue's clock from when the request went out.
  ASSERT_TRUE(sandboxWaitUntil([&] { return MainQueue::main().pendingCount() == 1; }));
  MainQueue::main().advance(0.149);
  // A condition that is never true just runs the event loop for 50 ms, so a timeout firing too
  // early would have time to reach the block.
  sandboxWaitUntil([] { return false; }, 50);
  EXPECT_EQ(out.calls, 0);
  MainQueue::main().advance(0.001);
  ASSERT_TRUE(out.wait());
  // Restored right after the wait so later tests get the default.
  BaseAPI::sharedAPI().setTransferTimeout(BaseAPI::kDefaultTransferTimeoutMs);
  EXPECT_EQ(out.calls, 1);
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.msg, BaseAPI::kNetworkFailureText);
  EXPECT_EQ(MainQueue::main().pendingCount(), 0);
}

// getDataWithNetwork hands over data only when status is the string "0". A number 0 or a missing
// status fails with the server's msg, and a non-object body gets the data-failure text. The call
// gets an eight-character key and a 128-character token.
TEST_F(HttpLayer, ShortcutChecksStatusZero) {
  struct Case {
    QByteArray body;
    bool data;
    const char* msg;
  };
  const Case cases[] = {
      {R"({"status":"0","msg":"ok"})", true, "ok"},
      {R"({"status":"1","msg":"余额不足"})", false, "余额不足"},
      {R"({"msg":"no status"})", false, "no status"},
      {R"({"status":0,"msg":"number"})", false, "number"},
      {"[]", false, "数据获取失败"},
  };
  for (const auto& c : cases) {
    sandbox.server.script("/short.do", reply(c.body));
    std::optional<QVariantMap> data;
    QString msg;
    int calls = 0;
    CommonAPI::getDataWithNetwork(sandbox.url("/short.do"), QVariantMap{{"appid", "1"}}, {},
                                  QString(""), "12345678", QString(128, 'k'),
                                  [&](const std::optional<QVariantMap>& d, const QString& m) {
                                    data = d;
                                    msg = m;
                                    ++calls;
                                  });
    ASSERT_TRUE(sandboxWaitUntil([&] { return calls > 0; })) << c.body.constData();
    EXPECT_EQ(data.has_value(), c.data) << c.body.constData();
    EXPECT_EQ(msg, QString::fromUtf8(c.msg));
  }
}

// A 1024-character value cannot be encrypted, so the block gets kEncryptFailureText on a later
// main-queue pass, not during the call. ApiRequest::send with a 2000-character appid ends the same
// way, and neither reaches the server.
TEST_F(HttpLayer, UnencryptableValueIsNeverSent) {
  sandbox.server.script("/long.do", reply(R"({"status":"0"})"));
  std::optional<QVariantMap> data;
  QString msg;
  int calls = 0;
  CommonAPI::getDataWithNetwork(sandbox.url("/long.do"), QVariantMap{{"text", QString(1024, 'x')}},
                                {}, QString(""), "12345678", QString(128, 'k'),
                                [&](const std::optional<QVariantMap>& d, const QString& m) {
                                  data = d;
                                  msg = m;
                                  ++calls;
                                });
  EXPECT_EQ(calls, 0);  // later, on the main queue
  MainQueue::main().drain();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(data);
  EXPECT_EQ(msg, CommonAPI::kEncryptFailureText);

  Outcome out;
  const ApiEndpoint endpoint{"core", "wlp/molive_618", "queryAllOpenOrOff.do"};
  ApiRequest::send(endpoint, QVariantMap{{"appid", QString(2000, 'x')}}, {}, QString(""),
                   out.block());
  ASSERT_TRUE(out.wait());
  EXPECT_EQ(out.msg, CommonAPI::kEncryptFailureText);
  EXPECT_TRUE(sandbox.server.received().isEmpty());
}

// The path keeps its trailing slash, so the target has a double slash. The params hold exactly
// appid as DES ciphertext under the endpoint's key, and a token made from the null sign, that
// ciphertext and the token key.
TEST_F(HttpLayer, EndpointRequestsCarryCiphertextsAndToken) {
  sandbox.server.script("/wlp/basic//queryNotify.do", reply(R"({"code":"SUCCESS"})"));
  const ApiEndpoint notify{"core", "wlp/basic/", "queryNotify.do", HttpMethod::Get};
  Outcome out;
  ApiRequest::send(notify, QVariantMap{{"appid", "1"}}, {}, std::nullopt, out.block());
  ASSERT_TRUE(out.wait());
  EXPECT_TRUE(out.ok);
  ASSERT_EQ(sandbox.server.received().size(), 1);
  const HttpRequest& request = sandbox.server.received().first();
  EXPECT_EQ(request.method, "GET");
  const EndpointKeyPair keys = notify.keys();
  const QString appid = *FLEncrypt::desEncrypt("1", keys.desKey);
  EXPECT_EQ(request.params,
            (QVariantMap{{"appid", appid},
                         {"token", FLEncrypt::createToken(std::nullopt, appid, keys.tokenKey)}}));
}

namespace {

// Warnings of the "fl.net" category logged while it lives.
class NetWarnings {
 public:
  // The static pointer lets the captureless lambda, which must convert to a plain function
  // pointer, reach this instance's list. While it lives, every other message is dropped, and a
  // second live instance would take over the pointer.
  NetWarnings() {
    s_lines = &lines;
    m_previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& msg) {
          if (type == QtWarningMsg && QByteArray(context.category) == "fl.net")
            s_lines->append(msg);
        });
  }
  // Puts the previous handler back before clearing the pointer, so no message reaches this handler
  // with a null list.
  ~NetWarnings() {
    qInstallMessageHandler(m_previous);
    s_lines = nullptr;
  }
  QStringList lines;

 private:
  static inline QStringList* s_lines = nullptr;
  QtMessageHandler m_previous;
};

}  // namespace

// The settings file gives short.do a seven-character key and good.do an eight-character one, each
// with a 128-character token, and has no entry for missing.do. For the two unusable actions,
// send() and sendForData() both fail with the network text, nothing reaches the server, and a "not
// sent" warning names t/ and the action. For good.do both requests go out. No warning ever
// contains a key or the token.
TEST_F(HttpLayer, EndpointWithoutUsableKeysIsNotSent) {
  const QByteArray token(128, 'T');
  QTemporaryDir dir;
  const QString path = dir.filePath("server.ini");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[server]\nbase_url = " + sandbox.server.baseURL().toUtf8() +
             "\ntoken_positions = 0 1 2 3 4 5 6 7\n[t]\nshort.do = Ab3xQ7z " + token +
             "\ngood.do = Ab3xQ7zK " + token + "\n");
  file.close();
  ASSERT_TRUE(ServerSettings::shared().load(path));
  sandbox.server.script("/wlp/t/good.do", reply(R"({"status":"0"})"));

  struct Case {
    const char* action;
    bool sent;
  };
  for (const Case c : {Case{"missing.do", false}, Case{"short.do", false}, Case{"good.do", true}}) {
    const ApiEndpoint endpoint{"t", "wlp/t", c.action};
    NetWarnings warnings;
    Outcome out;
    ApiRequest::send(endpoint, QVariantMap{{"appid", "1"}}, {}, QString(""), out.block());
    ASSERT_TRUE(out.wait()) << c.action;
    std::optional<QVariantMap> data;
    QString msg;
    int calls = 0;
    ApiRequest::sendForData(endpoint, QVariantMap{{"appid", "1"}}, {}, QString(""),
                            [&](const std::optional<QVariantMap>& d, const QString& m) {
                              data = d;
                              msg = m;
                              ++calls;
                            });
    // sendForData's block may run from the main queue, so each poll drains it.
    ASSERT_TRUE(sandboxWaitUntil([&] {
      MainQueue::main().drain();
      return calls > 0;
    })) << c.action;
    // For good.do one request comes from send and one from sendForData.
    EXPECT_EQ(sandbox.server.received().size(), c.sent ? 2 : 0) << c.action;
    EXPECT_EQ(out.ok, c.sent) << c.action;
    EXPECT_EQ(data.has_value(), c.sent) << c.action;
    if (!c.sent) {
      EXPECT_EQ(out.msg, BaseAPI::kNetworkFailureText) << c.action;
      EXPECT_EQ(msg, BaseAPI::kNetworkFailureText) << c.action;
      const QString named = warnings.lines.filter("not sent").join('\n');
      EXPECT_TRUE(named.contains(QString("t/") + c.action)) << named.toStdString();
    }
    for (const QString& line : warnings.lines) {
      EXPECT_FALSE(line.contains("Ab3xQ7z")) << line.toStdString();
      EXPECT_FALSE(line.contains(token)) << line.toStdString();
    }
    // Cleared so the next case counts from zero.
    sandbox.server.clearReceived();
  }

  // The encoder's shortcut, given a short key directly, says the same.
  std::optional<QVariantMap> data;
  QString msg;
  int calls = 0;
  // A five-character key given directly also ends in the network text on the main queue, with
  // nothing sent.
  CommonAPI::getDataWithNetwork(sandbox.url("/wlp/t/good.do"), QVariantMap{{"appid", "1"}}, {},
                                QString(""), "short", QString(token),
                                [&](const std::optional<QVariantMap>& d, const QString& m) {
                                  data = d;
                                  msg = m;
                                  ++calls;
                                });
  MainQueue::main().drain();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(msg, BaseAPI::kNetworkFailureText);
  EXPECT_TRUE(sandbox.server.received().isEmpty());
  ServerSettings::shared().load(ServerSettings::sampleFile());
}

// The two session-ending messages sign the user out before the block runs,
// and only for the session the request was sent under.
TEST_F(HttpLayer, ASessionEndingMessageSignsOutBeforeTheBlockRuns) {
  // Only these two exact messages end the session; a shortened text or any other message does not.
  // The sign is changed between send and reply, so a reply arriving after a new sign-in, or to a
  // request sent signed out, leaves the user signed in.
  const QString elsewhere = QString::fromUtf8("你的帐号在另一个地方登录,请重新登录!");
  struct Case {
    const char* name;
    QString msg;
    QString signAtSend;  // "" sends signed out
    QString signAtReply;
    bool signsOut;
  };
  const Case cases[] = {
      {"signed elsewhere", elsewhere, "s1", "s1", true},
      {"no such user", QString::fromUtf8("该用户不存在!"), "s1", "s1", true},
      {"another message", QString::fromUtf8("密码错误"), "s1", "s1", false},
      {"not the whole text", QString::fromUtf8("该用户不存在"), "s1", "s1", false},
      {"signed in again meanwhile", elsewhere, "s1", "s2", false},
      {"sent signed out", elsewhere, "", "s2", false},
  };
  for (const auto& c : cases) {
    UserInfoItem::sharedUser().setSign(c.signAtSend);
    sandbox.server.script(
        "/ends", reply(QStringLiteral(R"({"status":"1","msg":"%1"})").arg(c.msg).toUtf8()));
    // Set inside the block to show whether the sign-out came before the block ran.
    bool signedInAtBlock = true;
    Outcome out;
    BaseAPI::sharedAPI().post(sandbox.url("/ends"), {},
                              [&](const std::optional<QVariantMap>& j, const QString& m, bool k) {
                                signedInAtBlock = UserInfoItem::sharedUser().isLogin();
                                out.block()(j, m, k);
                              });
    // Applied after post() returns but before the reply is read, as if the sign-in changed while
    // the request was out.
    UserInfoItem::sharedUser().setSign(c.signAtReply);
    ASSERT_TRUE(out.wait()) << c.name;
    EXPECT_EQ(out.msg, c.msg) << c.name;
    EXPECT_EQ(signedInAtBlock, !c.signsOut) << c.name;
    EXPECT_EQ(UserInfoItem::sharedUser().isLogin(), !c.signsOut) << c.name;
  }
  // Leaves the shared user signed out for later tests.
  UserInfoItem::sharedUser().logout();
}
