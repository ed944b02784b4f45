/*
 * Tests the boot ad view and the options object that fetches, stores and shows it. It checks the
 * timing and order of two notifications, "ad closed" and "root view shown", and how many times
 * each is posted. The fixture records those posts in order in a notification log. `showAd` puts a
 * new ad view on the window and applies a model built from `adData`. Time moves only through
 * `advance`, so each step in a test is a known number of seconds.
 */
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "app/BootAdvertising.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/net/NetTestSupport.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"

namespace {

// The two notification names the log watches, written as literal strings.
const char kClosed[] = "kFLNotificationForRootADClosed";
const char kRootShow[] = "kFLNotificationForRootViewShow";

class BootAdTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    log = std::make_unique<NotificationLog>(QStringList{kClosed, kRootShow});
  }
  void TearDown() override {
    UrlOpener::setHandler({});
    log.reset();
    ShellTest::TearDown();
  }
  // An ad view with that data, on the window.
  QPointer<BootAdvertising> showAd(const QVariantMap& data) {
    auto* ad = new BootAdvertising;
    window->addSubview(ad);
    ad->setADData(BootAdvertisingModel::initWithDataDic(data));
    return ad;
  }
  std::unique_ptr<NotificationLog> log;
};

// `isshow` is the display mode and `showtime` is the display time in milliseconds (3000 closes the
// ad at about 3 s). An invalid QVariant leaves that key out of the map entirely, which lets tests
// cover missing fields. The image URL points at port 1 on localhost, so it never loads.
QVariantMap adData(const QVariant& isshow, const QVariant& showtime = "3000",
                   const QString& link = "https://example.com/app") {
  QVariantMap data{{"imgpath", "http://127.0.0.1:1/none.svg"}, {"outlinkurl", link}};
  if (isshow.isValid()) data.insert("isshow", isshow);
  if (showtime.isValid()) data.insert("showtime", showtime);
  return data;
}

}  // namespace

TEST_F(BootAdTest, CloseAfterItsTimeThenTheRootViewAfterTheAnimation) {
  auto ad = showAd(adData("1", "3000"));
  QPointer<Button> shake(ad->intoShakeButton());
  EXPECT_FALSE(FLClient::currentClient().bootAdvClosed());
  EXPECT_FALSE(ad->intoShakeButton()->isHidden());
  EXPECT_FALSE(ad->outLinkButton()->isHidden());
  // Nothing is posted at 2.9 s; by 3.1 s the ad has posted "closed", while the client flag stays
  // false until the close animation ends.
  advance(2.9);
  EXPECT_TRUE(log->posted.isEmpty());
  advance(0.2);
  EXPECT_EQ(log->posted, QStringList{kClosed});
  EXPECT_FALSE(FLClient::currentClient().bootAdvClosed());
  // Root-shown arrives between 3.95 s and 4.05 s, after the close animation, and the client's
  // boot-ad-closed flag turns true at the same moment.
  advance(0.85);
  EXPECT_EQ(log->posted, QStringList{kClosed});
  advance(0.1);
  EXPECT_EQ(log->posted, (QStringList{kClosed, kRootShow}));
  EXPECT_TRUE(FLClient::currentClient().bootAdvClosed());
  advance(0.1);
  EXPECT_TRUE(ad.isNull());  // gone for good, with the buttons it took off
  EXPECT_TRUE(shake.isNull());
  // The 4 s guard finds the data applied and does nothing.
  advance(5);
  EXPECT_EQ(log->posted.size(), 2);
}

TEST_F(BootAdTest, ModeZeroClosesAtOnceAndMissingModeIsZero) {
  // The mode "0" as a string, 0 as a number and a missing mode all behave the same: "closed" is
  // posted inside `setADData`, and the shake button is already removed.
  for (const QVariant& mode : {QVariant("0"), QVariant(0), QVariant()}) {
    log->posted.clear();
    auto ad = showAd(adData(mode));
    EXPECT_EQ(log->posted, QStringList{kClosed});
    EXPECT_TRUE(ad->intoShakeButton()->superview() == nullptr);
    advance(1.1);
    EXPECT_EQ(log->posted, (QStringList{kClosed, kRootShow}));
    EXPECT_TRUE(ad.isNull());
  }
}

TEST_F(BootAdTest, OtherModesStayUntilAButtonAndCloseOnce) {
  // Mode 2 has no timed close. Thirty seconds pass with no post, and only the button ends it.
  auto ad = showAd(adData(2, QVariant(), ""));
  EXPECT_TRUE(ad->outLinkButton()->isHidden());  // no link, no download button
  advance(30);
  EXPECT_TRUE(log->posted.isEmpty());
  ad->intoShakeButton()->sendActionsForControlEvents(Button::TouchUpInside);
  // A second close after the button tap adds no second "closed" post.
  ad->removeSelf();  // a second close does nothing
  EXPECT_EQ(log->posted, QStringList{kClosed});
  advance(1.1);
  EXPECT_EQ(log->posted, (QStringList{kClosed, kRootShow}));
}

TEST_F(BootAdTest, TapThenScheduledCloseClosesOnce) {
  auto ad = showAd(adData("1", 3000));
  advance(1);
  // A tap at 1 s comes before the 3 s scheduled close, and the scheduled close must then do
  // nothing.
  ad->intoShakeButtonPressed();
  advance(5);
  EXPECT_EQ(log->count(kClosed), 1);
  EXPECT_EQ(log->count(kRootShow), 1);
}

TEST_F(BootAdTest, GuardClosesAnAdWhoseDataWasNeverApplied) {
  auto* ad = new BootAdvertising;
  window->addSubview(ad);
  // With no data ever applied the view reports a network timeout, and calling the guard directly
  // closes it.
  EXPECT_TRUE(ad->netWorkTimeOut());
  ad->timeOutCounter();
  EXPECT_EQ(log->posted, QStringList{kClosed});
}

TEST_F(BootAdTest, LinkOpensOnlyWebAndPhoneLinks) {
  QList<QUrl> opened;
  // Records each URL instead of opening it; returning true reports success.
  UrlOpener::setHandler([&](const QUrl& url) {
    opened << url;
    return true;
  });
  auto ad = showAd(adData(2, QVariant(), "https://example.com/app?id=1"));
  ad->outLinkButton()->sendActionsForControlEvents(Button::TouchUpInside);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened.first(), QUrl("https://example.com/app?id=1"));
  EXPECT_EQ(log->posted, QStringList{kClosed});

  // A file URL is never passed to the opener, yet the ad still closes, so "closed" is now counted
  // twice.
  auto bad = showAd(adData(2, QVariant(), "file:///etc/passwd"));
  bad->outLinkButtonPressed();
  EXPECT_EQ(opened.size(), 1);  // refused, but the ad still closes
  EXPECT_EQ(log->count(kClosed), 2);
}

TEST_F(BootAdTest, ShowWithoutACachedImageReportsNoAdAtOnce) {
  // Nothing stored (first launch), then an ad whose image is not cached.
  for (bool stored : {false, true}) {
    log->posted.clear();
    // The second pass stores an ad whose image URL cannot load, so its image is never in the
    // cache.
    if (stored) UserDefaults::standard().set(kUserDefaultsBootAd, adData("2"));
    FLClient::currentClient().setBootAdvClosed(false);
    BootAdOptions* options = nullptr;
    {
      // The sandbox lives only in this block, so the options object is deleted and the main queue
      // drained before the server stops.
      SandboxFixture sandbox;  // the fetch of the next ad goes somewhere real
      options = new BootAdOptions;
      EXPECT_EQ(options->show(), nullptr);
      EXPECT_TRUE(FLClient::currentClient().bootAdvClosed());
      // Without a showable ad, root-shown is posted before "closed", the reverse of the order when
      // a real ad closes.
      EXPECT_EQ(log->posted, (QStringList{kRootShow, kClosed}));
      delete options;
      MainQueue::main().drain();
    }
  }
}

TEST_F(BootAdTest, FetchStoresTheNextAdAndCachesItsImageThenShowsIt) {
  SandboxFixture sandbox;
  // Building the options object starts the fetch of the next ad. The test waits until that ad is
  // stored and its image is cached.
  auto options = std::make_unique<BootAdOptions>();
  ASSERT_TRUE(sandboxWaitUntil([] {
    MainQueue::main().drain();
    return !UserDefaults::standard().dictionary(kUserDefaultsBootAd).isEmpty();
  }));
  const QVariantMap stored = UserDefaults::standard().dictionary(kUserDefaultsBootAd);
  EXPECT_EQ(stored.value("isshow").toString(), "1");
  const QUrl image(stored.value("imgpath").toString());
  ASSERT_TRUE(sandboxWaitUntil([&] { return ImageLoader::shared().isCached(image); }));

  // The next launch shows it.
  BootAdvertising* ad = options->show();
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(ad->superview(), window.get());
  EXPECT_FALSE(FLClient::currentClient().bootAdvClosed());
  EXPECT_TRUE(log->posted.isEmpty());
  advance(3.1);
  EXPECT_EQ(log->posted, QStringList{kClosed});

  // A failed fetch keeps the stored ad.
  sandbox.server.script("/wlp/moother_618/queryWelcome.do",
                        SandboxServer::json(QVariantMap{{"status", "1"}, {"msg", "无"}}));
  options->updaBootAD();
  // Waits for a third request to reach the server, counting the earlier fetch and image requests,
  // then drains once more so the reply has been handled before the stored ad is compared.
  ASSERT_TRUE(sandboxWaitUntil([&] {
    MainQueue::main().drain();
    return sandbox.server.received().size() >= 3;
  }));
  MainQueue::main().drain();
  EXPECT_EQ(UserDefaults::standard().dictionary(kUserDefaultsBootAd), stored);
}
