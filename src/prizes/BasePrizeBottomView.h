#pragma once

#include <QPointer>

#include "api/PrizeRecords.h"
#include "platform/ui/View.h"
#include "prizes/BasePrizeBottomViewDelegate.h"

class Button;
class Label;

// An action bar of the prize detail screen. It holds no prize record: it
// shows the prize its screen posts (kNotificationPrizeInfoUpdate, and
// kNotificationUserSellPrizeInfoUpdate with the cheapest offer for the pay
// bar), and reports every button to its delegate. A bar listens only to the
// screen set with observe(), so a detail screen left under another keeps its
// own prize.
class BasePrizeBottomView : public View {
  Q_OBJECT
 public:
  static constexpr double kHeight = 60;

  explicit BasePrizeBottomView(const QRectF& frame);

  // The delegate is held weakly (a QObject that implements the events).
  void setDelegate(QObject* delegate) { m_delegate = delegate; }
  QObject* delegate() const { return m_delegate; }

  // Starts observing the prize updates that `screen` posts.
  void observe(const QObject* screen);
  // Shows the prize's detail.
  virtual void updateADInfo(const PrizeDetailItem&) {}

 protected:
  using Event = void (BasePrizeBottomViewDelegate::*)(BasePrizeBottomView*);
  // Sends the event when a delegate is set and implements the interface.
  void send(Event event);
  virtual bool observesPrizeInfo() const { return true; }
  virtual void updateUserSellPrizeInfo(const AccountItem&) {}
  virtual bool observesSellInfo() const { return false; }

  Button* addButton(const QRectF& frame, const QString& title, Event event, bool plain = false);
  Label* addLabel(const QRectF& frame, double fontSize);

 private:
  QPointer<QObject> m_delegate;
};
