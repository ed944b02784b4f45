/*
 * Drives two profile screens through their buttons and hooks, and checks what reaches the server,
 * the notification centre and the stored settings. The info-completion tests sign in, store four
 * favourite types, present a navigation controller and push the storyboard screen; they then check
 * the skip path, the update form and the head-image upload. The settings tests start and end with
 * a fresh FLClient so the first-launch flags apply. They check the switches, the row styling, the
 * guide and rating hooks, the version label and cache clearing.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>

#include "ProfileTestSupport.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "platform/AppPaths.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "usercentre/FavoriteTypesView.h"
#include "usercentre/HeadImageJpeg.h"
#include "usercentre/PerfectUserInfoViewController.h"
#include "usercentre/SettingViewController.h"

namespace {

// Searches the direct subviews of every window and skips sheets that are already closing, so after
// a cancel the new sheet from the next changeHeader is found, not the one being closed.
ActionSheet* frontSheet() {
  for (Window* window : Application::windows())
    for (View* view : window->subviews())
      if (auto* sheet = dynamic_cast<ActionSheet*>(view); sheet && !sheet->isClosing())
        return sheet;
  return nullptr;
}

class PerfectUserInfoTest : public ProfileTest {
 protected:
  PerfectUserInfoViewController* open() {
    signIn();
    // Four types give the screen four favourite buttons in this order: index 0 is 美食, index 1 is
    // 旅游 and index 2 is 数码.
    storeTypes({"美食", "旅游", "数码", "服装"});
    auto* nav = new NavigationController(new ViewController);
    root->presentViewController(nav, false);
    advance(0.5);
    auto* screen = dynamic_cast<PerfectUserInfoViewController*>(
        Storyboard::instantiate("UserInfo", "PerfectUserInfoViewController"));
    nav->pushViewController(screen, false);
    advance(0.5);
    return screen;
  }
};

class SettingTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    FLClient::resetCurrentClient();  // a first launch: the sound switches on
  }
  void TearDown() override {
    ProfileTest::TearDown();
    FLClient::resetCurrentClient();
  }
  SettingViewController* open() {
    return dynamic_cast<SettingViewController*>(presentScreen("Setting", "SettingNav"));
  }
};

}  // namespace

// "跳过>" closes the flow without a request; nothing starts selected.
TEST_F(PerfectUserInfoTest, SkipSendsNothing) {
  PerfectUserInfoViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->skipBtn()->title(), "跳过>");
  EXPECT_EQ(screen->favoriteTypes()->buttons().size(), 4);
  for (Button* b : screen->favoriteTypes()->buttons())
    EXPECT_FALSE(b->isSelected());
  EXPECT_EQ(screen->sex(), "0");
  render("perfect_userinfo");
  tap(screen->skipBtn());
  advance(1);
  // Nothing is left presented and no update request was sent: skipping neither sends nor keeps
  // anything.
  EXPECT_EQ(presented(), nullptr);
  EXPECT_EQ(updates(), 0);
}

// The confirm sends the nickname when typed, the sex ("0" until pressed) and
// the selected favourites when any; success posts the user-info change and
// closes, a refusal keeps the screen.
TEST_F(PerfectUserInfoTest, ConfirmSendsWhatWasChosen) {
  PerfectUserInfoViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  int changes = 0;
  QObject owner;
  // Counts user-info-changed posts; `owner` ties the observer to this test's scope.
  NotificationCenter::defaultCenter().addObserver(&owner, kFLNotificationForUserInfoChanged,
                                                  [&](const Notification&) { ++changes; });
  // The first confirm is refused by a scripted status 1, which shows what an untouched form sends.
  script("updateUserDetail.do", {{"status", "1"}, {"msg", "昵称已存在"}});
  tap(screen->perfectBtn());
  ASSERT_TRUE(settle());
  EXPECT_EQ(alertMessage(), "昵称已存在");
  QVariantMap sent = lastUpdate();
  EXPECT_EQ(sent.value("sex"), "0");
  // When untouched, the nickname and favourites are left out of the request entirely, while sex
  // still goes as "0".
  EXPECT_FALSE(sent.contains("nickname"));
  EXPECT_FALSE(sent.contains("favorite"));
  EXPECT_EQ(changes, 0);
  EXPECT_NE(presented(), nullptr);
  confirmAlert();
  server->clearScripts();

  // Girl is "2" and boy is "1"; pressing one deselects the other.
  tap(screen->girlBtn());
  EXPECT_EQ(screen->sex(), "2");
  tap(screen->girlBtn());  // the same sex again changes nothing
  EXPECT_EQ(screen->sex(), "2");
  EXPECT_TRUE(screen->girlBtn()->isSelected());
  EXPECT_FALSE(screen->boyBtn()->isSelected());
  tap(screen->boyBtn());
  EXPECT_EQ(screen->sex(), "1");
  EXPECT_TRUE(screen->boyBtn()->isSelected());
  EXPECT_FALSE(screen->girlBtn()->isSelected());
  screen->nicknameTextField()->setText("新用户");
  const QList<Button*> types = screen->favoriteTypes()->buttons();
  // Taps 数码, 美食, 旅游 and then 旅游 again; the sent list keeps the order of the taps, so it reads
  // "数码,美食" rather than following button order.
  tap(types.at(2));
  tap(types.at(0));
  tap(types.at(1));
  tap(types.at(1));  // deselected again
  tap(screen->perfectBtn());
  // Success closes the presented flow and posts exactly one change.
  ASSERT_TRUE(waitFor([&] { return presented() == nullptr; }));
  sent = lastUpdate();
  EXPECT_EQ(sent.value("nickname"), "新用户");
  EXPECT_EQ(sent.value("sex"), "1");
  EXPECT_EQ(sent.value("favorite"), "数码,美食");
  EXPECT_EQ(changes, 1);
}

// The photo sheet without a camera offers only the album; its first button
// picks and the picture goes up at once, without a HUD.
TEST_F(PerfectUserInfoTest, HeadImageThroughTheSheet) {
  PerfectUserInfoViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  // The scripted picker returns a 40×40 fixture for the next pick, so the upload can be compared
  // with it byte for byte.
  picker->next = PickedImage{PickedImage::Outcome::Picked, ScriptedImagePicker::fixture(40, 40)};
  screen->changeHeader();
  advance(0.5);
  ActionSheet* sheet = frontSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->numberOfButtons(), 2);
  EXPECT_EQ(sheet->buttonTitle(0), "从相册选取");
  EXPECT_EQ(sheet->buttonTitle(sheet->cancelButtonIndex()), "取消");
  render("perfect_userinfo_sheet");
  tap(sheet->buttonAtIndex(0));
  const QString oldHead = UserInfoItem::sharedUser().headportrait();
  bool hudSeen = false;
  // Polls for the stored head portrait to change while noting whether a HUD ever appeared, since
  // the upload must run without one.
  ASSERT_TRUE(waitFor([&] {
    hudSeen = hudSeen || ProgressHUD::isVisible();
    return UserInfoItem::sharedUser().headportrait() != oldHead;
  }));
  EXPECT_FALSE(hudSeen);
  EXPECT_EQ(picker->picks, QList<ImagePicker::SourceType>{ImagePicker::SourceType::PhotoLibrary});
  // The image is sent hex-encoded under headportrait; once decoded, it must equal HeadImageJpeg's
  // encoding of the same fixture.
  const QByteArray sent =
      QByteArray::fromHex(lastParams("uploadhead.do").value("headportrait").toString().toLatin1());
  EXPECT_EQ(sent, HeadImageJpeg::encode(ScriptedImagePicker::fixture(40, 40)).data);
  advance(0.5);
  EXPECT_EQ(screen->headerImageView()->imageURL(), QUrl(UserInfoItem::sharedUser().headportrait()));

  // Cancelling the sheet picks nothing.
  screen->changeHeader();
  advance(0.5);
  ASSERT_NE(frontSheet(), nullptr);
  tap(frontSheet()->buttonAtIndex(frontSheet()->cancelButtonIndex()));
  advance(1);
  // Still one pick: the cancel tap never reached the picker.
  EXPECT_EQ(picker->picks.size(), 1);
}

// The switches show and store FLClient's flags (push under SYSTEM_PUSH); the
// rows are rounded to half their height with a thin grey border.
TEST_F(SettingTest, SwitchesAndRows) {
  // Set before the screen opens, so the second switch must show off while the other two show on.
  FLClient::currentClient().setEnablePrizeEffect(false);
  SettingViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->shakeMusicSwitch()->isOn());
  EXPECT_FALSE(screen->zjMusicSwitch()->isOn());
  EXPECT_TRUE(screen->pushMusicSwitch()->isOn());
  render("settings");
  for (View* row : {screen->shakeMusicBg(), screen->zjMusicBg(), screen->pushMusicBg(),
                    static_cast<View*>(screen->userGuide()), static_cast<View*>(screen->grade()),
                    static_cast<View*>(screen->cleanCache()),
                    static_cast<View*>(screen->editionInspection())}) {
    EXPECT_EQ(row->cornerRadius(), row->bounds().height() / 2);
    EXPECT_EQ(row->borderWidth(), 0.5);
    EXPECT_EQ(row->borderColor(), QColor(0, 0, 0, 51));
  }
  QList<bool> pushTold;
  // Only the push switch calls this handler, and only once, with false.
  FLClient::setPushSwitchHandler([&](bool on) { pushTold << on; });
  const struct {
    Switch* toggle;
    const char* key;
  } cases[] = {{screen->shakeMusicSwitch(), SYSTEM_SHAKEMUSIC},
               {screen->zjMusicSwitch(), SYSTEM_SHAKEGET},
               {screen->pushMusicSwitch(), SYSTEM_PUSH}};
  for (const auto& c : cases) {
    const bool was = c.toggle->isOn();
    Touch::tap(c.toggle);
    advance(0.5);
    EXPECT_EQ(c.toggle->isOn(), !was) << c.key;
    // Each tap flips both the switch and its user-default key.
    EXPECT_EQ(UserDefaults::standard().boolValue(c.key), !was) << c.key;
  }
  FLClient::setPushSwitchHandler({});
  EXPECT_EQ(pushTold, QList<bool>{false});
  // A fresh client reads the stored flags: shake was on and is now off, the prize effect was off
  // and is now on, and push was on and is now off.
  FLClient::resetCurrentClient();
  EXPECT_FALSE(FLClient::currentClient().enableShakeEffect());
  EXPECT_TRUE(FLClient::currentClient().enablePrizeEffect());
  EXPECT_FALSE(FLClient::currentClient().enableSTSwitch());
}

// Guide and rating go through their hooks; the version row only shows.
TEST_F(SettingTest, GuideRatingAndVersion) {
  int guides = 0, ratings = 0;
  SettingViewController::setGuideShower([&] { ++guides; });
  // The rating hook counts the call and then returns true.
  FLClient::setRatingHandler([&] { return ++ratings > 0; });
  SettingViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  tap(screen->userGuide());
  tap(screen->grade());
  tap(screen->editionInspection());
  advance(0.5);
  EXPECT_EQ(guides, 1);
  EXPECT_EQ(ratings, 1);
  // None of the three taps raises an alert.
  EXPECT_TRUE(alertMessage().isNull());
  QStringList texts;
  for (View* v : screen->editionInspection()->subviews())
    if (auto* label = dynamic_cast<Label*>(v)) texts << label->text();
  EXPECT_TRUE(texts.contains("V" + FLClient::getAppVersion())) << texts.join('|').toStdString();
  // The hooks are static, so they are cleared for later tests.
  SettingViewController::setGuideShower({});
  FLClient::setRatingHandler({});
}

// Clearing the cache empties the image loader's folder (also when it is
// already empty) and says so; the memory cache stays.
TEST_F(SettingTest, CacheClearing) {
  SettingViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  // A 2×2 red PNG stored directly through the loader puts one file in its disk folder and one
  // entry in its memory cache.
  const QUrl url("http://example.invalid/a.png");
  QImage pixel(2, 2, QImage::Format_RGB32);
  pixel.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  pixel.save(&buffer, "PNG");
  ImageLoader::shared().store(url, png);
  ASSERT_TRUE(QFile::exists(ImageLoader::shared().diskPath(url)));
  // Two rounds: the second clears a folder that is already empty, and must show the same message
  // with an empty title.
  for (int round = 0; round < 2; ++round) {
    tap(screen->cleanCache());
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertMessage(), SettingViewController::kCacheClearedText);
    EXPECT_TRUE(FLAlertView::alertsOnScreen().last()->titleLabel()->text().isEmpty());
    EXPECT_TRUE(QDir(ImageLoader::shared().diskFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(ImageLoader::shared().isCached(url));  // still in memory
    confirmAlert();
  }
}
