/*
 * Builds the profile screen as one scroll view of rounded white rows laid out from fixed metrics,
 * then fills the rows from the shared user record. viewDidLoad installs a custom back button so
 * that leaving goes through backAction, builds the views through initializeViews, buildRows and
 * updateUserInfo, and listens for the phone-binding notification, which re-queries the record and
 * fills the views again. addRow appends each row's background and title to m_rows and m_rowTitles,
 * and buildRows calls it in Row enum order, so both lists can be indexed by row. Row taps and the
 * head image tap lead to didSelectRow and changeHeaderImage.
 */
#include "usercentre/UserInfoViewController.h"

#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "usercentre/FavoriteTypesView.h"
#include "usercentre/PhotoTakeHelper.h"
#include "usercentre/UserInfoProfile.h"
#include "usercentre/UsercentreForm.h"

namespace {
namespace st {
constexpr double kSide = 10;
constexpr double kTop = 10;
constexpr double kProgressHeight = 30;
constexpr double kHeadRowHeight = 70;
constexpr double kRowHeight = 44;
constexpr double kRowGap = 6;
constexpr double kRowRadius = 8;
constexpr double kTitleInset = 15;
constexpr double kTitleWidth = 90;
constexpr double kValueInset = 15;
constexpr double kHeadSize = 56;
constexpr double kLogoSize = 24;
constexpr double kFont = 15;
constexpr double kProgressFont = 14;
constexpr double kSectionTitleHeight = 30;
constexpr double kFavoritesHeight = 150;
constexpr double kLogoutHeight = 44;
constexpr double kLogoutGap = 20;
constexpr double kBottom = 30;
constexpr double kBackSize = 40;
}  // namespace st

// Only the head row is taller (70); every other row is 44.
double rowHeight(int row) {
  return row == UserInfoViewController::HeadRow ? st::kHeadRowHeight : st::kRowHeight;
}

// Rows stack under the progress line with a 6-point gap. Row 0 starts at 10 + 30 + 6 = 46, row 1
// at 46 + 70 + 6 = 122, and RowCount at 46 + 76 + 10 × 50 = 622.
double rowTop(int row) {
  double y = st::kTop + st::kProgressHeight + st::kRowGap;
  for (int r = 0; r < row; ++r)
    y += rowHeight(r) + st::kRowGap;
  return y;
}
}  // namespace

const QString UserInfoViewController::kChangedText = QStringLiteral("修改成功");
const QString UserInfoViewController::kBadAgeText = QStringLiteral("请设置正确年龄");
const QString UserInfoViewController::kLoggedOutText = QStringLiteral("注销成功");
const QString UserInfoViewController::kLogoutFailedText = QStringLiteral("注销失败");

UserInfoViewController::UserInfoViewController() = default;

// m_photoHelper is a QPointer, so it is already null if the helper has deleted itself after
// finishing.
UserInfoViewController::~UserInfoViewController() {
  if (m_photoHelper) m_photoHelper->deleteLater();
}

void UserInfoViewController::viewDidLoad() {
  setTitle(QStringLiteral("个人资料"));
  setNavigationBarShouldUpdateWithGlobalColor(true);
  // Replacing the default back button routes every exit through backAction, which checks the age
  // and sends the typed fields.
  auto* back = new Button(QRectF(0, 0, st::kBackSize, st::kBackSize));
  back->setBackgroundImage(Image::named("back_btn_w"));
  back->addAction([this](Button*) { backAction(); });
  navigationItem()->setLeftBarButtonItem(back);
  initializeViews();
  // The callback re-queries the server and then calls updateUserInfo, so the binding row changes
  // after a phone is bound elsewhere.
  NotificationCenter::defaultCenter().addObserver(
      this, kFLNotificationBingdingPhone,
      [this](const Notification&) { updateUserInfoafterBingPhone(); });
}

void UserInfoViewController::initializeViews() {
  view()->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  m_scroll = new ScrollView(view()->bounds());
  view()->addSubview(m_scroll);
  // buildRows must run first, because updateUserInfo writes into the labels and fields it creates.
  buildRows();
  updateUserInfo();
}

// The tag and the tap both use the row index, and appending to m_rows and m_rowTitles keeps index
// equal to row only while callers add the rows in enum order.
View* UserInfoViewController::addRow(int row, const QString& title) {
  const double width = view()->bounds().width() - 2 * st::kSide;
  // Rows span the view less a 10-point margin on each side.
  auto* background = new View(QRectF(st::kSide, rowTop(row), width, rowHeight(row)));
  background->setBackgroundColor(Qt::white);
  background->setCornerRadius(st::kRowRadius);
  background->setMasksToBounds(true);
  background->setTag(row);
  background->addGestureRecognizer(
      new TapGestureRecognizer([this, row](GestureRecognizer*) { didSelectRow(row); }));
  m_scroll->addSubview(background);
  auto* label = new Label(QRectF(st::kTitleInset, 0, st::kTitleWidth, rowHeight(row)));
  label->setText(title);
  label->setFont(Fonts::system(st::kFont));
  label->setTextColor(UIColorHexBinary::darkTextGrayColor());
  background->addSubview(label);
  m_rows << background;
  m_rowTitles << label;
  return background;
}

Label* UserInfoViewController::addRowValue(int row, const QString& title) {
  View* background = addRow(row, title);
  const double x = st::kTitleInset + st::kTitleWidth;
  // The value column starts at x = 15 + 90 = 105 inside the row and ends 15 points before its
  // right edge.
  auto* value =
      new Label(QRectF(x, 0, background->bounds().width() - x - st::kValueInset, rowHeight(row)));
  value->setFont(Fonts::system(st::kFont));
  value->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  background->addSubview(value);
  return value;
}

TextField* UserInfoViewController::addRowField(int row, const QString& title) {
  View* background = addRow(row, title);
  const double x = st::kTitleInset + st::kTitleWidth;
  auto* field = new TextField(
      QRectF(x, 0, background->bounds().width() - x - st::kValueInset, rowHeight(row)));
  field->setFont(Fonts::system(st::kFont));
  // Return only hides the keyboard; focus does not move to the next field.
  field->shouldReturn = [](TextField* f) {
    f->resignFirstResponder();
    return true;
  };
  background->addSubview(field);
  return field;
}

void UserInfoViewController::buildRows() {
  const double width = view()->bounds().width() - 2 * st::kSide;
  // The percentage label and the title below share one frame: the title is left-aligned and the
  // percentage right-aligned, so they read as one line.
  m_progressLabel = new Label(QRectF(st::kSide, st::kTop, width, st::kProgressHeight));
  m_progressLabel->setFont(Fonts::system(st::kProgressFont));
  m_progressLabel->setTextColor(UIColorHexBinary::defineRedColor());
  m_progressLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_scroll->addSubview(m_progressLabel);
  auto* progressTitle = new Label(QRectF(st::kSide, st::kTop, width, st::kProgressHeight));
  progressTitle->setText(QStringLiteral("资料完整度"));
  progressTitle->setFont(Fonts::system(st::kProgressFont));
  progressTitle->setTextColor(UIColorHexBinary::darkTextGrayColor());
  m_scroll->addSubview(progressTitle);

  View* head = addRow(HeadRow, QStringLiteral("头像"));
  m_headerImageview =
      new ImageView(QRectF(head->bounds().width() - st::kValueInset - st::kHeadSize,
                           (st::kHeadRowHeight - st::kHeadSize) / 2, st::kHeadSize, st::kHeadSize));
  m_headerImageview->setContentMode(ImageView::ScaleAspectFill);
  m_headerImageview->setCornerRadius(st::kHeadSize / 2);
  m_headerImageview->setMasksToBounds(true);
  m_headerImageview->addGestureRecognizer(
      new TapGestureRecognizer([this](GestureRecognizer*) { changeHeaderImage(); }));
  head->addSubview(m_headerImageview);

  m_phoneLabel = addRowValue(PhoneRow, QStringLiteral("手机号"));
  View* binding = addRow(BindingRow, QString());
  // The binding row is created with no title because updateOtherAccountLOG sets it later. Its
  // label is found through m_rowTitles at BindingRow and widened to 180 points for the longer
  // texts.
  m_boundTitle = m_rowTitles.value(BindingRow);
  m_boundTitle->setFrame(QRectF(st::kTitleInset, 0, 2 * st::kTitleWidth, st::kRowHeight));
  m_bindingLog =
      new ImageView(QRectF(binding->bounds().width() - st::kValueInset - st::kLogoSize,
                           (st::kRowHeight - st::kLogoSize) / 2, st::kLogoSize, st::kLogoSize));
  binding->addSubview(m_bindingLog);
  Label* password = addRowValue(PasswordRow, QStringLiteral("修改密码"));
  // The password row has no value; ">" only marks it as leading to another screen.
  password->setText(QStringLiteral(">"));
  m_sexLabel = addRowValue(SexRow, QStringLiteral("性别"));
  m_nickname = addRowField(NicknameRow, QStringLiteral("昵称"));
  m_age = addRowField(AgeRow, QStringLiteral("年龄"));
  m_age->setKeyboardType(KeyboardType::Number);
  m_incomeLabel = addRowValue(IncomeRow, QStringLiteral("月收入"));
  m_job = addRowField(JobRow, QStringLiteral("职业"));
  m_email = addRowField(EmailRow, QStringLiteral("邮箱"));
  m_email->setKeyboardType(KeyboardType::Email);
  m_qq = addRowField(QQRow, QStringLiteral("QQ"));
  m_qq->setKeyboardType(KeyboardType::Number);

  // With the metrics above this is 622. The favourites title sits there, its box at 652, and the
  // logout button at 652 + 150 + 20 = 822.
  double y = rowTop(RowCount);
  auto* favoritesTitle =
      new Label(QRectF(st::kSide + st::kTitleInset, y, width, st::kSectionTitleHeight));
  favoritesTitle->setText(QStringLiteral("喜欢的广告类型"));
  favoritesTitle->setFont(Fonts::system(st::kFont));
  favoritesTitle->setTextColor(UIColorHexBinary::darkTextGrayColor());
  m_scroll->addSubview(favoritesTitle);
  y += st::kSectionTitleHeight;
  auto* favoritesBackground = new View(QRectF(st::kSide, y, width, st::kFavoritesHeight));
  favoritesBackground->setBackgroundColor(Qt::white);
  favoritesBackground->setCornerRadius(st::kRowRadius);
  m_scroll->addSubview(favoritesBackground);
  // The grid spans the screen less the margins: gaps of (width - 260) / 4.
  m_favorites =
      new FavoriteTypesView(QRectF(0, st::kRowGap, width, st::kFavoritesHeight - 2 * st::kRowGap));
  // Hides any open keyboard before a favourite button changes state.
  m_favorites->willToggle = [this] { dismissKey(); };
  favoritesBackground->addSubview(m_favorites);
  y += st::kFavoritesHeight + st::kLogoutGap;

  m_logoutBtn = UsercentreForm::addSubmitButton(
      m_scroll, QRectF(st::kSide, y, width, st::kLogoutHeight), QStringLiteral("注销登录"));
  // addSubmitButton creates buttons disabled, and logout must always be available.
  m_logoutBtn->setEnabled(true);
  m_logoutBtn->addAction([this](Button*) { logoutAction(); });
  y += st::kLogoutHeight + st::kBottom;
  // The content height ends 30 points below the button: 822 + 44 + 30 = 896.
  m_scroll->setContentSize(QSizeF(view()->bounds().width(), y));
}

QList<TextField*> UserInfoViewController::textFields() const {
  // dismissKey uses this list, so any new text field must be added here for the keyboard to hide.
  return {m_nickname, m_age, m_job, m_email, m_qq};
}

void UserInfoViewController::dismissKey() {
  UsercentreForm::hideKeyboard(textFields());
}

void UserInfoViewController::updateUserInfo() {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  // The phone number is shown as the record gives it with stars, and it cannot be edited here.
  m_phoneLabel->setText(user.phoneaccountWithStar());
  m_headerImageview->setImageWithURL(QUrl(user.headportrait()), Image::named("celan_defaultHead"));
  const std::pair<TextField*, QString> placeholders[] = {
      {m_nickname, user.nickname()}, {m_age, user.age()}, {m_job, user.occupation()},
      {m_email, user.email()},       {m_qq, user.qq()},
  };
  for (const auto& [field, value] : placeholders)
    if (!value.isEmpty()) field->setPlaceholder(value);
  updateOtherAccountLOG();
  updateSex();
  m_incomeLabel->setText(user.income());
  // Rebuilt on each refresh with empty names removed. backAction uses it as the saved set when it
  // works out which favourites to send.
  m_userOldFavorite.clear();
  for (const QString& name : user.favoriteArray())
    if (!name.isEmpty()) m_userOldFavorite << name;
  // initiallySelected has to be set before updateTypeList, which builds the buttons from it.
  m_favorites->initiallySelected = m_userOldFavorite;
  m_favorites->updateTypeList();
  // Runs last, after every row has been filled from the same record it scores.
  updateUserInfoCompleteProgress();
}

void UserInfoViewController::updateUserInfoCompleteProgress() {
  m_progressLabel->setText(
      UserInfoProfile::progressText(UserInfoProfile::completeProgress(UserInfoItem::sharedUser())));
}

void UserInfoViewController::updateSex() {
  m_sexLabel->setText(UserInfoProfile::sexText(UserInfoItem::sharedUser().sex()));
}

void UserInfoViewController::updateOtherAccountLOG() {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  // When the phone binding is offered, the logo image is left as it was.
  if (UserInfoProfile::offersPhoneBinding(user.isbindPhone(), user.isbindOtherLogin())) {
    m_boundTitle->setText(QStringLiteral("绑定手机"));
    return;
  }
  m_boundTitle->setText(QStringLiteral("第三方登录绑定"));
  const QString logo = UserInfoProfile::bindingLogoName(user.isbindOtherLogin());
  // An unknown platform code clears the logo, because an empty Image is set.
  m_bindingLog->setImage(logo.isEmpty() ? Image() : Image::named(logo));
}
