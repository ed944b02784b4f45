/*
 * Tests the feature-switch model GameClientModel against the sandbox server. Before a fetch each
 * switch reads its default. A fetch posts an encrypted appid, and a switch turns on only for the
 * exact text "ON". One process-wide in-flight flag lets only one request out at a time. Failures
 * keep the defaults, so the next read fetches again. The fixture scripts replies encrypted with
 * the action's key pair from the loaded settings, and it waits on the static isFetching() flag,
 * which every model shares.
 */
#include <gtest/gtest.h>

#include "NetTestSupport.h"
#include "TestEnv.h"
#include "core/model/FLClient.h"
#include "core/net/GameClientModel.h"

namespace {

// Each scripted reply in this file goes to this path; with no script the sandbox answers with its
// sample data, which FetchFromTheSandboxSample and the second fetch in
// FailuresKeepDefaultsAndFetchAgain rely on.
const QString kPath = "/wlp/molive_618/queryAllOpenOrOff.do";

class FeatureSwitches : public AppFilesTest {
 protected:
  // The same key pair the model uses for this action, so scripted data decrypts the way the model
  // expects.
  EndpointKeyPair keys() const {
    return ServerSettings::shared().keyPair("core", "queryAllOpenOrOff.do");
  }
  // Wraps the map as a success with encrypted data; a later script for the same path replaces the
  // earlier one, which the loop in ValuesAreExactTexts depends on.
  void scriptData(const QVariantMap& data) {
    sandbox.server.script(kPath, SandboxServer::successEncrypted(data, keys()));
  }
  // Fetches and waits for the reply.
  void fetch(GameClientModel& model) {
    model.getInitData();
    // The static flag clears whatever the outcome, so this wait ends on failures too; a failing
    // ASSERT here returns only from fetch, not from the calling test.
    ASSERT_TRUE(sandboxWaitUntil([] { return !GameClientModel::isFetching(); }));
  }
  SandboxFixture sandbox;
};

}  // namespace

// A fresh model sends nothing: it is not initialised and every switch is off except wlprule, which
// defaults to on.
TEST_F(FeatureSwitches, DefaultsUntilFetched) {
  GameClientModel model;
  EXPECT_FALSE(model.initState());
  EXPECT_FALSE(model.phoneopen() || model.caiopen() || model.iospointswall() ||
               model.ddzforandoid() || model.ddzforios());
  EXPECT_TRUE(model.wlprule());
}

TEST_F(FeatureSwitches, FetchFromTheSandboxSample) {
  auto model = std::make_shared<GameClientModel>();
  fetch(*model);
  EXPECT_TRUE(model->initState());
  EXPECT_TRUE(model->phoneopen());
  EXPECT_TRUE(model->caiopen());
  EXPECT_TRUE(model->iospointswall());
  EXPECT_FALSE(model->ddzforandoid());  // "OFF" in the sample
  EXPECT_TRUE(model->ddzforios());
  EXPECT_TRUE(model->wlprule());

  // The request: "appid" encrypted, token over the empty sign, a POST.
  ASSERT_EQ(sandbox.server.received().size(), 1);
  const HttpRequest& request = sandbox.server.received().first();
  EXPECT_EQ(request.method, "POST");
  // appid goes out as the DES ciphertext of "1" under this action's key, never as the plain value.
  EXPECT_EQ(request.params.value("appid").toString(), *FLEncrypt::desEncrypt("1", keys().desKey));

  // After a success no further request is made.
  model->getInitData();
  MainQueue::main().drain();
  EXPECT_FALSE(GameClientModel::isFetching());
  EXPECT_EQ(sandbox.server.received().size(), 1);
}

// Each case gets a new script and a new model. Only upper-case "ON" turns a switch on, so "on" and
// "On" read as off. A missing key keeps its default (off, or on for wlprule), "OFF" turns wlprule
// off, and an empty map still counts as fetched.
TEST_F(FeatureSwitches, ValuesAreExactTexts) {
  struct Case {
    QVariantMap data;
    bool ddzforios, iospointswall, caiopen, wlprule;
  };
  const Case cases[] = {
      {{{"ddzforios", "ON"}, {"iospointswall", "OFF"}}, true, false, false, true},
      {{{"caiopen", "on"}, {"ddzforios", "On"}}, false, false, false, true},
      {{{"wlprule", "OFF"}, {"caiopen", "ON"}}, false, false, true, false},
      {{{"wlprule", "ON"}}, false, false, false, true},
      {{}, false, false, false, true},
  };
  for (const auto& c : cases) {
    scriptData(c.data);
    GameClientModel model;
    fetch(model);
    EXPECT_TRUE(model.initState());
    EXPECT_EQ(model.ddzforios(), c.ddzforios);
    EXPECT_EQ(model.iospointswall(), c.iospointswall);
    EXPECT_EQ(model.caiopen(), c.caiopen);
    EXPECT_EQ(model.wlprule(), c.wlprule);
  }
}

// While the first model's request is out, repeated calls from it and from the second model send
// nothing. Only the model that started the request is marked initialised; the second one stays
// unfetched after the reply.
TEST_F(FeatureSwitches, OneRequestWhileInFlight) {
  GameClientModel first;
  GameClientModel second;
  first.getInitData();
  EXPECT_TRUE(GameClientModel::isFetching());
  first.getInitData();
  second.getInitData();  // the flag is process-wide
  EXPECT_FALSE(second.initState());
  ASSERT_TRUE(sandboxWaitUntil([] { return !GameClientModel::isFetching(); }));
  EXPECT_EQ(sandbox.server.received().size(), 1);
  EXPECT_TRUE(first.initState());
  EXPECT_FALSE(second.initState());
}

// Runs once for a scripted failure message and once for an HTTP 500. Either way initState stays
// false and the defaults hold. Once the script is cleared, the sample reply answers and the same
// model's next fetch succeeds.
TEST_F(FeatureSwitches, FailuresKeepDefaultsAndFetchAgain) {
  for (const HttpResponse& failure :
       {SandboxServer::failure("系统繁忙"), HttpResponse{500, "application/json", "{}"}}) {
    sandbox.server.script(kPath, failure);
    GameClientModel model;
    fetch(model);
    EXPECT_FALSE(model.initState());
    EXPECT_FALSE(model.ddzforios());
    EXPECT_TRUE(model.wlprule());
    // The next read fetches again, and succeeds once the server does.
    sandbox.server.clearScripts();
    fetch(model);
    EXPECT_TRUE(model.initState());
    EXPECT_TRUE(model.ddzforios());
  }
}

// A success whose data cannot be decrypted still sets initState, so the switches keep their
// defaults and later reads send no request.
TEST_F(FeatureSwitches, UnreadableDataStillCountsAsFetched) {
  sandbox.server.script(kPath, SandboxServer::success("not ciphertext"));
  GameClientModel model;
  fetch(model);
  EXPECT_TRUE(model.initState());
  EXPECT_FALSE(model.ddzforios());
  const auto before = sandbox.server.received().size();
  model.getInitData();
  EXPECT_EQ(sandbox.server.received().size(), before);
  EXPECT_FALSE(GameClientModel::isFetching());
}

// After install(), resetting the client makes its function state and starts the fetch with no call
// from the test. Clearing the factory and resetting again gives later tests a client without it.
TEST_F(FeatureSwitches, ClientStateMakesAndFetchesTheModel) {
  GameClientModel::install();
  FLClient::resetCurrentClient();
  auto state = FLClient::currentClient().clientFunctionState();  // made by init already
  ASSERT_TRUE(state);
  ASSERT_TRUE(sandboxWaitUntil([] { return !GameClientModel::isFetching(); }));
  EXPECT_TRUE(FLClient::currentClient().clientFunctionState()->ddzforios());
  EXPECT_EQ(sandbox.server.received().size(), 1);
  FLClient::setClientFunctionStateFactory(nullptr);
  FLClient::resetCurrentClient();
}
