#include "home/AlertViewController.h"

#include "home/FLRultView.h"

void AlertViewController::loadView() {
  m_rult = new FLRultView;
  m_rult->show(1);
  m_rult->setFrame(QRectF(QPointF(), m_rult->frame().size()));
  setView(m_rult);
}
