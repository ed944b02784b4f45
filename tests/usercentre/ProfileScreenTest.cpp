/*
 * Drives the profile screen end to end through the fixture. openProfile signs in, stores a
 * five-name type list and presents the UserInfo storyboard's navigation, then returns its top
 * screen. Each test acts on the screen as a user would, through row selections, taps, typed text,
 * back and logout. It then moves the main queue on with advance, settle or waitFor before checking
 * labels, alerts, presented screens and the requests the sandbox server received. Updates are read
 * back decrypted through lastUpdate and lastParams and counted with updates, so tests can assert
 * exactly which keys went out.
 */
#include <QLineEdit>

#include "ProfileTestSupport.h"
#include "core/model/FLNotificationNames.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "usercentre/BindingChooseView.h"
#include "usercentre/BindingPhoneViewController.h"
#include "usercentre/EditPasswordViewController.h"
#include "usercentre/FavoriteTypesView.h"
#include "usercentre/HeadImageJpeg.h"
#include "usercentre/IncomeChooseView.h"
#include "usercentre/PhotoTakeChooseView.h"
#include "usercentre/PhotoTakeHelper.h"
#include "usercentre/SexChooseView.h"
#include "usercentre/UserInfoProfile.h"
#include "usercentre/UserInfoViewController.h"

namespace {

// Returns the first visible view of type T that is a direct subview of any application window, in
// window order. Nested views are not searched. Hidden matches are skipped, so a test can expect
// nullptr when nothing is showing.
template <typename T>
T* frontView() {
  for (Window* window : Application::windows())
    for (View* view : window->subviews())
      if (auto* found = dynamic_cast<T*>(view); found && !found->isHidden()) return found;
  return nullptr;
}

// Adds openProfile to the profile fixture.
class ProfileScreenTest : public ProfileTest {
 protected:
  UserInfoViewController* openProfile() {
    signIn();
    // The list is stored before the screen is presented, so the grid builds from it without
    // fetching. Buttons follow this order, which is why tests can tap them by index.
    storeTypes({"美食", "旅游", "数码", "服装", "汽车"});
    auto* profile = dynamic_cast<UserInfoViewController*>(presentScreen("UserInfo", "UserInfoNva"));
    // An EXPECT rather than an ASSERT, because gtest's ASSERT macros cannot be used in a function
    // that returns a value. Each caller asserts the result again.
    EXPECT_NE(profile, nullptr);
    return profile;
  }
};

}  // namespace

// The record shows as placeholders with the completeness; the favourites
// come from the stored list, the saved ones selected, in a grid of 80 x 30
// buttons three a row with gaps of (width - 260) / 4.
TEST_F(ProfileScreenTest, ShowsTheRecord) {
  UserInfoViewController* profile = openProfile();
  ASSERT_NE(profile, nullptr);
  const UserInfoItem& user = UserInfoItem::sharedUser();
  EXPECT_EQ(profile->phoneLabel()->text(), "138****8000");
  EXPECT_TRUE(profile->nicknameTextField()->text().isEmpty());
  EXPECT_EQ(profile->nicknameTextField()->lineEdit()->placeholderText(), "摇一摇达人");
  EXPECT_EQ(profile->ageTextField()->lineEdit()->placeholderText(), "28");
  EXPECT_EQ(profile->sexLabel()->text(), "男");
  EXPECT_EQ(profile->incomeLabel()->text(), user.income());
  EXPECT_EQ(profile->boundTitle()->text(), "第三方登录绑定");
  EXPECT_EQ(profile->progressLabel()->text(),
            UserInfoProfile::progressText(UserInfoProfile::completeProgress(user)));
  // The sample record is complete, so the label must read 100%. It must also match what
  // UserInfoProfile computes for it.
  EXPECT_EQ(profile->progressLabel()->text(), "100%");
  FavoriteTypesView* types = profile->favoriteTypes();
  ASSERT_EQ(types->buttons().size(), 5);
  // The scroller is 20 narrower than the screen, and the gap formula in GridPositions depends on
  // that width.
  EXPECT_EQ(types->contentScrollerView()->bounds().width(), Screen::width() - 20);
  QStringList selected;
  for (Button* b : types->buttons())
    if (b->isSelected()) selected << b->title();
  // Selected titles are collected in button order, so the expected list follows the stored order,
  // not the saved order.
  EXPECT_EQ(selected, (QStringList{"美食", "旅游"}));
  EXPECT_TRUE(types->loadingView()->isHidden());
  View* row = profile->cellBackground(UserInfoViewController::SexRow);
  EXPECT_EQ(row->cornerRadius(), 8);
  render("profile");
}

// Grid positions at both phone widths.
TEST_F(ProfileScreenTest, GridPositions) {
  for (const double width : {320.0, 375.0}) {
    // The grid is width - 20 wide. Three 80-wide buttons and four gaps of (width - 260) / 4 fill
    // exactly that width.
    FavoriteTypesView grid(QRectF(0, 0, width - 20, 140));
    QVariantList list;
    for (int i = 0; i < 5; ++i)
      list << QVariantMap{{"typeid", i}, {"typename", QString::number(i)}};
    grid.creatFavoriteListView(list);
    // At 320 the gap is 15, putting x at 15, 110 and 205. At 375 the gap is 28.75, giving 28.75,
    // 137.5 and 246.25. The second row sits at y 50.
    const double gap = (width - 260) / 4;
    const QList<QRectF> expected{{gap, 0, 80, 30},
                                 {80 + 2 * gap, 0, 80, 30},
                                 {160 + 3 * gap, 0, 80, 30},
                                 {gap, 50, 80, 30},
                                 {80 + 2 * gap, 50, 80, 30}};
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(grid.buttons().at(i)->frame(), expected.at(i)) << width;
    // Five buttons at three a row make two rows, each taking 50 of height.
    EXPECT_EQ(grid.contentScrollerView()->contentSize().height(), 100);  // two rows
  }
}

// Without a stored list the types are fetched and stored; a reply without a
// list leaves the grid empty and says nothing.
TEST_F(ProfileScreenTest, TypeListFetchedOrEmpty) {
  signIn();
  {
    FavoriteTypesView grid(QRectF(0, 0, 355, 140));
    // No type list is stored here, so the grid must fetch one. Its loading view shows at once and
    // hides when the reply arrives.
    grid.updateTypeList();
    EXPECT_FALSE(grid.loadingView()->isHidden());
    ASSERT_TRUE(waitFor([&] { return grid.loadingView()->isHidden(); }));
    EXPECT_FALSE(grid.buttons().isEmpty());
    // The fetched list is written to user defaults with one entry per button. A later grid can
    // then build without fetching.
    EXPECT_EQ(UserDefaults::standard().object(kUserDefaultsADTypeList).toList().size(),
              grid.buttons().size());
  }
  // The stored list is cleared so the second grid fetches again and meets the scripted reply.
  UserDefaults::standard().remove(kUserDefaultsADTypeList);
  server->script(
      "/wlp/moprize_618/queryAdvType.do",
      SandboxServer::json(QVariantMap{{"status", "0"}, {"msg", ""}, {"data", "不是列表"}}));
  FavoriteTypesView grid(QRectF(0, 0, 355, 140));
  grid.updateTypeList();
  ASSERT_TRUE(waitFor([&] { return grid.loadingView()->isHidden(); }));
  EXPECT_TRUE(grid.buttons().isEmpty());
  EXPECT_TRUE(alertMessage().isNull());
}

// Sex is chosen once: the update carries only the sex, the record takes it
// and says "修改成功"; with a sex set the row does nothing. Income likewise.
TEST_F(ProfileScreenTest, SexAndIncomeAreSingleFieldUpdates) {
  UserInfoViewController* profile = openProfile();
  ASSERT_NE(profile, nullptr);
  profile->didSelectRow(UserInfoViewController::SexRow);
  advance(0.5);
  // The sample user already has a sex, so selecting the row opens no chooser.
  EXPECT_EQ(frontView<SexChooseView>(), nullptr);  // sex already 1

  // Clearing the sex in the shared record makes the row open the chooser again.
  UserInfoItem::sharedUser().setSex("");
  profile->didSelectRow(UserInfoViewController::SexRow);
  advance(0.1);
  SexChooseView* sex = frontView<SexChooseView>();
  ASSERT_NE(sex, nullptr);
  advance(0.3);
  // The chooser is on screen after 0.1 seconds, but only at full opacity after 0.4.
  EXPECT_EQ(sex->alpha(), 1);
  tap(sex->choiceTitled("女"));
  ASSERT_TRUE(settle());
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), "修改成功");
  QVariantMap sent = lastUpdate();
  EXPECT_EQ(sent.value("sex"), "2");
  // A single-choice update sends the sex alone, with no other profile field.
  for (const char* key : {"nickname", "age", "income", "favorite", "qq", "email"})
    EXPECT_FALSE(sent.contains(key)) << key;
  EXPECT_EQ(UserInfoItem::sharedUser().sex(), "2");
  // The new sex is kept in the shared record and also written to the archive.
  EXPECT_EQ(UserInfoItem::unarchive().sex(), "2");
  EXPECT_EQ(profile->sexLabel()->text(), "女");
  confirmAlert();

  profile->didSelectRow(UserInfoViewController::IncomeRow);
  advance(0.5);
  IncomeChooseView* income = frontView<IncomeChooseView>();
  ASSERT_NE(income, nullptr);
  tap(income->choiceTitled("8k以上"));
  ASSERT_TRUE(settle());
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), "修改成功");
  sent = lastUpdate();
  EXPECT_EQ(sent.value("income"), "8k以上");
  EXPECT_FALSE(sent.contains("sex"));
  EXPECT_EQ(profile->incomeLabel()->text(), "8k以上");
  confirmAlert();

  // A refused update shows the server's message and keeps the record.
  script("updateUserDetail.do", {{"status", "1"}, {"msg", "资料修改失败"}});
  profile->didSelectRow(UserInfoViewController::IncomeRow);
  advance(0.5);
  tap(frontView<IncomeChooseView>()->choiceTitled("2~4k"));
  ASSERT_TRUE(settle());
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), "资料修改失败");
  EXPECT_EQ(UserInfoItem::sharedUser().income(), "8k以上");
}

// Leaving: an age of 151 or more blocks it; otherwise only the typed fields
// and the favourites go, and the screen closes without waiting.
TEST_F(ProfileScreenTest, LeavingSavesTypedFields) {
  const struct {
    const char* age;
    bool leaves;
  } cases[] = {{"151", false}, {"150", true}, {"", true}};
  for (const auto& c : cases) {
    UserInfoViewController* profile = openProfile();
    ASSERT_NE(profile, nullptr);
    // The update count before leaving lets each case check whether a new update went out.
    const int before = updates();
    profile->ageTextField()->setText(c.age);
    profile->nicknameTextField()->setText("新昵称");
    // 旅游 deselected, 数码 selected.
    tap(profile->favoriteTypes()->buttons().at(1));
    tap(profile->favoriteTypes()->buttons().at(2));
    // Captured before leaving, because the screen may be gone afterwards.
    const QString favorites = profile->favoriteTypes()->selectedNames().join(',');
    profile->backAction();
    advance(1);
    if (!c.leaves) {
      EXPECT_EQ(alertMessage(), "请设置正确年龄");
      EXPECT_EQ(FLAlertView::alertsOnScreen().last()->buttons().first()->title(), "好的");
      confirmAlert();
      // After the refusal, focus returns to the age field and the screen stays presented.
      EXPECT_TRUE(profile->ageTextField()->isFirstResponder());
      EXPECT_NE(presented(), nullptr);
      EXPECT_EQ(updates(), before);
      // Dismissed by hand so the next case's openProfile presents a fresh screen.
      root->dismissViewController(false);
      advance(1);
      continue;
    }
    // The screen is already gone before any update arrives, so leaving does not wait for the
    // server's reply.
    EXPECT_EQ(presented(), nullptr) << c.age;
    ASSERT_TRUE(waitFor([&] { return updates() > before; }));
    const QVariantMap sent = lastUpdate();
    EXPECT_EQ(sent.value("nickname"), "新昵称");
    // An empty age is left out of the update, while any other text is sent as typed.
    EXPECT_EQ(sent.contains("age"), QString(c.age) != "") << c.age;
    if (sent.contains("age")) {
      EXPECT_EQ(sent.value("age"), c.age);
    }
    EXPECT_EQ(sent.value("favorite"), favorites);
    if (QString(c.age) == "150") {
      EXPECT_EQ(favorites, "美食,数码");
    }
    // Fields that were never touched are not sent.
    for (const char* key : {"qq", "email", "occupation", "sex", "income"})
      EXPECT_FALSE(sent.contains(key)) << key;
    ASSERT_TRUE(waitFor([&] { return UserInfoItem::sharedUser().nickname() == "新昵称"; }));
  }
}

// The head image: the album's picture goes up as one small JPEG and the
// record takes the new address; an unreadable file sends nothing.
TEST_F(ProfileScreenTest, HeadImageFromTheAlbum) {
  UserInfoViewController* profile = openProfile();
  ASSERT_NE(profile, nullptr);
  profile->changeHeaderImage();
  advance(0.5);
  PhotoTakeChooseView* chooser = frontView<PhotoTakeChooseView>();
  ASSERT_NE(chooser, nullptr);
  // The scripted picker has no camera by default, so only the album choice is offered.
  EXPECT_EQ(chooser->choiceTitled("拍照"), nullptr);  // no camera here
  picker->next = PickedImage{PickedImage::Outcome::Unreadable, QImage()};
  tap(chooser->choiceTitled("从相册选取"));
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), PhotoTakeHelper::kUnreadableText);
  // An unreadable pick shows the helper's message and uploads nothing.
  EXPECT_TRUE(lastRequest("uploadhead.do").path.isEmpty());
  confirmAlert();

  const QString oldHead = UserInfoItem::sharedUser().headportrait();
  picker->next = PickedImage{PickedImage::Outcome::Picked, ScriptedImagePicker::fixture(800, 600)};
  // showAsType(2) starts a second pick directly. The recorded picks show that both routes used the
  // album.
  profile->showAsType(2);
  ASSERT_TRUE(waitFor([&] { return UserInfoItem::sharedUser().headportrait() != oldHead; }));
  EXPECT_EQ(picker->picks, (QList<ImagePicker::SourceType>{ImagePicker::SourceType::PhotoLibrary,
                                                           ImagePicker::SourceType::PhotoLibrary}));
  const QByteArray sent =
      QByteArray::fromHex(lastParams("uploadhead.do").value("headportrait").toString().toLatin1());
  EXPECT_TRUE(sent.startsWith("\xFF\xD8"));
  EXPECT_LE(sent.size(), HeadImageJpeg::kMaxBytes);
  EXPECT_EQ(profile->headerImageview()->imageURL(),
            QUrl(UserInfoItem::sharedUser().headportrait()));
  ASSERT_TRUE(settle());
  // A successful upload raises no alert.
  EXPECT_TRUE(alertMessage().isNull());
}

// The binding row by the record's flags: a social account without a phone
// opens the phone binding; otherwise the social chooser, QQ hidden without
// the QQ app; a kit answer other than 200 does nothing.
TEST_F(ProfileScreenTest, BindingRow) {
  UserInfoViewController* profile = openProfile();
  ASSERT_NE(profile, nullptr);
  profile->didSelectRow(UserInfoViewController::BindingRow);
  advance(0.5);
  BindingChooseView* chooser = frontView<BindingChooseView>();
  ASSERT_NE(chooser, nullptr);
  EXPECT_TRUE(chooser->qqBtn()->isHidden());
  // A kit answer of 400 still records the Sina login attempt, but it must send no binding request
  // and raise no alert.
  kit->responseCode = 400;
  tap(chooser->choiceTitled("新浪微博"));
  advance(1);
  EXPECT_EQ(kit->logins, QList<SocialPlatform>{SocialPlatform::Sina});
  EXPECT_TRUE(lastRequest("bindOtherAccount.do").path.isEmpty());
  EXPECT_TRUE(alertMessage().isNull());

  kit->responseCode = SocialKit::kSuccessCode;
  SocialAccount account;
  account.hasAccessToken = true;
  account.accessToken = "sina-token";
  kit->stored = account;
  // With a success code and a stored token, binding sends that token as the account and sets the
  // other-login flag to 2. The row then shows the log_sina logo.
  profile->bindingWithSina();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), "绑定新浪微博成功");
  EXPECT_EQ(lastParams("bindOtherAccount.do").value("account"), "sina-token");
  EXPECT_EQ(UserInfoItem::sharedUser().isbindOtherLogin(), "2");
  EXPECT_EQ(profile->bindingLog()->image().name(), "log_sina");
  confirmAlert();

  // With phone flag 0 and other flag 2, the row offers phone binding, as in offersPhoneBinding.
  // updateUserInfo redraws the title.
  UserInfoItem::sharedUser().setIsbindPhone("0");
  profile->updateUserInfo();
  EXPECT_EQ(profile->boundTitle()->text(), "绑定手机");
  profile->didSelectRow(UserInfoViewController::BindingRow);
  advance(1);
  auto* binding = dynamic_cast<BindingPhoneViewController*>(presentedNav()->topViewController());
  ASSERT_NE(binding, nullptr);
  EXPECT_EQ(binding->comeFromType(), BindingPhoneViewController::kFromProfileOrPrize);
  presentedNav()->popViewController(false);
  advance(0.5);

  // A phone binding re-queries the record and redraws.
  NotificationCenter::defaultCenter().post(kFLNotificationBingdingPhone);
  ASSERT_TRUE(settle());
  EXPECT_EQ(profile->boundTitle()->text(), "第三方登录绑定");

  profile->didSelectRow(UserInfoViewController::PasswordRow);
  advance(1);
  EXPECT_NE(dynamic_cast<EditPasswordViewController*>(presentedNav()->topViewController()),
            nullptr);
}

// Sign-out says "注销成功" even when the archive had to be overwritten rather
// than removed (nobody is signed in either way); its button leaves.
TEST_F(ProfileScreenTest, SignOut) {
  UserInfoViewController* profile = openProfile();
  ASSERT_NE(profile, nullptr);
  // A remover that always fails makes sign-out overwrite the archive rather than delete it. It is
  // reset right after the tap so later code uses the default.
  UserInfoItem::setFileRemover([](const QString&) { return false; });
  tap(profile->logoutBtn());
  UserInfoItem::setFileRemover({});
  advance(0.5);
  EXPECT_EQ(alertMessage(), UserInfoViewController::kLoggedOutText);
  EXPECT_FALSE(UserInfoItem::sharedUser().isLogin());
  EXPECT_FALSE(UserInfoItem::unarchive().isLogin());
  confirmAlert();
  advance(1);
  EXPECT_EQ(presented(), nullptr);
  // Sign-out closes the screen without the save that leaving by back performs.
  EXPECT_EQ(updates(), 0);  // leaving by sign-out saves nothing
}
