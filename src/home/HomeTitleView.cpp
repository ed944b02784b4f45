/*
 * Builds a 160 x 44 title bar: a full-size button sends taps to showADTypeList, and a small arrow
 * sits just right of the centred title text. The view listens for the ad-type chooser's show and
 * dismiss notifications and turns the arrow half a turn down, or back, in m_turnSeconds.
 * removeTitleTag drops the arrow, and after that those notifications change nothing.
 */
#include "home/HomeTitleView.h"

#include <QTransform>

#include "core/model/FLNotificationNames.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kWidth = 160;
constexpr double kHeight = 44;
constexpr double kArrowSize = 14;
constexpr double kArrowGap = 4;
constexpr double kTitleFont = 18;
}  // namespace st
}  // namespace

const QString HomeTitleView::kTitle = QStringLiteral("摇一摇");

HomeTitleView::HomeTitleView() : HomeTitleView(kTitle, kTurnSeconds) {}

HomeTitleView::HomeTitleView(const QString& title, double turnSeconds)
    : View(QRectF(0, 0, st::kWidth, st::kHeight)), m_turnSeconds(turnSeconds) {
  const QFont font = Fonts::boldSystem(st::kTitleFont);
  // The text is measured within the bar's own size so the arrow can follow the text rather than
  // the button's edge.
  const double textWidth = TextMetrics::size(title, font, QSizeF(st::kWidth, st::kHeight)).width();
  m_button = new Button(bounds());
  m_button->setTitle(title);
  m_button->setFont(font);
  m_button->setTitleColor(Qt::white);
  m_button->addAction([this](Button*) { selectTitleButton(); });
  addSubview(m_button);
  m_arrow = new ImageView(Image::named("home_title_arrow"));
  m_arrow->setContentMode(ImageView::ScaleAspectFit);
  // For a 60-point-wide title, x = (160 + 60) / 2 + 4 = 114 and y = (44 - 14) / 2 = 15. That is 4
  // points past the end of a centred title, and vertically centred.
  m_arrow->setFrame(QRectF((st::kWidth + textWidth) / 2 + st::kArrowGap,
                           (st::kHeight - st::kArrowSize) / 2, st::kArrowSize, st::kArrowSize));
  m_arrow->setUserInteractionEnabled(false);
  addSubview(m_arrow);

  NotificationCenter::defaultCenter().addObserver(this, kFLNotificationForHomeADTypeViewShow,
                                                  [this](const Notification&) { turn(true); });
  NotificationCenter::defaultCenter().addObserver(this, kFLNotificationForHomeADTypeViewDismiss,
                                                  [this](const Notification&) { turn(false); });
}

HomeTitleView::~HomeTitleView() {
  // Drops both observers so neither lambda runs on a destroyed view.
  NotificationCenter::defaultCenter().removeObserver(this);
}

void HomeTitleView::selectTitleButton() {
  if (showADTypeList) showADTypeList();
}

void HomeTitleView::removeTitleTag() {
  if (!m_arrow) return;
  m_arrow->removeFromSuperview();
  m_arrow->dispose();
  m_arrow = nullptr;
}

void HomeTitleView::turn(bool down) {
  if (!m_arrow) return;
  // Guards the deferred animation block in case removeTitleTag disposes of the arrow first.
  QPointer<ImageView> arrow(m_arrow);
  View::animate(m_turnSeconds, [arrow, down] {
    if (arrow) arrow->setTransform(down ? QTransform().rotate(180) : QTransform());
  });
}
