/*
 * Builds the recommend screen: an intro line over a three-column grid of seven share buttons, one
 * for each entry of kTargets. Each button and each named method route to share() with a fixed
 * platform key. share() sends content() with the download address as the link, then shows a timed
 * success or failure message. m_buttons keeps the key of each button for lookup through
 * buttonFor().
 */
#include "community/RecommendViewController.h"

#include <QPointer>

#include "core/net/KitSettings.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "sharing/AboutShare.h"

namespace {
namespace st {
constexpr double kTop = 24;
constexpr double kIntroHeight = 60;
constexpr int kColumns = 3;
constexpr double kCellHeight = 100;
constexpr double kIcon = 56;
constexpr double kTitleHeight = 22;
constexpr double kTitleFont = 13;
constexpr double kSide = 10;
}  // namespace st

struct Target {
  const char* key;
  const char* title;
  const char* image;
};

// The array's order sets each button's place in the grid, filled row by row from the left.
constexpr Target kTargets[] = {
    {SharePlatformKeys::kWeiChatTimeLine, "微信朋友圈", "share_wechat_timeline"},
    {SharePlatformKeys::kWeiChatFriend, "微信好友", "share_wechat_friend"},
    {SharePlatformKeys::kSinaWeibo, "新浪微博", "share_sina"},
    {SharePlatformKeys::kQzone, "QQ空间", "share_qzone"},
    {SharePlatformKeys::kQweibo, "腾讯微博", "share_qweibo"},
    {SharePlatformKeys::kYixin, "易信好友", "share_yixin"},
    {SharePlatformKeys::kMessage, "短信", "share_sms"},
};
}  // namespace

QString RecommendViewController::content() {
  return kContentPrefix + KitSettings::shared().downloadURL;
}

void RecommendViewController::viewDidLoad() {
  setTitle(QStringLiteral("推荐给好友"));
  setNavigationBarShouldUpdateWithGlobalColor(true);
  setViewShouldUpdateWithGlobalColor(true);
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
  const double width = view()->bounds().width();

  auto* intro = new Label(QRectF(st::kSide, st::kTop, width - 2 * st::kSide, st::kIntroHeight));
  intro->setText(QStringLiteral("把蕨光灯推荐给好友，一起摇大奖"));
  intro->setFont(Fonts::system(16));
  intro->setTextColor(Qt::white);
  intro->setTextAlignment(Qt::AlignCenter);
  view()->addSubview(intro);

  // With w = 320, each cell is (320 − 20) / 3 = 100 wide. The fifth target (index 4) lands in
  // column 1 and row 1, at x 10 + 100 = 110 and y 24 + 60 + 10 + 100 = 194. The seven targets fill
  // two full rows and one cell of a third row.
  const double cellWidth = (width - 2 * st::kSide) / st::kColumns;
  const double top = st::kTop + st::kIntroHeight + st::kSide;
  int index = 0;
  for (const Target& target : kTargets) {
    const QRectF frame(st::kSide + (index % st::kColumns) * cellWidth,
                       top + (index / st::kColumns) * st::kCellHeight, cellWidth, st::kCellHeight);
    auto* button = new Button(frame);
    // The icon is centred in its cell, at x (100 − 56) / 2 = 22 for a 100-wide cell. The title
    // sits 4 points below it, at y 68.
    auto* icon = new ImageView(QRectF((cellWidth - st::kIcon) / 2, 8, st::kIcon, st::kIcon));
    icon->setImage(Image::named(QString::fromLatin1(target.image)));
    // The icon and the title take no touches, so a tap anywhere in the cell reaches the button
    // under them.
    icon->setUserInteractionEnabled(false);
    button->addSubview(icon);
    auto* label = new Label(QRectF(0, 8 + st::kIcon + 4, cellWidth, st::kTitleHeight));
    label->setText(QString::fromUtf8(target.title));
    label->setFont(Fonts::system(st::kTitleFont));
    label->setTextColor(Qt::white);
    label->setTextAlignment(Qt::AlignCenter);
    label->setUserInteractionEnabled(false);
    button->addSubview(label);
    const QString key = QString::fromLatin1(target.key);
    button->addAction([this, key](Button*) { share(key); });
    view()->addSubview(button);
    m_buttons << qMakePair(key, button);
    ++index;
  }
}

Button* RecommendViewController::buttonFor(const SharePlatformKey& key) const {
  // The search is linear over seven entries. A key with no button returns nullptr.
  for (const auto& [k, button] : m_buttons)
    if (k == key) return button;
  return nullptr;
}

// Each of these methods shares to the same fixed key as one of the grid buttons, with the same
// text and link.
void RecommendViewController::weixinFriend() {
  share(SharePlatformKeys::kWeiChatTimeLine);
}
void RecommendViewController::weixinHaoyou() {
  share(SharePlatformKeys::kWeiChatFriend);
}
void RecommendViewController::sinaWeibo() {
  share(SharePlatformKeys::kSinaWeibo);
}
void RecommendViewController::Qzone() {
  share(SharePlatformKeys::kQzone);
}
void RecommendViewController::tenxunweibo() {
  share(SharePlatformKeys::kQweibo);
}
void RecommendViewController::yixinhaoyou() {
  share(SharePlatformKeys::kYixin);
}
void RecommendViewController::duanxin() {
  share(SharePlatformKeys::kMessage);
}

void RecommendViewController::share(const SharePlatformKey& key) {
  // The download address goes both into the text, through content(), and separately as the share's
  // link. No image is attached.
  const QString address = KitSettings::shared().downloadURL;
  QPointer<RecommendViewController> self(this);
  // The guard keeps the result message from being shown once this screen is gone.
  AboutShare::shareToPlat({key}, content(), QImage(), kTitle, address, this, [self](bool ok) {
    if (!self) return;
    FLAlertView::autoRemoveAlert(
        QString(), ok ? QStringLiteral("分享成功!") : QStringLiteral("分享失败!"), kMessageDelay);
  });
}
