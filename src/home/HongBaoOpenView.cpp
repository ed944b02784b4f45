/*
 * Shows a full-screen dimmed layer holding one opening envelope. show puts the view on the front
 * window, fades it in and moves the envelope from kStartOrigin to the centre, then starts the
 * opening. A tap anywhere runs doDismissWithAnim, which fades the view out and removes it.
 * m_dismissing makes the dismissal happen once and stops an opening that would come after it.
 */
#include "home/HongBaoOpenView.h"

#include <QPointer>

#include "home/HongBaoOpenItem.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

HongBaoOpenView::HongBaoOpenView() : View(Screen::bounds()) {
  setBackgroundColor(QColor(0, 0, 0, 128));
  addGestureRecognizer(new TapGestureRecognizer([this](GestureRecognizer*) { tapAction(); }));
  m_openItem = new HongBaoOpenItem;
  m_openItem->setFrame(QRectF(kStartOrigin, m_openItem->frame().size()));
  addSubview(m_openItem);
}

void HongBaoOpenView::setHongBaoType(int type) {
  m_openItem->setHongBaoType(type);
}

void HongBaoOpenView::setPrize(const QString& text) {
  m_openItem->setPrizeInfo(text);
}

bool HongBaoOpenView::show() {
  // A view that is already attached skips adding itself; with no window to add to, nothing is
  // shown.
  if (!superview() && !Application::addViewToFront(this)) return false;
  setHidden(false);
  setAlpha(0);
  const QSizeF item = m_openItem->frame().size();
  // On a 375 x 667 screen, the 240 x 300 item lands at (67.5, 183.5).
  const QRectF middle(
      QPointF((bounds().width() - item.width()) / 2, (bounds().height() - item.height()) / 2),
      item);
  QPointer<HongBaoOpenView> self(this);
  View::animate(
      kShowSeconds,
      [this, middle] {
        setAlpha(1);
        m_openItem->setFrame(middle);
      },
      [self](bool) {
        if (self && !self->m_dismissing) self->m_openItem->startOpen();
      });
  return true;
}

void HongBaoOpenView::tapAction() {
  doDismissWithAnim();
}

void HongBaoOpenView::doDismissWithAnim() {
  if (m_dismissing) return;
  m_dismissing = true;
  QPointer<HongBaoOpenView> self(this);
  View::animate(
      kDismissSeconds, [this] { setAlpha(0); },
      [self](bool) {
        if (self) self->dismissnow();
      });
}

void HongBaoOpenView::dismissnow() {
  setHidden(true);
  setAlpha(0);
  removeFromSuperview();
}
