// The prize detail's action bar: the one that fits the prize's state.
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "prizes/PrizeADPayBottomView.h"
#include "prizes/PrizeDetailsViewController.h"
#include "prizes/PrizeExchangedBottomView.h"
#include "prizes/PrizeNotExchangedBottomView.h"
#include "prizes/PrizeNotPayBottomView.h"
#include "prizes/PrizeUserDealBottomView.h"

// Statuses 0 and 1 share the buy bar. Statuses 2 and 3 share the unpaid bar, and 3 retitles its
// pay button. Statuses 4, 5 and 6 each have their own bar. Any other status adds no bar and leaves
// m_bar untouched.
void PrizeDetailsViewController::addBottomBar() {
  const QRectF frame = m_buttomView->bounds();
  switch (m_statusType) {
    case 0:
    case 1:
      m_bar = new PrizeADPayBottomView(frame);
      break;
    case 2:
    case 3: {
      auto* bar = new PrizeNotPayBottomView(frame);
      if (m_statusType == 3) bar->payBtn()->setTitle(QStringLiteral("马上使用"));
      m_bar = bar;
      break;
    }
    case 4:
      m_bar = new PrizeNotExchangedBottomView(frame);
      break;
    case 5:
      m_bar = new PrizeExchangedBottomView(frame);
      break;
    case 6:
      m_bar = new PrizeUserDealBottomView(frame);
      break;
    default:
      return;
  }
  m_bar->setDelegate(this);
  m_bar->observe(this);
  m_buttomView->addSubview(m_bar);
  // Only status 1 needs other users' offers. Their cheapest one is posted so the bar can show it.
  if (m_statusType == 1) fetchSellInfoList();
}

void PrizeDetailsViewController::replaceBottomBar() {
  // The old bar stops observing and is disposed before the new one is built, so two bars never sit
  // in m_buttomView at once.
  if (m_bar) {
    NotificationCenter::defaultCenter().removeObserver(m_bar);
    m_bar->dispose();
    m_bar = nullptr;
  }
  addBottomBar();
}
