/*
 * Test doubles for the sharing screens. RecordingSocialKit replaces the platform social kit: it
 * logs each configuration call as a short tag, still passing it on to the base SocialKit, and it
 * captures every post together with its presenter. ShareScreenTest installs a fresh kit as the
 * shared SocialKit and fills the shared KitSettings in SetUp. TearDown closes alerts and clears
 * both, so each test starts from the same shared state.
 */
#pragma once

#include <QStringList>
#include <memory>

#include "CommunityTestSupport.h"
#include "core/net/KitSettings.h"
#include "platform/SocialKit.h"

// A social kit that records what the app asks of it and answers posts with a
// chosen code.
class RecordingSocialKit : public SocialKit {
 public:
  bool isQQInstalled() const override { return qqInstalled; }
  bool isQZoneInstalled() const override { return qzoneInstalled; }
  // Login always reports "not available", so any sign-in path in a share test takes the
  // unavailable branch.
  void login(SocialPlatform, QObject*, Completion completion) override {
    answerNotAvailable(std::move(completion));
  }
  // No account is ever linked, whatever the platform.
  std::optional<SocialAccount> account(SocialPlatform) const override { return std::nullopt; }

  void setAppKey(const QString& key) override {
    calls << "appKey";
    SocialKit::setAppKey(key);
  }
  void setLogEnabled(bool on) override {
    calls << "log";
    SocialKit::setLogEnabled(on);
  }
  void openSinaSSO(const QString& url) override {
    calls << "sinaSSO";
    SocialKit::openSinaSSO(url);
  }
  void setWechat(const QString& id, const QString& secret, const QString& url) override {
    calls << "wechat";
    SocialKit::setWechat(id, secret, url);
  }
  void setQQ(const QString& id, const QString& key, const QString& url) override {
    calls << "qq";
    SocialKit::setQQ(id, key, url);
  }
  void setQQSupportWebView(bool on) override {
    calls << "qqWebView";
    SocialKit::setQQSupportWebView(on);
  }
  void setYixin(const QString& key, const QString& url) override {
    calls << "yixin";
    SocialKit::setYixin(key, url);
  }
  void post(const SocialPost& post, QObject* presenter, Completion completion) override {
    posts << post;
    presenters << presenter;
    // The answer goes onto the main queue rather than being given inline, so post returns before
    // the caller hears back, as with a real kit. The answer is copied when post runs, so changing
    // it later does not affect a post already queued.
    MainQueue::main().post([completion = std::move(completion), code = answer] {
      completion(SocialResponse{code, QStringLiteral("answer")});
    });
  }

  // Tags in call order, e.g. {"appKey", "log", "wechat"}, so a test can check both which setters
  // ran and their order.
  QStringList calls;
  QList<SocialPost> posts;
  QList<QObject*> presenters;
  // Result code handed back to every later post; tests change it to drive failure paths.
  int answer = kSuccessCode;
  bool qqInstalled = false;
  bool qzoneInstalled = false;
};

// The community screen fixture with the recording kit and sample kit settings.
class ShareScreenTest : public CommunityScreenTest {
 protected:
  void SetUp() override {
    CommunityScreenTest::SetUp();
    kit = std::make_shared<RecordingSocialKit>();
    // Installed after the base SetUp, so the screen the base fixture prepares finds this kit.
    SocialKit::setShared(kit);
    KitSettings settings;
    settings.appKey = "5f4db5805f187e9092e41457";
    settings.wechatAppId = "wxfe1a2b3c4d5e6f70";
    settings.qqAppId = "1100000001";
    settings.qqAppKey = "Fn5wW2nD4nR7lQ2a";
    settings.yixinAppKey = "yx7f7c56c3e7bd337";
    settings.downloadURL = "http://t.fernlight.cn/d";
    settings.weiboUid = "3000000001";
    settings.serviceEmail = "service@fernlight.cn";
    KitSettings::setShared(settings);
  }
  void TearDown() override {
    closeAlerts();
    // Clearing the kit and the settings before the base tear-down keeps one test's doubles out of
    // the next.
    SocialKit::setShared(nullptr);
    KitSettings::setShared(KitSettings());
    CommunityScreenTest::TearDown();
  }

  std::shared_ptr<RecordingSocialKit> kit;
};
