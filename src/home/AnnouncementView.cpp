/*
 * Runs the announcement bar. The constructor places a fixed icon and a continuous marquee label,
 * and makes this view the label's delegate. addAnnouncement pads each text with displayText and
 * queues it in m_list, showing it at once only when the queue was empty. Each labelFinishedScroll
 * drops the finished head and shows the next entry, so the head of m_list is the text on the
 * label. When the last entry finishes, dismiss runs the completion block.
 */
#include "home/AnnouncementView.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kIconSize = 14;
constexpr double kIconInset = 8;
constexpr double kMeasureWidth = 1000;
constexpr double kBarAlpha = 0.35;
constexpr double kFadeLength = 5;
constexpr double kTrailingBuffer = 2;
}  // namespace st
}  // namespace

AnnouncementView::AnnouncementView(const QRectF& frame) : View(frame) {
  // 255 × 0.35 = 89.25, which int() truncates to an alpha of 89.
  setBackgroundColor(QColor(0, 0, 0, int(255 * st::kBarAlpha)));
  auto* icon = new ImageView(Image::named("announcement_icon"));
  icon->setContentMode(ImageView::ScaleAspectFit);
  icon->setFrame(
      QRectF(st::kIconInset, (frame.height() - st::kIconSize) / 2, st::kIconSize, st::kIconSize));
  addSubview(icon);
  // The label starts after inset, icon and inset (8 + 14 + 8 = 30 points) and stops 8 points short
  // of the right edge.
  const double left = 2 * st::kIconInset + st::kIconSize;
  m_label =
      new FLMarqueeLabel(QRectF(left, 0, frame.width() - left - st::kIconInset, frame.height()));
  m_label->setFont(Fonts::system(kFontSize));
  m_label->setTextColor(Qt::white);
  m_label->setRate(kRate);
  m_label->setFadeLength(st::kFadeLength);
  m_label->setContinuous(true);
  m_label->setTrailingBuffer(st::kTrailingBuffer);
  m_label->delegate = this;
  addSubview(m_label);
}

QString AnnouncementView::displayText(const QString& text, const QFont& font, double width) {
  QString shown;
  // The box is 1000 points wide and two font sizes tall, so the text is measured on one line.
  const QSizeF bound(st::kMeasureWidth, font.pointSizeF() * 2);
  // A do-while always adds at least one copy. If one copy plus its spaces measures 120 in a
  // 300-point label, copies are added until the width reaches 360, which is three copies.
  do {
    shown += text + QStringLiteral("   ");
  } while (TextMetrics::size(shown, font, bound, false).width() < width);
  return shown;
}

void AnnouncementView::addAnnouncement(const QString& text) {
  // Empty texts never enter the queue.
  if (text.isEmpty()) return;
  const QString shown = displayText(text, m_label->textLabel()->font(), m_label->bounds().width());
  // A text added behind others waits for their scrolls to finish.
  if (m_list.isEmpty()) m_label->setText(shown);
  m_list << shown;
}

void AnnouncementView::dismiss() {
  if (m_complete) m_complete();
}

void AnnouncementView::labelFinishedScroll(FLMarqueeLabel*) {
  if (m_list.isEmpty()) return;
  m_list.removeFirst();
  if (m_list.isEmpty()) {
    dismiss();
    return;
  }
  m_label->setText(m_list.first());
}
