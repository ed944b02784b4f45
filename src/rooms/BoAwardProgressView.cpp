/*
 * Draws a room's fill bar from three stacked parts: a stretched track image, a painted fill over
 * it, and a percentage label that a layout constraint keeps centred at the fill's end. setProgress
 * is the one entry point. It clamps the value, gives the same width to the constraint and to the
 * fill, then asks the fill to repaint. fillRatio turns a room's counts into that value.
 */
#include "rooms/BoAwardProgressView.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace {
namespace st {
constexpr double kLineTop = 20;
constexpr double kLineHeight = 5;
constexpr double kLabelWidth = 40;
constexpr double kLabelHeight = 16;
constexpr double kSideMargin = 20;
constexpr double kStrokeOpacity = 0.6;
constexpr double kLabelFont = 12;
}  // namespace st
}  // namespace

// The green fill over the track: the round-capped line and the gradient
// clipped to it, drawn afresh on every change.
class BoAwardProgressView::Fill : public View {
 public:
  using View::View;
  // Set by setProgress before each repaint; 0 or less draws nothing.
  double fillWidth = 0;

 protected:
  void draw(QPainter& p, const QRectF&) override {
    if (fillWidth <= 0) return;
    p.setRenderHint(QPainter::Antialiasing);
    const double half = st::kLineHeight / 2;
    // The fill's frame starts half a line height left of the track. This shift puts the line's
    // start on the track's start and its round cap in the spare half.
    p.translate(half, 0);
    QPainterPath line;
    line.moveTo(0, half);
    line.lineTo(fillWidth, half);
    QPen pen(UIColorHexBinary::roomFillColor(), st::kLineHeight, Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin);
    p.save();
    p.setOpacity(st::kStrokeOpacity);
    p.setPen(pen);
    p.drawPath(line);
    p.restore();
    // The gradient is laid over the same line: clipped to its rounded shape.
    const QRectF band(-half, 0, fillWidth + st::kLineHeight, st::kLineHeight);
    QPainterPath clip;
    clip.addRoundedRect(band, half, half);
    QLinearGradient gradient(band.topLeft(), band.topRight());
    gradient.setColorAt(0, UIColorHexBinary::roomFillLightColor());
    gradient.setColorAt(1, UIColorHexBinary::roomFillColor());
    p.setClipPath(clip);
    p.fillRect(band, gradient);
  }
};

BoAwardProgressView::BoAwardProgressView(double width) : View(QRectF(0, 0, width, kHeight)) {
  const double lineWidth = width - 2 * st::kSideMargin;
  m_line = new ImageView(QRectF(st::kSideMargin, st::kLineTop, lineWidth, st::kLineHeight));
  m_line->setImage(Image::named("bo_progress_track"));
  m_line->setClipsToBounds(false);
  addSubview(m_line);

  // Beside the track, not inside it: the round caps reach past its ends.
  m_fill = new Fill(QRectF(st::kSideMargin - st::kLineHeight / 2, st::kLineTop,
                           lineWidth + st::kLineHeight, st::kLineHeight));
  m_fill->setUserInteractionEnabled(false);
  addSubview(m_fill);

  m_label = new Label(QRectF(0, 0, st::kLabelWidth, st::kLabelHeight));
  m_label->setFont(Fonts::system(st::kLabelFont));
  m_label->setTextColor(Qt::white);
  m_label->setTextAlignment(Qt::AlignCenter);
  addSubview(m_label);

  // The fill's width: moves the percentage with the end of the fill.
  m_width = new LayoutConstraint(
      0,
      [this](double w) {
        // Centre y is 20 - 8 - 2 = 10, so the 16-point label spans 2..18, two points above the
        // track. Its x follows the fill's end: 20 + 195 = 215 at 75% of a 260-point track.
        m_label->setCenter(QPointF(st::kSideMargin + w, st::kLineTop - st::kLabelHeight / 2 - 2));
      },
      this);
  // Needs the label, fill, track and constraint made above; it shows "0" with no fill.
  setProgress(0);
}

double BoAwardProgressView::fillRatio(qint64 joinnum, qint64 bousernum) {
  // A size of zero or less returns 0 instead of dividing; 3 of 4 gives 0.75, and 5 of 4 is held at
  // 1.
  if (bousernum <= 0) return 0;
  return std::clamp(double(joinnum) / double(bousernum), 0.0, 1.0);
}

void BoAwardProgressView::setProgress(double p) {
  if (std::isnan(p)) p = 0;
  m_progress = std::clamp(p, 0.0, 1.0);
  // Truncates, so 0.999 shows "99" and only a full bar shows "100".
  m_label->setText(QString::asprintf("%d", int(m_progress * 100)));
  m_width->setConstant(fillWidth());
  m_fill->fillWidth = fillWidth();
  m_fill->setNeedsDisplay();
}

double BoAwardProgressView::fillWidth() const {
  // The track is the view's width less 20 points on each side, so a 300-wide view at 0.75 gives
  // 260 x 0.75 = 195.
  return m_line->bounds().width() * m_progress;
}
