/*
 * Shows the rules panel in a full-screen view on the front window. Any tap closes it with a
 * downward slide and a fade, after which the view leaves its superview.
 */
#include "home/FLRultShowView.h"

#include "home/FLRultView.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

FLRultShowView::FLRultShowView() : View(Screen::bounds()) {
  m_rult = new FLRultView;
  addSubview(m_rult);
  addGestureRecognizer(new TapGestureRecognizer([this](GestureRecognizer*) { close(); }));
}

bool FLRultShowView::show(int kind) {
  m_rult->show(kind);
  return Application::addViewToFront(this);
}

void FLRultShowView::close() {
  // Further taps during the 0.5 s close start no second animation.
  if (m_closing) return;
  m_closing = true;
  View::animate(
      kCloseSeconds,
      [this] {
        setCenter(center() + QPointF(0, Screen::height()));
        setAlpha(0);
      },
      [this](bool) { removeFromSuperview(); });
}
