/*
 * Tests BootAdvertisingAPI::bootWelcom against a sandbox server: the encrypted request it sends,
 * the image type it asks for at each screen height, and the failure replies that must give an
 * empty ad. AdOutcome gathers what the completion delivers, and its wait polls until that
 * completion has run.
 */
#include <gtest/gtest.h>

#include "TestEnv.h"
#include "api/BootAdvertisingAPI.h"
#include "core/net/FLEncrypt.h"
#include "core/net/NetTestSupport.h"

namespace {

const QString kPath = "/wlp/moother_618/queryWelcome.do";

struct AdOutcome {
  BootAdvertisingModel ad;
  QString msg;
  bool ok = false;
  int calls = 0;
  // The completion writes into the outcome through `this`, so each test keeps the outcome alive
  // until wait has returned.
  BootAdvertisingAPI::ResultBlock block() {
    return [this](const BootAdvertisingModel& a, const QString& m, ResultStatus k) {
      ad = a;
      msg = m;
      ok = k;
      ++calls;
    };
  }
  bool wait() {
    // Each poll drains the main queue, running the work queued there, before checking whether the
    // completion has run.
    return sandboxWaitUntil([this] {
      MainQueue::main().drain();
      return calls > 0;
    });
  }
};

class BootAdvertisingAPITest : public AppFilesTest {
 protected:
  EndpointKeyPair keys() const {
    return ServerSettings::shared().keyPair("core", "queryWelcome.do");
  }
  SandboxFixture sandbox;
};

}  // namespace

TEST_F(BootAdvertisingAPITest, FetchesTheSampleAdWithAppidAloneUnderTheToken) {
  AdOutcome out;
  BootAdvertisingAPI().bootWelcom(667, out.block());
  ASSERT_TRUE(out.wait());
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.ad.showMode(), 1);
  EXPECT_TRUE(out.ad.adImagePath().endsWith("/images/boot_ad.svg"));

  ASSERT_EQ(sandbox.server.received().size(), 1);
  const HttpRequest& request = sandbox.server.received().first();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, kPath);
  // The appid goes out DES-encrypted with the endpoint's key, and the token is made from an empty
  // text and that encrypted appid with the token key; the version key is sent, empty.
  const QString appid = *FLEncrypt::desEncrypt("1", keys().desKey);
  EXPECT_EQ(request.params.value("appid").toString(), appid);
  EXPECT_EQ(request.params.value("imgtype").toString(), "3");
  EXPECT_TRUE(request.params.contains("version"));
  EXPECT_EQ(request.params.value("version").toString(), "");
  EXPECT_EQ(request.params.value("token").toString(),
            FLEncrypt::createToken(QString(""), appid, keys().tokenKey));
}

TEST_F(BootAdvertisingAPITest, PictureSizeFollowsTheScreenHeight) {
  // Here the cut lies between 499 and 500, unlike the lobby's between 567 and 568.
  const std::pair<double, QString> cases[] = {{480, "2"}, {499, "2"}, {500, "3"}, {568, "3"}};
  for (const auto& [height, imgtype] : cases) {
    sandbox.server.clearReceived();
    AdOutcome out;
    BootAdvertisingAPI().bootWelcom(height, out.block());
    ASSERT_TRUE(out.wait());
    ASSERT_EQ(sandbox.server.received().size(), 1);
    EXPECT_EQ(sandbox.server.received().first().params.value("imgtype").toString(), imgtype)
        << height;
  }
}

TEST_F(BootAdvertisingAPITest, FailuresGiveNothing) {
  struct Case {
    const char* what;
    HttpResponse reply;
  };
  // A non-zero status, data that is not encrypted JSON, and data that decrypts to a list rather
  // than a map must all fail.
  const Case cases[] = {
      {"status not 0", SandboxServer::json(QVariantMap{{"status", "1"}, {"msg", "无广告"}})},
      {"data not encrypted JSON",
       SandboxServer::json(QVariantMap{{"status", "0"}, {"msg", "ok"}, {"data", "bm90IGRlcw=="}})},
      {"data a list", SandboxServer::successEncrypted(QVariantList{1, 2}, keys())},
  };
  for (const Case& c : cases) {
    sandbox.server.script(kPath, c.reply);
    AdOutcome out;
    BootAdvertisingAPI().bootWelcom(667, out.block());
    ASSERT_TRUE(out.wait()) << c.what;
    EXPECT_FALSE(out.ok) << c.what;
    // A failure hands over an ad with no attributes, and the completion runs exactly once.
    EXPECT_TRUE(out.ad.getDictionaryByAttributes().isEmpty()) << c.what;
    EXPECT_EQ(out.calls, 1) << c.what;
  }
}
