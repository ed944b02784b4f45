/*
 * Builds the two headers at the top of the side menu, both 250 points wide and kHeight high, with
 * every frame fixed in the constructor. The signed-out header shows a default avatar and a login
 * button and a register button, which call optional callbacks. The signed-in header shows the
 * avatar, the nickname, a menu switch, coin and prize counts and a new-prize badge, and passes
 * each tap to its delegate. It observes the user-info and new-prize notifications on the default
 * centre, re-reads the shared user and client state when they arrive, and removes its observers in
 * its destructor.
 */
#include "core/app/LeftMenuHeaders.h"

#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/ViewHelpers.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

Label* makeLabel(View* parent, const QRectF& frame, double size, Qt::Alignment align) {
  auto* label = new Label(frame);
  label->setFont(Fonts::system(size));
  label->setTextColor(Qt::white);
  label->setTextAlignment(align);
  parent->addSubview(label);
  return label;
}

// A flat outlined button on the theme colour.
Button* makeOutlineButton(View* parent, const QRectF& frame, const QString& title) {
  auto* button = new Button(frame);
  button->setTitle(title);
  button->setTitleColor(Qt::white);
  button->setFont(Fonts::system(15));
  button->setBorderColor(Qt::white);
  button->setBorderWidth(1);
  // A corner radius of half the height gives pill-shaped ends: a 30-point button gets a radius of
  // 15.
  button->setCornerRadius(frame.height() / 2);
  parent->addSubview(button);
  return button;
}

// An invisible button over a part of the header.
Button* makeTouchArea(View* parent, const QRectF& frame) {
  // No title or colour is set. Each area is added after the views it covers, so it comes later in
  // the subview order and sits above them.
  auto* button = new Button(frame);
  parent->addSubview(button);
  return button;
}

// Empty text, which is also what a text getter returns for an unset property, shows as "0".
QString orZero(const QString& text) {
  return text.isEmpty() ? QStringLiteral("0") : text;
}

}  // namespace

// The avatar is centred horizontally: (250 - 60) / 2 = 95. The two 86-point buttons span 30 to 116
// and 134 to 220, symmetric about 125.
UserNotLoginHeadView::UserNotLoginHeadView() : View(QRectF(0, 0, 250, kHeight)) {
  auto* avatar = new ImageView(QRectF(95, 18, 60, 60));
  avatar->setImage(Image::named("celan_defaultHead"));
  UIImageViewCircle::showAsCircleWithBorder(avatar, 1, Qt::white);
  addSubview(avatar);
  m_login = makeOutlineButton(this, QRectF(30, 96, 86, 30), QStringLiteral("登录"));
  m_register = makeOutlineButton(this, QRectF(134, 96, 86, 30), QStringLiteral("注册"));
  m_login->addAction([this](Button*) { loginAc(); });
  m_register->addAction([this](Button*) { registerAc(); });
}

// When no callback is set, the tap does nothing.
void UserNotLoginHeadView::loginAc() {
  if (loginAction) loginAction();
}

void UserNotLoginHeadView::registerAc() {
  if (registerAction) registerAction();
}

UserLoginHeadView::UserLoginHeadView() : View(QRectF(0, 0, 250, kHeight)) {
  m_headIcon = new ImageView(QRectF(20, 18, 60, 60));
  m_headIcon->setContentMode(ImageView::ScaleAspectFill);
  UIImageViewCircle::showAsCircleWithBorder(m_headIcon, 1, Qt::white);
  addSubview(m_headIcon);
  // The touch area copies the avatar's frame, so the whole round picture responds.
  m_headButton = makeTouchArea(this, m_headIcon->frame());
  m_nickName = makeLabel(this, QRectF(92, 24, 150, 22), 17, Qt::AlignLeft | Qt::AlignVCenter);

  // The menu switch under the nickname.
  m_logImage = new ImageView(QRectF(92, 54, 18, 18));
  m_logImage->setContentMode(ImageView::ScaleAspectFit);
  addSubview(m_logImage);
  m_logLabel = makeLabel(this, QRectF(114, 52, 60, 22), 14, Qt::AlignLeft | Qt::AlignVCenter);
  // The area spans 88 to 178 across and 48 to 78 down, covering both the icon (92 to 110) and the
  // label (114 to 174).
  m_switchButton = makeTouchArea(this, QRectF(88, 48, 90, 30));

  // Coins and prizes, side by side.
  auto* line = new View(QRectF(20, 94, 210, 0.5));
  line->setBackgroundColor(QColor(255, 255, 255, 90));
  addSubview(line);
  // The counts split the line's 210 points into two 105-point columns: 20 to 125 and 125 to 230.
  m_pointCount = makeLabel(this, QRectF(20, 100, 105, 22), 18, Qt::AlignCenter);
  makeLabel(this, QRectF(20, 122, 105, 18), 12, Qt::AlignCenter)->setText(QStringLiteral("摇币"));
  m_prizeCount = makeLabel(this, QRectF(125, 100, 105, 22), 18, Qt::AlignCenter);
  makeLabel(this, QRectF(125, 122, 105, 18), 12, Qt::AlignCenter)->setText(QStringLiteral("奖品"));
  // The badge sits at the top right of the prize column. A radius of 10 on a 20-point square makes
  // it a circle.
  m_prizeNewCountView = new View(QRectF(196, 98, 20, 20));
  m_prizeNewCountView->setBackgroundColor(QColor(255, 204, 0));
  m_prizeNewCountView->setCornerRadius(10);
  addSubview(m_prizeNewCountView);
  m_prizeNewCount = makeLabel(m_prizeNewCountView, QRectF(0, 0, 20, 20), 11, Qt::AlignCenter);
  m_prizeNewCount->setTextColor(QColor(0xdf, 0x40, 0x38));
  // Each 44-point area (98 to 142) covers its column's number (100 to 122) and its caption (122 to
  // 140).
  m_pointsButton = makeTouchArea(this, QRectF(20, 98, 105, 44));
  m_prizePoolButton = makeTouchArea(this, QRectF(125, 98, 105, 44));

  m_headButton->addAction([this](Button*) { headTouched(); });
  m_pointsButton->addAction([this](Button*) { pointsTouched(); });
  m_prizePoolButton->addAction([this](Button*) { prizePoolTouched(); });
  m_switchButton->addAction([this](Button*) { leftContentChangeTouched(); });

  // The observers are keyed by `this`, which is what the destructor removes.
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(this, kFLNotificationForUserInfoUpdate,
                     [this](const Notification&) { updateUserInfo(); });
  center.addObserver(this, kFLNotificationForNewPrizeCountChanged,
                     [this](const Notification&) { updateNewPrizeCount(); });
  // Type 0 selects the first icon and text. Any other value in setMenuType selects the second.
  setMenuType(0);
}

UserLoginHeadView::~UserLoginHeadView() {
  NotificationCenter::defaultCenter().removeObserver(this);
}

void UserLoginHeadView::updateUserInfo() {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  // When the user has no picture URL, or until the load finishes, the default head image is shown.
  m_headIcon->setImageWithURL(QUrl(user.headportrait()), Image::named("celan_defaultHead"));
  m_nickName->setText(user.nickname());
  m_pointCount->setText(orZero(user.allpoints()));
  m_prizeCount->setText(orZero(user.prizecount()));
  // The badge is refreshed too, so a single user-info notification updates the whole header.
  updateNewPrizeCount();
}

void UserLoginHeadView::updateNewPrizeCount() {
  // The count comes from the current client's state, not from the user record.
  const int count = FLClient::currentClient().prizePoolTipCount();
  if (count < 1) {
    m_prizeNewCountView->setHidden(true);
    return;
  }
  m_prizeNewCountView->setHidden(false);
  m_prizeNewCount->setText(QString::number(count));
}

void UserLoginHeadView::setMenuType(int type) {
  m_logImage->setImage(Image::named(type == 0 ? "left_my_icon" : "left_menu_icon"));
  m_logLabel->setText(type == 0 ? QStringLiteral("我的") : QStringLiteral("菜单"));
}

void UserLoginHeadView::headTouched() {
  // Each touch handler does nothing when no delegate is set.
  if (delegate) delegate->headTouched(this);
}

void UserLoginHeadView::pointsTouched() {
  if (delegate) delegate->showPoints(this);
}

void UserLoginHeadView::prizePoolTouched() {
  if (delegate) delegate->showPrizePool(this);
}

void UserLoginHeadView::leftContentChangeTouched() {
  if (delegate) delegate->changeLeftContent(this);
}
