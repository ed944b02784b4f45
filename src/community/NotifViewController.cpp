/*
 * Builds and drives the single announcement card. loadView lays out a white rounded card under a
 * red title bar. It reads the announcement text from user defaults under "detail", then places a
 * close button in the top-right corner and a "更多>>" button in the bottom-right. The close button
 * dismisses the card with a fade. The more button opens a detailNotifViewController that carries
 * the same stored text and is parented to this card. The text is read only in loadView, so the
 * label and the detail pop-up keep the value from the time the view was built.
 */
#include "community/NotifViewController.h"

#include "community/CommunityLog.h"
#include "community/detailNotifViewController.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {
namespace st {
constexpr double kSideInset = 40;  // the card is the screen's width less this
constexpr double kHeight = 220;
constexpr double kRadius = 10;
constexpr double kBarHeight = 45;
constexpr double kCloseSize = 80;
constexpr double kTextInset = 5;
constexpr double kTextFont = 13;
constexpr double kTitleFont = 17;
constexpr double kMoreWidth = 80;
constexpr double kMoreHeight = 30;
constexpr double kMoreFont = 15;
}  // namespace st
}  // namespace

const QString NotifViewController::kTitle = QStringLiteral("公告");
const QString NotifViewController::kMoreText = QStringLiteral("更多>>");

NotifViewController& NotifViewController::sharedManager() {
  // One card for the run, reachable until the process ends.
  static NotifViewController* card = new NotifViewController;
  return *card;
}

void NotifViewController::loadView() {
  // The card is 40 narrower than the screen: on a 375-wide screen it is 335 wide, placed at x 10,
  // y 60.
  const double w = Screen::width() - st::kSideInset;
  auto* root = new View(QRectF(10, 60, w, st::kHeight));
  root->setBackgroundColor(Qt::white);
  root->setCornerRadius(st::kRadius);
  // Clipping makes the corner radius round the bar and the other subviews too.
  root->setClipsToBounds(true);

  // The bar's lower corners are hidden under a square strip of the same red.
  auto* bar = new View(QRectF(0, 0, w, st::kBarHeight));
  bar->setBackgroundColor(UIColorHexBinary::defineRedColor());
  root->addSubview(bar);
  auto* title = new Label(bar->bounds());
  title->setText(kTitle);
  title->setTextAlignment(Qt::AlignCenter);
  title->setFont(Fonts::system(st::kTitleFont));
  title->setTextColor(Qt::white);
  bar->addSubview(title);

  m_textStr = UserDefaults::standard().string(QStringLiteral("detail"));
  m_text = new Label;
  m_text->setNumberOfLines(0);
  m_text->setFont(Fonts::system(st::kTextFont));
  m_text->setText(m_textStr);
  const double textWidth = w - 2 * st::kTextInset;
  // room is the height left between the bar and the more button: 220 − 45 − 2×5 − 30 = 135.
  const double room = st::kHeight - st::kBarHeight - 2 * st::kTextInset - st::kMoreHeight;
  // The label is measured with four times that height, and the frame is then capped at room. A
  // long text therefore never gets a frame taller than 135 and stays above the more button. On a
  // 335-wide card the text is 325 wide.
  const QSizeF need = m_text->sizeThatFits(QSizeF(textWidth, room * 4));
  m_text->setFrame(QRectF(st::kTextInset, st::kBarHeight + st::kTextInset, textWidth,
                          std::min(need.height(), room)));
  root->addSubview(m_text);

  // The hit area is 80 by 80 in the top-right corner, so it reaches below the 45-high bar.
  m_close = new Button(QRectF(w - st::kCloseSize, 0, st::kCloseSize, st::kCloseSize));
  m_close->setImage(Image::named("dialog_guanbi"));
  m_close->addAction([this](Button*) { butClick(); });
  root->addSubview(m_close);

  // On a 335-wide card the button spans x 255–335 and y 185–215, which is 5 above the card's
  // bottom.
  m_more = new Button(QRectF(w - st::kMoreWidth, st::kHeight - st::kTextInset - st::kMoreHeight,
                             st::kMoreWidth, st::kMoreHeight));
  m_more->setTitle(kMoreText);
  m_more->setFont(Fonts::system(st::kMoreFont));
  m_more->setTitleColor(UIColorHexBinary::defineRedColor());
  m_more->addAction([this](Button*) { moustButClick(); });
  root->addSubview(m_more);
  setView(root);
}

void NotifViewController::butClick() {
  // This only dismisses the card; the card object itself lives on in sharedManager.
  dismissPopupViewController(PopupTransition::Fade);
}

void NotifViewController::moustButClick() {
  qCDebug(lcCommunity) << "点击更多了";
  auto* detail = new detailNotifViewController;
  // The detail pop-up gets the text as it was read in loadView.
  detail->setStringText(m_textStr);
  // Over the card, which stays: the presenter holds one pop-up per screen.
  detail->setParent(this);
  detail->showOnFront();
}
