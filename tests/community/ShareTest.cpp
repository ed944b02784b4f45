/*
 * Tests the sharing layer against a fake social kit and a sandbox server, both supplied by the
 * fixture. It covers AboutShare's key-to-platform mapping, kit setup and post results, and the
 * share-reward claim, which turns shaking off while it runs. It also covers the UserShareView
 * picker's timing and once-only answers, ShareFlow tying picker, post and reward claim together,
 * and ShareModuleData's per-platform text requests. The kit records its calls and posts and
 * answers with a code the test sets. The server counts requests per path and keeps their forms,
 * and time moves only through advance and until.
 */
#include <gtest/gtest.h>

#include "ShareTestSupport.h"
#include "community/RecommendViewController.h"
#include "community/ShareFlow.h"
#include "community/ShareModuleData.h"
#include "community/UserShareView.h"
#include "core/model/FLClient.h"
#include "platform/FeedbackKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"
#include "sharing/AboutShare.h"

namespace {

// The reward claim's path; requestsTo counts how many claims reached the sandbox server.
const QString kRewardPath = "/wlp/moprize_618/addAccountShakeCount.do";

class ShareTest : public ShareScreenTest {
 protected:
  // The picker on the window, shown and settled.
  UserShareView* showPicker(QStringList* keys) {
    // Records each answer, turning a null key (the picker closed or dismissed) into "<nil>" so it
    // stays distinct from an empty key.
    UserShareView* sheet = UserShareView::ShowUserShare(
        [keys](const QString& key) { *keys << (key.isNull() ? QStringLiteral("<nil>") : key); });
    return sheet;
  }
  // A point on the sheet outside its content panel; once gestures are live, a tap here closes the
  // picker.
  static QPointF outside() { return QPointF(100, 60); }
};

}  // namespace

TEST_F(ShareTest, KeysMapToTheKitsPlatformsAndAnythingElseToEmpty) {
  struct Case {
    const char* key;
    const char* platform;
  } cases[] = {{"weiChatFriend", "wxsession"},
               {"weiChatTimeLine", "wxtimeline"},
               {"yixin", "yxsession"},
               {"sinaWeibo", "sina"},
               {"Qzone", "qzone"},
               {"Qweibo", "tencent"},
               {"Message", "sms"},
               {"qzone", ""},
               {"", ""},
               {"weiChatFriend ", ""}};
  // Matching is exact: lowercase "qzone" and a key with a trailing space both map to an empty
  // platform.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(AboutShare::getplatformByCustomName(c.key), QString(c.platform));
  }
  // Each key is mapped in order, and an unknown key keeps its slot as an empty string instead of
  // being dropped.
  EXPECT_EQ(AboutShare::getPlatforms({"sinaWeibo", "nope", "Message"}),
            QStringList({"sina", "", "sms"}));
}

TEST_F(ShareTest, SetUpRunsInOrderWithTheSettingsValues) {
  AboutShare::initAboutShare();
  // The kit's setup calls must arrive in exactly this order.
  EXPECT_EQ(kit->calls,
            QStringList({"appKey", "log", "sinaSSO", "wechat", "qq", "qqWebView", "yixin"}));
  const SocialKitSetup& setup = kit->setup();
  EXPECT_EQ(setup.appKey, "5f4db5805f187e9092e41457");
  // The feedback kit is given the same app key as the social kit.
  EXPECT_EQ(FeedbackKit::appKey(), setup.appKey);
  EXPECT_TRUE(setup.sinaSSO);
  // isNull, not just empty: no redirect URL is set at all.
  EXPECT_TRUE(setup.sinaRedirectURL.isNull());
  EXPECT_EQ(setup.wechatAppSecret, "");
  EXPECT_EQ(setup.wechatURL, "http://t.fernlight.cn/d");
  EXPECT_EQ(setup.qqAppKey, "Fn5wW2nD4nR7lQ2a");
  EXPECT_TRUE(setup.qqWebView);
  EXPECT_EQ(setup.yixinURL, "http://t.fernlight.cn/d");
}

TEST_F(ShareTest, ShareAnswersYesOnlyForTheKitsSuccessCode) {
  // An empty key list: NO at once and no kit call.
  int empty = 0;
  // With no keys, shareToPlat returns false and calls the block synchronously with false exactly
  // once, so empty ends at 1, not 10.
  EXPECT_FALSE(AboutShare::shareToPlat({}, "t", QImage(), "title", QString(), nullptr,
                                       [&](bool ok) { empty += ok ? 10 : 1; }));
  EXPECT_EQ(empty, 1);
  EXPECT_TRUE(kit->posts.isEmpty());

  struct Case {
    const char* name;
    QStringList keys;
    int code;
    bool expected;
  } cases[] = {{"success", {"sinaWeibo"}, 200, true},
               {"not available", {"Qweibo"}, 510, false},
               {"another 2xx", {"Message"}, 201, false},
               {"unknown key still reaches the kit", {"nope"}, 200, true}};
  // Only code 200 counts as success; 201 and 510 both answer false, and an unknown key still
  // posts, with an empty platform.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit->posts.clear();
    kit->answer = c.code;
    QList<bool> answers;
    // shareToPlat returns true once a post starts; the result arrives only after the clock is
    // advanced.
    EXPECT_TRUE(AboutShare::shareToPlat(c.keys, "text", QImage(), "蕨光灯", QString(), nullptr,
                                        [&](bool ok) { answers << ok; }));
    advance(0.1);
    EXPECT_EQ(answers, QList<bool>{c.expected});
    ASSERT_EQ(kit->posts.size(), 1);
    EXPECT_EQ(kit->posts[0].platforms, AboutShare::getPlatforms(c.keys));
    // The null URL argument reaches the kit as an empty URL, and the null image stays null.
    EXPECT_TRUE(kit->posts[0].url.isEmpty());
    EXPECT_TRUE(kit->posts[0].image.isNull());
  }
}

TEST_F(ShareTest, RewardGrantsOneShakePerAdAndDayAndAlwaysReenablesShaking) {
  FLClient& client = FLClient::currentClient();
  // Shaking starts enabled so the test can watch the claim turn it off and back on.
  client.setShakeEnable(true);
  // The ad id is taken from the first entry of the sandbox's sample ads.
  const QString ad =
      server().sampleData("home/ads.json").toList().value(0).toMap().value("advid").toString();
  ASSERT_FALSE(ad.isEmpty());

  QList<bool> granted;
  AboutShare::shareToApp(ad, [&](bool ok) { granted << ok; });
  EXPECT_FALSE(client.shakeEnable());  // no shakes while the claim runs
  ASSERT_TRUE(Settle::until([&] { return granted.size() == 1; }));
  EXPECT_TRUE(granted[0]);
  EXPECT_TRUE(client.shakeEnable());
  EXPECT_EQ(alertMessage(), AboutShare::kRewardText);
  closeAlerts();

  // The same ad again today: the server refuses, shaking comes back anyway.
  AboutShare::shareToApp(ad, [&](bool ok) { granted << ok; });
  EXPECT_FALSE(client.shakeEnable());
  ASSERT_TRUE(Settle::until([&] { return granted.size() == 2; }));
  EXPECT_FALSE(granted[1]);
  EXPECT_TRUE(client.shakeEnable());
  // The refusal's alert shows the server's message.
  EXPECT_EQ(alertMessage(), "今天已领取过该广告的分享奖励，明天再来吧");
  // Both claims reach the server, so the repeat is refused by the server, not held back by the
  // client.
  EXPECT_EQ(requestsTo(kRewardPath), 2);
}

TEST_F(ShareTest, FollowOnTheDesktopSaysItIsNotAvailable) {
  SocialKit::setShared(std::make_shared<DesktopSocialKit>());
  // addFallowToSina returns true at once; the failure arrives later, as an alert made of a fixed
  // prefix and the kit's not-available text.
  EXPECT_TRUE(AboutShare::addFallowToSina());
  EXPECT_TRUE(alertMessage().isNull());  // the answer comes later
  advance(0.1);
  EXPECT_EQ(alertMessage(), "关注失败:" + DesktopSocialKit::kNotAvailableText);
}

TEST_F(ShareTest, PickerTakesTapsOnlyAfterShowingAndAnswersOncePerShowing) {
  show(new RecommendViewController);
  QStringList keys;
  UserShareView* sheet = showPicker(&keys);
  ASSERT_NE(sheet, nullptr);
  QPointer<UserShareView> alive(sheet);
  advance(0.1);  // still sliding up
  EXPECT_FALSE(sheet->gestureEffective());
  // While the sheet slides, its moved height is the content panel's height less 5 points.
  EXPECT_DOUBLE_EQ(sheet->movedFrameHeight(), sheet->contentEffectView()->frame().height() - 5);
  // A tap outside before gestures are live is ignored, so no key is recorded.
  Touch::tap(sheet, outside());
  EXPECT_TRUE(keys.isEmpty());
  // 0.4 s after showing, gestures are live and the backdrop has reached its alpha.
  advance(0.3);
  EXPECT_TRUE(sheet->gestureEffective());
  EXPECT_NEAR(sheet->backgroundColor().alphaF(), UserShareView::kBackdropAlpha, 0.01);
  render("share_picker");

  // A tap inside the panel does nothing; a choice answers before the sheet
  // leaves, and a second press while it slides away is not answered.
  Touch::tap(sheet->contentEffectView(), QPointF(5, 5));
  EXPECT_TRUE(keys.isEmpty());
  // The key is reported on the press itself, and gestures turn off at once, so the leaving sheet
  // ignores further taps.
  sheet->buttonFor("sinaWeibo")->sendActionsForControlEvents(Button::TouchUpInside);
  EXPECT_EQ(keys, QStringList{"sinaWeibo"});
  EXPECT_FALSE(sheet->gestureEffective());
  // Neither this press nor the one 0.2 s later adds a key: each showing answers only once.
  sheet->buttonFor("Qweibo")->sendActionsForControlEvents(Button::TouchUpInside);
  advance(0.2);
  sheet->buttonFor("yixin")->sendActionsForControlEvents(Button::TouchUpInside);
  EXPECT_EQ(keys, QStringList{"sinaWeibo"});
  advance(0.3);
  EXPECT_TRUE(alive.isNull());  // gone once hidden

  // Close and a tap outside give nil.
  keys.clear();
  // A second showing; 0.5 s is past the 0.4 s needed for gestures, so the outside tap counts.
  sheet = showPicker(&keys);
  advance(0.5);
  Touch::tap(sheet, outside());
  advance(0.5);
  sheet = showPicker(&keys);
  advance(0.5);
  // The close button is found under a null key, and like the outside tap it answers null.
  sheet->buttonFor(QString())->sendActionsForControlEvents(Button::TouchUpInside);
  advance(0.5);
  EXPECT_EQ(keys, QStringList({"<nil>", "<nil>"}));
}

TEST_F(ShareTest, QZoneNeedsTheQQOrQZoneApp) {
  struct Case {
    const char* name;
    bool qq;
    bool qzone;
    bool chosen;
  } cases[] = {
      {"neither", false, false, false}, {"QQ", true, false, true}, {"QZone", false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The kit's install flags decide whether choosing QZone goes ahead; either app is enough.
    kit->qqInstalled = c.qq;
    kit->qzoneInstalled = c.qzone;
    QStringList keys;
    UserShareView* sheet = showPicker(&keys);
    QPointer<UserShareView> alive(sheet);
    advance(0.5);
    // Calls the QZone action directly, as its button would.
    sheet->QZone();
    advance(0.5);
    EXPECT_EQ(keys, c.chosen ? QStringList{"Qzone"} : QStringList());
    EXPECT_EQ(alertMessage(), c.chosen ? QString() : UserShareView::kNoQQText);
    EXPECT_EQ(alive.isNull(), c.chosen);  // without the apps the sheet stays
    closeAlerts();
    // Closes the sheet the neither case leaves open, so the next case starts with only its own
    // picker.
    if (alive) alive->closeButton();
    advance(0.5);
  }
}

TEST_F(ShareTest, ShareFlowClaimsTheExtraShakeOnlyAfterASuccessfulShare) {
  auto* screen = show(new BaseViewController);
  const QString ad =
      server().sampleData("home/ads.json").toList().value(1).toMap().value("advid").toString();
  struct Case {
    const char* name;
    const char* key;  // nullptr: the picker is closed
    int code;
    bool granted;
    int claims;
  } cases[] = {{"closed picker", nullptr, 200, false, 0},
               {"failed share", "weiChatFriend", 510, false, 0},
               {"shared", "weiChatTimeLine", 200, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit->posts.clear();
    kit->answer = c.code;
    // Cleared so that requestsTo counts only this case's claims.
    server().clearReceived();
    QList<bool> done;
    ShareFlow::shareAd(screen, {ad, "好运来", "我摇到了大奖", "http://t.fernlight.cn/a"},
                       [&](bool granted) { done << granted; });
    advance(0.5);
    // shareAd puts exactly one picker on the window, with its send label showing.
    auto sheets = window->findChildren<UserShareView*>();
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_FALSE(sheets[0]->sendLabel()->isHidden());
    sheets[0]
        ->buttonFor(c.key ? QString(c.key) : QString())
        ->sendActionsForControlEvents(Button::TouchUpInside);
    advance(0.5);
    ASSERT_TRUE(until([&] { return !done.isEmpty(); }));
    EXPECT_EQ(done, QList<bool>{c.granted});
    // A claim is sent only after a post answered 200; closing the picker or a 510 answer completes
    // with false and no claim.
    EXPECT_EQ(requestsTo(kRewardPath), c.claims);
    if (c.key) {
      ASSERT_EQ(kit->posts.size(), 1);
      EXPECT_EQ(kit->posts[0].title, "好运来");
      EXPECT_EQ(kit->posts[0].text, "我摇到了大奖");
      EXPECT_EQ(kit->posts[0].url, "http://t.fernlight.cn/a");
      EXPECT_FALSE(kit->posts[0].image.isNull());  // the front window's screenshot
      // The kit presents from the screen passed to shareAd.
      EXPECT_EQ(kit->presenters[0], screen);
    }
    closeAlerts();
  }
}

TEST_F(ShareTest, ShareFlowSharesNothingOnceItsScreenHasGone) {
  // Never shown and deleted mid-flow: picking a platform and then removing the screen must end in
  // false with no post.
  auto* screen = new BaseViewController;
  QList<bool> done;
  ShareFlow::shareAd(screen, {"1", "t", "x", QString()}, [&](bool granted) { done << granted; });
  advance(0.5);
  // sinaWeibo is invoked directly, then the screen is deleted before the 0.5 s that would let the
  // share go ahead.
  window->findChildren<UserShareView*>().at(0)->sinaWeibo();
  delete screen;
  advance(0.5);
  EXPECT_EQ(done, QList<bool>{false});
  EXPECT_TRUE(kit->posts.isEmpty());
}

TEST_F(ShareTest, RecommendationSharesTheFixedTextAndSaysHowItWent) {
  auto* screen = show(new RecommendViewController);
  render("recommend");
  const char* keys[] = {"weiChatTimeLine", "weiChatFriend", "sinaWeibo", "Qzone",
                        "Qweibo",          "yixin",         "Message"};
  // Every share button must be present on the screen.
  for (const char* key : keys)
    ASSERT_NE(screen->buttonFor(key), nullptr) << key;

  screen->buttonFor("Message")->sendActionsForControlEvents(Button::TouchUpInside);
  advance(0.1);
  ASSERT_EQ(kit->posts.size(), 1);
  const SocialPost& post = kit->posts[0];
  // The text is fixed, ends with the download link, and the same link is sent as the post's URL.
  EXPECT_EQ(post.platforms, QStringList{"sms"});
  EXPECT_EQ(post.text,
            "各种大礼包在蕨光灯等你摇啦，轻轻一抖，大奖到手，下载地址：http://t.fernlight.cn/d");
  EXPECT_EQ(post.title, "蕨光灯");
  EXPECT_EQ(post.url, "http://t.fernlight.cn/d");
  EXPECT_TRUE(post.image.isNull());
  EXPECT_EQ(alertMessage(), "分享成功!");
  // The success alert goes away on its own within 2.5 s.
  advance(2.5);
  EXPECT_TRUE(alertMessage().isNull());

  // A 510 answer makes the next post show the failure alert.
  kit->answer = 510;
  screen->weixinFriend();
  advance(0.1);
  EXPECT_EQ(kit->posts.last().platforms, QStringList{"wxtimeline"});
  EXPECT_EQ(alertMessage(), "分享失败!");
}

TEST_F(ShareTest, ShareTextsComeFromTheirOwnRequest) {
  struct Case {
    const char* key;
    const char* path;
  } cases[] = {{"weiChatFriend", "microLetterToShare.do"},
               {"weiChatTimeLine", "microLetterToShare.do"},
               {"yixin", "yixinShare.do"},
               {"sinaWeibo", "weiboShare.do"},
               {"Qzone", "qqSpaceShare.do"},
               {"Qweibo", "tencentWeiboShare.do"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    QList<QPair<QString, bool>> answers;
    EXPECT_TRUE(ShareModuleData::getShareInfo(
        c.key, "1", "2", "30001", "电影票",
        [&](const QString& text, bool ok) { answers << qMakePair(text, ok); }));
    ASSERT_TRUE(until([&] { return !answers.isEmpty(); }));
    EXPECT_TRUE(answers[0].second);
    EXPECT_TRUE(answers[0].first.contains("电影票"));
    // Each key's request goes to its own path under the same prefix; both WeChat keys share one
    // path.
    const QVariantMap form = lastForm(QString("/wlp/moother_618/") + c.path);
    EXPECT_EQ(form.value("prizeName").toString(), "电影票");
    // The form carries the call's arguments by name: shareform and prizeType from the second and
    // third, prizeName from the fifth.
    EXPECT_EQ(form.value("shareform").toString(), "1");
    EXPECT_EQ(form.value("prizeType").toString(), "2");
  }

  // "Message" and unknown keys: an error at once and nothing sent.
  server().clearReceived();
  // Message has no text request, and matching is exact, so lowercase qzone is unknown too.
  for (const char* key : {"Message", "qzone"}) {
    QList<QPair<QString, bool>> answers;
    EXPECT_FALSE(ShareModuleData::getShareInfo(
        key, {}, {}, {}, {},
        [&](const QString& text, bool ok) { answers << qMakePair(text, ok); }));
    // The block runs synchronously with the error text and false.
    EXPECT_EQ(answers, (QList<QPair<QString, bool>>{{"platform error!", false}}));
  }
  EXPECT_TRUE(server().received().isEmpty());

  // A refusal shows the server's message and answers an empty text.
  server().script("/wlp/moother_618/weiboShare.do", SandboxServer::failure("分享活动已结束"));
  // The weibo path has been scripted above to fail with a message.
  QList<QPair<QString, bool>> refused;
  ShareModuleData::getShareToSinaInfo(
      {}, {}, {}, {}, [&](const QString& text, bool ok) { refused << qMakePair(text, ok); });
  ASSERT_TRUE(Settle::until([&] { return !refused.isEmpty(); }));
  // A refusal answers an empty but non-null text with false, and shows the server's message as an
  // alert.
  EXPECT_EQ(refused[0], qMakePair(QString(""), false));
  EXPECT_EQ(alertMessage(), "分享活动已结束");
}

TEST_F(ShareTest, KitSettingsReadTheSampleFileWhole) {
  // FL_SOURCE_DIR must point at the source tree that holds the sample settings file.
  const KitSettings sample =
      KitSettings::load(qEnvironmentVariable("FL_SOURCE_DIR") + "/config/kits.ini");
  // Only the lengths are checked, not the values.
  EXPECT_EQ(sample.appKey.size(), 24);
  EXPECT_EQ(sample.qqAppId.size(), 10);
  EXPECT_EQ(sample.weiboUid.size(), 10);
  EXPECT_TRUE(sample.downloadURL.startsWith("http"));
  // Web share pages keep their {url} and {text} placeholders unexpanded.
  EXPECT_EQ(sample.webSharePages.value("sina"),
            "https://service.weibo.com/share/share.php?url={url}&title={text}");
  EXPECT_TRUE(sample.webSharePages.value("qzone").contains("&summary={text}"));
  EXPECT_TRUE(sample.pushServiceURL.isEmpty());
  EXPECT_EQ(sample.serviceEmail, "service@fernlight.cn");
  // A missing file gives empty values.
  EXPECT_TRUE(KitSettings::load("/nonexistent/kits.ini").appKey.isEmpty());
}
