/*
 * Builds the unopened room's header at a fixed 265-point height and collapses it as
 * updateWithPercentage is fed a fraction from 0 (open) to 1 (collapsed). The title's top is held
 * in a LayoutConstraint whose callback moves the label, so collapsing only changes the constant
 * while the other parts fade. The countdown label formats its seconds through countdownText. The
 * fill bar is added into its background view on demand by setProgress.
 */
#include "rooms/BoAwardNotOpenedHeader.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/MainQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountdownLabel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "rooms/BoAwardFormat.h"
#include "rooms/BoAwardProgressView.h"
#include "rooms/RoomsLog.h"

namespace {
namespace st {
constexpr double kSide = 37;
constexpr double kTitleHeight = 30;
constexpr double kCaptionTop = 58;
constexpr double kCaptionHeight = 16;
constexpr double kTimeTop = 76;
constexpr double kTimeHeight = 52;
constexpr double kPersonTop = 136;
constexpr double kPersonHeight = 20;
constexpr double kProgressTop = 162;
constexpr double kButtonTop = 208;
constexpr double kButtonHeight = 34;
constexpr double kButtonGap = 15;
constexpr double kTitleFont = 18;
constexpr double kCaptionFont = 12;
constexpr double kStartFontSize = 25;
constexpr double kPersonFont = 14;
constexpr double kButtonFont = 14;
constexpr double kButtonCorner = 17;
}  // namespace st

// Shared style for the two outlined buttons. A corner of 17 is half of the 34-point height, so the
// ends come out fully round.
Button* headerButton(const QRectF& frame, const QString& title) {
  auto* b = new Button(frame);
  b->setTitle(title);
  b->setTitleColor(Qt::white);
  b->setFont(Fonts::system(st::kButtonFont));
  b->setBorderColor(Qt::white);
  b->setBorderWidth(1);
  b->setCornerRadius(st::kButtonCorner);
  return b;
}

}  // namespace

BoAwardNotOpenedHeader::BoAwardNotOpenedHeader(double width)
    : FLTHeaderView(QRectF(0, 0, width, kHeight)) {
  setBackgroundColor(UIColorHexBinary::defineGlobalColor());
  setClipsToBounds(true);
  // The width left between the 37-point sides. For example, a width of 375 gives 301.
  const double inner = width - 2 * st::kSide;

  m_openPersonCount = new Label(QRectF(0, kTopSpaceStart, width, st::kTitleHeight));
  m_openPersonCount->setFont(Fonts::boldSystem(st::kTitleFont));
  m_openPersonCount->setTextColor(Qt::white);
  m_openPersonCount->setTextAlignment(Qt::AlignCenter);
  addSubview(m_openPersonCount);
  // The title's distance from the top: from where it starts down to 152 as
  // the header collapses, so it stays in the part left in sight.
  m_topSpace = new LayoutConstraint(
      kTopSpaceStart,
      [this](double top) {
        // Only the y changes. The label keeps whatever width it has.
        m_openPersonCount->setFrame(
            QRectF(0, top, m_openPersonCount->frame().width(), st::kTitleHeight));
      },
      this);

  m_title = new Label(QRectF(st::kSide, st::kCaptionTop, inner, st::kCaptionHeight));
  m_title->setFont(Fonts::system(st::kCaptionFont));
  m_title->setTextColor(Qt::white);
  m_title->setTextAlignment(Qt::AlignCenter);
  addSubview(m_title);

  m_openTimeBack = new ImageView(QRectF(st::kSide, st::kTimeTop, inner, st::kTimeHeight));
  m_openTimeBack->setImage(Image::named("bo_room_time_back"));
  addSubview(m_openTimeBack);

  m_openTimeCounter = new CountdownLabel(QRectF(st::kSide, st::kTimeTop, inner, st::kTimeHeight));
  m_openTimeCounter->setFont(Fonts::boldSystem(st::kStartFontSize));
  m_openTimeCounter->setTextColor(Qt::white);
  m_openTimeCounter->setTextAlignment(Qt::AlignCenter);
  m_openTimeCounter->setFormatter(&BoAwardNotOpenedHeader::countdownText);
  addSubview(m_openTimeCounter);

  m_personNow = new Label(QRectF(st::kSide, st::kPersonTop, inner, st::kPersonHeight));
  m_personNow->setFont(Fonts::system(st::kPersonFont));
  m_personNow->setTextColor(Qt::white);
  m_personNow->setTextAlignment(Qt::AlignCenter);
  addSubview(m_personNow);

  m_progressBG = new View(QRectF(st::kSide, st::kProgressTop, inner, BoAwardProgressView::kHeight));
  addSubview(m_progressBG);

  // Two buttons share the inner width with a 15-point gap. For 301 that gives (301 - 15) / 2 = 143
  // each, with the second starting at 37 + 143 + 15 = 195.
  const double buttonWidth = (inner - st::kButtonGap) / 2;
  m_awardDetail = headerButton(QRectF(st::kSide, st::kButtonTop, buttonWidth, st::kButtonHeight),
                               QStringLiteral("奖品详情"));
  addSubview(m_awardDetail);
  m_weichatInvite = headerButton(QRectF(st::kSide + buttonWidth + st::kButtonGap, st::kButtonTop,
                                        buttonWidth, st::kButtonHeight),
                                 QStringLiteral("分享到朋友圈"));
  addSubview(m_weichatInvite);
}

QString BoAwardNotOpenedHeader::countdownText(qint64 secondsLeft) {
  // A draw time already past gives a negative count, which is clamped so the label shows zeros.
  // For example, 90061 seconds splits into 1 day, 1 hour (25 % 24), 1 minute (1501 % 60) and 1
  // second.
  const qint64 s = std::max<qint64>(0, secondsLeft);
  return QString::asprintf("%02lld天 %02lld时  %02lld`   %02lld``", s / 86400, s / 3600 % 24,
                           s / 60 % 60, s % 60);
}

QString BoAwardNotOpenedHeader::personNowText(qint64 joinnum, qint64 bousernum) {
  // Clamped at zero. For example, joinnum 12 and bousernum 10 read as 0 missing rather than -2.
  const qint64 missing = joinnum < bousernum ? bousernum - joinnum : 0;
  return QStringLiteral("%1人参与/还差%2人").arg(joinnum).arg(missing);
}

void BoAwardNotOpenedHeader::setOpenTime(const QString& opentime) {
  const QDateTime now = QDateTime::currentDateTime();
  // Seconds from now to the draw time. The counter counts down from this value on its own.
  const qint64 left = BoAwardFormat::secondsUntil(opentime, now);
  qCDebug(lcRooms).noquote() << opentime;
  qCDebug(lcRooms).noquote() << QString::asprintf("ss:%f", double(left));
  m_openTimeCounter->setSecondsLeft(left);
}

void BoAwardNotOpenedHeader::setProgress(double progress) {
  // Made the first time only. Later calls just update the fill of the same view.
  if (!m_progressView) {
    m_progressView = new BoAwardProgressView(m_progressBG->bounds().width());
    m_progressBG->addSubview(m_progressView);
  }
  m_progressView->setProgress(progress);
}

void BoAwardNotOpenedHeader::updateWithPercentage(double x) {
  // For example, x = 0.5 fades the time block, the count, the detail button and the caption to
  // alpha 0.5, and puts the title at 26 + (152 - 26) * 0.5 = 89.
  const double alpha = 1 - x;
  for (View* v : {static_cast<View*>(m_openTimeBack), static_cast<View*>(m_openTimeCounter),
                  static_cast<View*>(m_personNow), static_cast<View*>(m_awardDetail),
                  static_cast<View*>(m_title)})
    v->setAlpha(alpha);
  // The bar may not exist yet if no progress has been set.
  if (m_progressView) m_progressView->setAlpha(alpha);
  m_topSpace->setConstant(kTopSpaceStart + (kTopSpaceTarget - kTopSpaceStart) * x);
}
