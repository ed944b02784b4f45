/*
 * Builds the share sheet. The constructor places a white panel at the screen's foot holding a
 * hidden tip line, six target buttons in a three-column grid and a cancel button, and puts a tap
 * recognizer on the full-screen backdrop. Adding the sheet to a parent reaches event, which calls
 * appear: the panel slides up and the backdrop darkens. choose reports the key, slides the panel
 * back down and removes the sheet. m_chosen and m_gestureEffective keep outside taps off until the
 * show animation ends, and stop any second answer.
 */
#include "community/UserShareView.h"

#include <QEvent>

#include "community/CommunityLog.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/SocialKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {
namespace st {
constexpr double kSideMargin = 10;
constexpr double kCorner = 5;
constexpr double kHiddenBelow = 5;  // the panel's foot stays under the screen's edge
constexpr double kTipHeight = 34;
constexpr double kTopPadding = 12;
constexpr int kColumns = 3;
constexpr double kCellHeight = 84;
constexpr double kIcon = 50;
constexpr double kTitleHeight = 20;
constexpr double kTitleFont = 12;
constexpr double kCloseHeight = 44;
constexpr double kCloseFont = 16;
}  // namespace st
}  // namespace

UserShareView::UserShareView() : View(Screen::bounds()) {
  setBackgroundColor(Qt::transparent);
  const double width = Screen::width() - 2 * st::kSideMargin;
  // Two rows, because six targets fill three columns twice.
  const double rows = 2;
  // Height = 34 + 12 + 2 × 84 + 44 + 5 = 263.
  const double height = st::kTipHeight + st::kTopPadding + rows * st::kCellHeight +
                        st::kCloseHeight + st::kHiddenBelow;
  // On a 568-high screen the panel's top is at 568 - 263 + 5 = 310, so its bottom at 573 sits 5
  // below the screen's edge.
  m_panelFrame =
      QRectF(st::kSideMargin, Screen::bounds().height() - height + st::kHiddenBelow, width, height);
  m_panel = new View(m_panelFrame);
  m_panel->setBackgroundColor(Qt::white);
  m_panel->setCornerRadius(st::kCorner);
  m_panel->setMasksToBounds(true);
  addSubview(m_panel);

  m_sendLabel = new Label(QRectF(0, 0, width, st::kTipHeight));
  m_sendLabel->setText(QStringLiteral("分享给好友，再得一次摇奖机会"));
  m_sendLabel->setFont(Fonts::system(14));
  m_sendLabel->setTextAlignment(Qt::AlignCenter);
  m_sendLabel->setTextColor(UIColorHexBinary::defineRedColor());
  // The tip's row at the top is reserved even while the tip is hidden, until ShowTheSendTip shows
  // it.
  m_sendLabel->setHidden(true);
  m_panel->addSubview(m_sendLabel);

  addTarget(SharePlatformKeys::kWeiChatTimeLine, QStringLiteral("朋友圈"),
            QStringLiteral("share_wechat_timeline"), 0);
  addTarget(SharePlatformKeys::kWeiChatFriend, QStringLiteral("微信好友"),
            QStringLiteral("share_wechat_friend"), 1);
  addTarget(SharePlatformKeys::kYixin, QStringLiteral("易信"), QStringLiteral("share_yixin"), 2);
  addTarget(SharePlatformKeys::kSinaWeibo, QStringLiteral("新浪微博"), QStringLiteral("share_sina"),
            3);
  addTarget(SharePlatformKeys::kQzone, QStringLiteral("QQ空间"), QStringLiteral("share_qzone"), 4);
  addTarget(SharePlatformKeys::kQweibo, QStringLiteral("腾讯微博"), QStringLiteral("share_qweibo"),
            5);

  // At height 263 the close button's top is at 263 - 5 - 44 = 214, so its bottom meets the panel's
  // visible edge.
  m_close =
      new Button(QRectF(0, height - st::kHiddenBelow - st::kCloseHeight, width, st::kCloseHeight));
  m_close->setTitle(QStringLiteral("取消"));
  m_close->setFont(Fonts::system(st::kCloseFont));
  m_close->setTitleColor(UIColorHexBinary::darkTextGrayColor());
  m_close->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  m_close->addAction([this](Button*) { closeButton(); });
  m_panel->addSubview(m_close);

  // Taps count only after the show animation and before a choice, and only outside the panel,
  // where they act like cancel.
  addGestureRecognizer(new TapGestureRecognizer([this](GestureRecognizer* tap) {
    if (!m_gestureEffective) return;
    if (!m_panel->frame().contains(tap->locationInView(this))) choose(QString());
  }));
}

void UserShareView::addTarget(const QString& key, const QString& title, const QString& image,
                              int index) {
  // On a 320-wide screen the panel is 300 wide and each cell 100. Index 4 lands in column 1 of row
  // 1, at x = 100 and y = 34 + 12 + 84 = 130.
  const double cellWidth = m_panelFrame.width() / st::kColumns;
  const double x = (index % st::kColumns) * cellWidth;
  const double y = st::kTipHeight + st::kTopPadding + (index / st::kColumns) * st::kCellHeight;
  auto* button = new Button(QRectF(x, y, cellWidth, st::kCellHeight));
  auto* icon = new ImageView(QRectF((cellWidth - st::kIcon) / 2, 0, st::kIcon, st::kIcon));
  icon->setImage(Image::named(image));
  // The icon and label ignore touches, so presses reach the button underneath.
  icon->setUserInteractionEnabled(false);
  button->addSubview(icon);
  auto* label = new Label(QRectF(0, st::kIcon + 6, cellWidth, st::kTitleHeight));
  label->setText(title);
  label->setFont(Fonts::system(st::kTitleFont));
  label->setTextAlignment(Qt::AlignCenter);
  label->setTextColor(UIColorHexBinary::darkTextGrayColor());
  label->setUserInteractionEnabled(false);
  button->addSubview(label);
  m_panel->addSubview(button);
  m_buttons << qMakePair(key, button);
  // The key is matched against each constant; any key that matches none falls through to
  // tencendWeibo.
  button->addAction([this, key](Button*) {
    if (key == QLatin1String(SharePlatformKeys::kWeiChatTimeLine)) return weiChatFriendCircle();
    if (key == QLatin1String(SharePlatformKeys::kWeiChatFriend)) return weiChatFriends();
    if (key == QLatin1String(SharePlatformKeys::kYixin)) return yixin();
    if (key == QLatin1String(SharePlatformKeys::kSinaWeibo)) return sinaWeibo();
    if (key == QLatin1String(SharePlatformKeys::kQzone)) return QZone();
    tencendWeibo();
  });
}

UserShareView* UserShareView::getUserShareView(CallBack block) {
  auto* sheet = new UserShareView;
  sheet->m_callBack = std::move(block);
  return sheet;
}

UserShareView* UserShareView::ShowUserShare(CallBack block) {
  UserShareView* sheet = getUserShareView(std::move(block));
  if (!Application::addViewToFront(sheet)) return nullptr;  // no window: freed
  return sheet;
}

void UserShareView::ShowTheSendTip() {
  m_sendLabel->setHidden(false);
  m_panel->setNeedsLayout();
}

Button* UserShareView::buttonFor(const QString& key) const {
  // Only a null text means the close button. An empty but non-null key is searched among the
  // targets and finds none.
  if (key.isNull()) return m_close;
  for (const auto& [k, button] : m_buttons)
    if (k == key) return button;
  return nullptr;
}

bool UserShareView::event(QEvent* e) {
  const bool handled = View::event(e);
  // ParentChange arrives when the sheet is added to a parent. m_appeared keeps a later reparenting
  // from replaying the show.
  if (e->type() == QEvent::ParentChange && parentWidget() && !m_appeared) appear();
  return handled;
}

void UserShareView::appear() {
  m_appeared = true;
  // The slide distance is the panel height minus its hidden foot: 263 - 5 = 258.
  m_movedFrameHeight = m_panel->frame().height() - st::kHiddenBelow;
  // The panel starts shifted down by 258: from 310 to 568, so its top lies on the screen's bottom
  // edge.
  m_panel->setFrame(m_panelFrame.translated(0, m_movedFrameHeight));
  QPointer<UserShareView> self(this);
  View::animate(
      kAnimation,
      [this] {
        setBackgroundColor(QColor(0, 0, 0, int(255 * kBackdropAlpha)));
        m_panel->setFrame(m_panelFrame);
      },
      [self](bool) {
        // Taps are enabled only if nothing was chosen during the slide, for example cancel pressed
        // mid-animation.
        if (self && !self->m_chosen) self->m_gestureEffective = true;
      });
}

void UserShareView::choose(const QString& key) {
  // Taps are turned off first, even on a repeated call.
  m_gestureEffective = false;
  // One answer per showing: a press while the sheet slides away would share
  // (and claim the reward) twice.
  if (m_chosen) return;
  m_chosen = true;
  // The block runs before the hide animation starts.
  if (m_callBack) m_callBack(key);
  QPointer<UserShareView> self(this);
  View::animate(
      kAnimation,
      [this] {
        m_panel->setFrame(m_panelFrame.translated(0, m_movedFrameHeight));
        setBackgroundColor(Qt::transparent);
      },
      [self](bool) {
        // The sheet removes itself once the slide is over, unless it was destroyed meanwhile.
        if (self) self->removeFromSuperview();
      });
}

void UserShareView::weiChatFriendCircle() {
  choose(SharePlatformKeys::kWeiChatTimeLine);
}

void UserShareView::weiChatFriends() {
  choose(SharePlatformKeys::kWeiChatFriend);
}

void UserShareView::yixin() {
  choose(SharePlatformKeys::kYixin);
}

void UserShareView::sinaWeibo() {
  choose(SharePlatformKeys::kSinaWeibo);
}

void UserShareView::QZone() {
  const SocialKit& kit = SocialKit::shared();
  // Without either app, choose is not called: the alert shows, and the sheet stays open with taps
  // still live.
  if (kit.isQQInstalled() || kit.isQZoneInstalled()) return choose(SharePlatformKeys::kQzone);
  FLAlertView::showAlertTitle(QStringLiteral("温馨提示"), kNoQQText, {QStringLiteral("确定")});
}

void UserShareView::tencendWeibo() {
  choose(SharePlatformKeys::kQweibo);
}

void UserShareView::closeButton() {
  choose(QString());
}
