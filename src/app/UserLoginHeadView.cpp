/*
 * Builds the signed-in header in a fixed 250 by 150 frame from the constants in st, then keeps it
 * current from notifications. A user-info update refills the avatar, nickname and counts; a
 * new-prize-count change redraws only the badge. Taps on four invisible buttons laid over parts of
 * the header go to the optional delegate, and with no delegate they do nothing. The observers are
 * registered in the constructor and removed in the destructor.
 */
#include "app/UserLoginHeadView.h"

#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/UIColorHexBinary.h"
#include "core/ui/ViewHelpers.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kWidth = 250;
constexpr double kAvatarBorder = 1;
// Signed in: head, nickname, menu switch.
constexpr QRectF kAvatar{20, 18, 60, 60};
constexpr QRectF kNickName{92, 24, 150, 22};
constexpr double kNickNameFontSize = 17;
constexpr QRectF kSwitchIcon{92, 54, 18, 18};
constexpr QRectF kSwitchLabel{114, 52, 60, 22};
constexpr double kSwitchFontSize = 14;
constexpr QRectF kSwitchTouch{88, 48, 90, 30};
// Signed in: coins and prizes.
constexpr QRectF kDivider{20, 94, 210, 0.5};
constexpr QRectF kPointCount{20, 100, 105, 22};
constexpr QRectF kPointTitle{20, 122, 105, 18};
constexpr QRectF kPrizeCount{125, 100, 105, 22};
constexpr QRectF kPrizeTitle{125, 122, 105, 18};
constexpr double kCountFontSize = 18;
constexpr double kCountTitleFontSize = 12;
constexpr QRectF kBadge{196, 98, 20, 20};
constexpr double kBadgeFontSize = 11;
constexpr QRectF kPointsTouch{20, 98, 105, 44};
constexpr QRectF kPrizePoolTouch{125, 98, 105, 44};
}  // namespace st

// Every header label is white, uses the system font at `size` and the given alignment, and is
// added to `parent` before it is returned for the caller to fill.
Label* makeLabel(View* parent, const QRectF& frame, double size, Qt::Alignment align) {
  auto* label = new Label(frame);
  label->setFont(Fonts::system(size));
  label->setTextColor(Qt::white);
  label->setTextAlignment(align);
  parent->addSubview(label);
  return label;
}

// An invisible button over a part of the header.
Button* makeTouchArea(View* parent, const QRectF& frame) {
  auto* button = new Button(frame);
  parent->addSubview(button);
  return button;
}

// An empty count from the record shows as "0" rather than a blank label; any other text is shown
// as it is.
QString orZero(const QString& text) {
  return text.isEmpty() ? QStringLiteral("0") : text;
}

}  // namespace

UserLoginHeadView::UserLoginHeadView() : View(QRectF(0, 0, st::kWidth, kHeight)) {
  m_headIcon = new ImageView(st::kAvatar);
  m_headIcon->setContentMode(ImageView::ScaleAspectFill);
  UIImageViewCircle::showAsCircleWithBorder(m_headIcon, st::kAvatarBorder, Qt::white);
  addSubview(m_headIcon);
  // The head button takes the avatar's own frame, so its tappable area follows kAvatar.
  m_headButton = makeTouchArea(this, m_headIcon->frame());
  m_nickName =
      makeLabel(this, st::kNickName, st::kNickNameFontSize, Qt::AlignLeft | Qt::AlignVCenter);

  // The menu switch under the nickname.
  m_logImage = new ImageView(st::kSwitchIcon);
  m_logImage->setContentMode(ImageView::ScaleAspectFit);
  addSubview(m_logImage);
  m_logLabel =
      makeLabel(this, st::kSwitchLabel, st::kSwitchFontSize, Qt::AlignLeft | Qt::AlignVCenter);
  // The touch area (x 88 to 178, y 48 to 78) covers both the switch icon (92 to 110) and its label
  // (114 to 174), with a margin around them.
  m_switchButton = makeTouchArea(this, st::kSwitchTouch);

  // Coins and prizes, side by side.
  auto* line = new View(st::kDivider);
  line->setBackgroundColor(UIColorHexBinary::menuDividerColor());
  addSubview(line);
  m_pointCount = makeLabel(this, st::kPointCount, st::kCountFontSize, Qt::AlignCenter);
  makeLabel(this, st::kPointTitle, st::kCountTitleFontSize, Qt::AlignCenter)
      ->setText(QStringLiteral("摇币"));
  m_prizeCount = makeLabel(this, st::kPrizeCount, st::kCountFontSize, Qt::AlignCenter);
  makeLabel(this, st::kPrizeTitle, st::kCountTitleFontSize, Qt::AlignCenter)
      ->setText(QStringLiteral("奖品"));
  m_prizeNewCountView = new View(st::kBadge);
  m_prizeNewCountView->setBackgroundColor(UIColorHexBinary::prizeBadgeColor());
  // A corner radius of half the height turns the 20 by 20 badge into a circle.
  m_prizeNewCountView->setCornerRadius(st::kBadge.height() / 2);
  addSubview(m_prizeNewCountView);
  // The frame is in the badge's own coordinates: it starts at 0,0 and takes the badge's size, so
  // the number fills the circle.
  m_prizeNewCount = makeLabel(m_prizeNewCountView, QRectF(QPointF(0, 0), st::kBadge.size()),
                              st::kBadgeFontSize, Qt::AlignCenter);
  m_prizeNewCount->setTextColor(UIColorHexBinary::defineLightRedColor());
  // Each touch area spans a count and its title (y 98 to 142), so a tap on either part opens
  // points or the prize pool.
  m_pointsButton = makeTouchArea(this, st::kPointsTouch);
  m_prizePoolButton = makeTouchArea(this, st::kPrizePoolTouch);

  m_headButton->addAction([this](Button*) { headTouched(); });
  m_pointsButton->addAction([this](Button*) { pointsTouched(); });
  m_prizePoolButton->addAction([this](Button*) { prizePoolTouched(); });
  m_switchButton->addAction([this](Button*) { leftContentChangeTouched(); });

  // Both observers are keyed on this view, so the single removeObserver call in the destructor
  // drops them together.
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(this, kFLNotificationForUserInfoUpdate,
                     [this](const Notification&) { updateUserInfo(); });
  center.addObserver(this, kFLNotificationForNewPrizeCountChanged,
                     [this](const Notification&) { updateNewPrizeCount(); });
  // The switch starts set for type 0.
  setMenuType(0);
}

UserLoginHeadView::~UserLoginHeadView() {
  NotificationCenter::defaultCenter().removeObserver(this);
}

void UserLoginHeadView::updateUserInfo() {
  const UserInfoItem& user = UserInfoItem::sharedUser();
  // The default head image is passed as the placeholder for the portrait URL.
  m_headIcon->setImageWithURL(QUrl(user.headportrait()), Image::named("celan_defaultHead"));
  m_nickName->setText(user.nickname());
  m_pointCount->setText(orZero(user.allpoints()));
  m_prizeCount->setText(orZero(user.prizecount()));
  // Refreshing the user also redraws the badge, so this one call brings the whole header up to
  // date.
  updateNewPrizeCount();
}

void UserLoginHeadView::updateNewPrizeCount() {
  const int count = FLClient::currentClient().prizePoolTipCount();
  // A count of zero or less hides the badge and leaves its old text in place; a count of 3, for
  // example, shows the badge with "3".
  if (count < 1) {
    m_prizeNewCountView->setHidden(true);
    return;
  }
  m_prizeNewCountView->setHidden(false);
  m_prizeNewCount->setText(QString::number(count));
}

void UserLoginHeadView::setMenuType(int type) {
  // Only 0 selects the "我的" icon and label; 1 or any other value gives "菜单".
  m_logImage->setImage(Image::named(type == 0 ? "left_my_icon" : "left_menu_icon"));
  m_logLabel->setText(type == 0 ? QStringLiteral("我的") : QStringLiteral("菜单"));
}

// The delegate is a plain pointer that is not owned here; each tap passes `this`, so the receiver
// can tell which header sent it.
void UserLoginHeadView::headTouched() {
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
