/*
 * One shared Hud record, reached through hud(), holds the overlay view, its subviews and the style
 * settings. present() builds the overlay when there is none: on the first showing, or after
 * dismissing freed it. It then restyles the overlay, lays the box out around the mark and the
 * optional text, and adds it to the front window. Success and error showings schedule a dismiss on
 * the main queue. Every present cancels any pending one first, so an earlier mark's timer never
 * removes a newer showing.
 */
#include "platform/ui/ProgressHUD.h"

#include <QPainter>
#include <QPointer>

#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace {

// Draws a ring inset 4 points from the drawn rect, with a tick for Success or a cross for Error
// inside it. Any other mark leaves the ring alone.
class MarkView : public View {
 public:
  // The mark takes no touches, so they reach the overlay behind it.
  explicit MarkView(const QRectF& frame) : View(frame) { setUserInteractionEnabled(false); }
  ProgressHUD::Mark mark = ProgressHUD::Mark::None;
  QColor color = Qt::white;

 protected:
  void draw(QPainter& p, const QRectF& r) override {
    p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QRectF box = r.adjusted(4, 4, -4, -4);
    p.drawEllipse(box);
    if (mark == ProgressHUD::Mark::Success) {
      p.drawPolyline(
          QPolygonF({QPointF(box.left() + box.width() * 0.25, box.center().y()),
                     QPointF(box.left() + box.width() * 0.45, box.bottom() - box.height() * 0.3),
                     QPointF(box.right() - box.width() * 0.22, box.top() + box.height() * 0.3)}));
    } else if (mark == ProgressHUD::Mark::Error) {
      const double d = box.width() * 0.25;
      p.drawLine(box.topLeft() + QPointF(d, d), box.bottomRight() - QPointF(d, d));
      p.drawLine(box.topRight() + QPointF(-d, d), box.bottomLeft() + QPointF(d, -d));
    }
  }
};

// box, spinner, markView and label are children of the overlay. They are used only after overlay
// has been checked as non-null, or just after present rebuilt it. overlay is a QPointer, so it
// reads null once the window deletes the overlay.
struct Hud {
  QPointer<View> overlay;
  View* box = nullptr;
  ActivityIndicatorView* spinner = nullptr;
  MarkView* markView = nullptr;
  Label* label = nullptr;
  ProgressHUD::MaskType defaultMask = ProgressHUD::MaskType::None;
  QColor background = QColor(0, 0, 0, 204);
  QColor foreground = Qt::white;
  QFont font = Fonts::system(15);
  ProgressHUD::Mark mark = ProgressHUD::Mark::None;
  // 0 means no automatic dismiss is scheduled.
  MainQueue::TaskId autoDismiss = 0;
};

Hud& hud() {
  static Hud h;
  return h;
}

// The front window, or the newest window when none is at the normal level.
Window* hudWindow() {
  if (Window* front = Application::frontWindow()) return front;
  const auto windows = Application::windows();
  return windows.isEmpty() ? nullptr : windows.last();
}

void present(const QString& status, ProgressHUD::Mark mark, ProgressHUD::MaskType mask) {
  Hud& h = hud();
  Window* window = hudWindow();
  if (!window) return;
  // Drops the previous mark's timer so it cannot end this new showing.
  if (h.autoDismiss) MainQueue::main().cancel(h.autoDismiss);
  h.autoDismiss = 0;
  if (!h.overlay) {
    h.overlay = new View(window->bounds());
    h.overlay->setWindowLevel(WindowLevel::ProgressHUD);
    h.box = new View(QRectF(0, 0, 100, 100));
    h.box->setCornerRadius(14);
    h.overlay->addSubview(h.box);
    h.spinner = new ActivityIndicatorView(ActivityIndicatorView::WhiteLarge);
    h.box->addSubview(h.spinner);
    h.markView = new MarkView(QRectF(0, 0, 40, 40));
    h.box->addSubview(h.markView);
    h.label = new Label();
    h.label->setNumberOfLines(0);
    h.label->setTextAlignment(Qt::AlignHCenter);
    h.box->addSubview(h.label);
  }
  View* overlay = h.overlay;
  overlay->setFrame(window->bounds());
  // With Clear or Black the overlay takes touches itself, which blocks the views under it.
  overlay->setUserInteractionEnabled(mask != ProgressHUD::MaskType::None);
  // Without a mask every touch goes through, to a text field's own input as
  // well (which Qt hands the press to directly, not through the views).
  overlay->setAttribute(Qt::WA_TransparentForMouseEvents, mask == ProgressHUD::MaskType::None);
  overlay->setBackgroundColor(mask == ProgressHUD::MaskType::Black ? QColor(0, 0, 0, 128)
                                                                   : QColor(Qt::transparent));
  h.box->setBackgroundColor(h.background);
  h.label->setFont(h.font);
  h.label->setTextColor(h.foreground);
  h.label->setText(status);
  h.spinner->setColor(h.foreground);
  h.markView->color = h.foreground;
  h.mark = mark;

  // Lay the box out around the mark and the text.
  const QSizeF text =
      status.isEmpty() ? QSizeF(0, 0) : TextMetrics::size(status, h.font, QSizeF(200, 300));
  // The box is 12 points wider than the text on each side, and at least 100 wide.
  const double w = std::max(100.0, text.width() + 24);
  // Height is 28 above, the 40-point mark, the text plus a 10-point gap, then 28 below. Empty
  // status gives 96, which becomes 100; text 40 high gives 146.
  const double h0 = 28 + 40 + (status.isEmpty() ? 0 : text.height() + 10) + 28;
  const double hh = std::max(100.0, h0);
  h.box->setFrame(
      QRectF((overlay->bounds().width() - w) / 2, (overlay->bounds().height() - hh) / 2, w, hh));
  // Without text the mark is centred vertically: (100 - 40) / 2 = 30. With text it starts 24 from
  // the top.
  const double top = status.isEmpty() ? (hh - 40) / 2 : 24;
  const QPointF markCentre(w / 2, top + 20);
  h.spinner->setCenter(markCentre);
  h.markView->setCenter(markCentre);
  // The label starts 8 points under the 40-point mark, at top + 48.
  h.label->setFrame(QRectF(12, top + 48, w - 24, text.height()));
  h.label->setHidden(status.isEmpty());
  // A spinner showing hides the mark view. Any other mark stops the spinner and redraws the mark.
  if (mark == ProgressHUD::Mark::Spinner) {
    h.spinner->startAnimating();
    h.markView->setHidden(true);
  } else {
    h.spinner->stopAnimating();
    h.markView->mark = mark;
    h.markView->setHidden(false);
    h.markView->update();
  }
  window->addSubview(overlay);
  // Its window owns it: dismissing frees it and the next showing builds anew.
  overlay->setDeletesWhenRemoved(true);
  overlay->setAlpha(1);
}

}  // namespace

namespace ProgressHUD {

void show() {
  present(QString(), Mark::Spinner, hud().defaultMask);
}

void showWithStatus(const QString& status) {
  present(status, Mark::Spinner, hud().defaultMask);
}

void showWithMaskType(MaskType mask) {
  present(QString(), Mark::Spinner, mask);
}

// 0.06 s per character plus 0.5, kept within 1.5 .. 5. For example, 20 characters give 1.7 s, 10
// give 1.1 and so 1.5, and 100 give 6.5 and so 5.
double displayDuration(const QString& status) {
  return std::clamp(status.size() * 0.06 + 0.5, 1.5, 5.0);
}

static void showMark(const QString& status, Mark mark, double seconds) {
  present(status, mark, hud().defaultMask);
  // A zero or negative duration falls back to one based on the text's length.
  if (seconds <= 0) seconds = displayDuration(status);
  hud().autoDismiss = MainQueue::main().postAfter(seconds, [] {
    // The id is cleared before dismiss, so dismiss does not try to cancel the task that is
    // running.
    hud().autoDismiss = 0;
    dismiss();
  });
}

void showSuccessWithStatus(const QString& status, double seconds) {
  showMark(status, Mark::Success, seconds);
}

void showErrorWithStatus(const QString& status, double seconds) {
  showMark(status, Mark::Error, seconds);
}

void dismiss() {
  Hud& h = hud();
  if (h.autoDismiss) MainQueue::main().cancel(h.autoDismiss);
  h.autoDismiss = 0;
  // The mark resets even when no overlay exists.
  h.mark = Mark::None;
  if (!h.overlay) return;
  // The notification is posted only when the overlay was actually on a window.
  const bool wasShown = h.overlay->superview() != nullptr;
  h.spinner->stopAnimating();
  h.overlay->removeFromSuperview();
  if (wasShown) NotificationCenter::defaultCenter().post(kDidDisappearNotification);
}

bool isVisible() {
  return hud().overlay && hud().overlay->superview();
}

void setDefaultMaskType(MaskType mask) {
  hud().defaultMask = mask;
}
void setBackgroundColor(const QColor& color) {
  hud().background = color;
}
void setForegroundColor(const QColor& color) {
  hud().foreground = color;
}
void setFont(const QFont& font) {
  hud().font = font;
}

View* hudView() {
  // Tests see no view, status or mark while the HUD is not on a window.
  return isVisible() ? hud().overlay.data() : nullptr;
}

QString status() {
  return isVisible() ? hud().label->text() : QString();
}

Mark mark() {
  return isVisible() ? hud().mark : Mark::None;
}

}  // namespace ProgressHUD
