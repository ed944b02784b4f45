/*
 * Shared plumbing for the prize action bars: subscribing to the detail screen's notifications,
 * building styled buttons and labels, and routing each press to the delegate as a
 * pointer-to-member event. Subclasses pick their notifications by overriding observesPrizeInfo and
 * observesSellInfo, and show the payloads in updateADInfo or updateUserSellPrizeInfo.
 */
#include "prizes/BasePrizeBottomView.h"

#include "core/model/FLNotificationNames.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

BasePrizeBottomView::BasePrizeBottomView(const QRectF& frame) : View(frame) {}

void BasePrizeBottomView::observe(const QObject* screen) {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  // Dropping this bar's earlier subscriptions first means a repeated observe() replaces the old
  // screen rather than adding a second handler.
  center.removeObserver(this);
  if (observesPrizeInfo())
    center.addObserver(this, kNotificationPrizeInfoUpdate, [this, screen](const Notification& n) {
      // Filtering on the sender keeps this bar from showing another detail screen's prize.
      if (n.object != screen || n.userInfo.isEmpty()) return;
      updateADInfo(PrizeDetailItem::initWithDataDic(n.userInfo));
    });
  if (observesSellInfo())
    center.addObserver(this, kNotificationUserSellPrizeInfoUpdate,
                       [this, screen](const Notification& n) {
                         if (n.object != screen || n.userInfo.isEmpty()) return;
                         updateUserSellPrizeInfo(AccountItem::initWithDataDic(n.userInfo));
                       });
}

void BasePrizeBottomView::send(Event event) {
  // The delegate is a plain QObject, so the cast checks at every press that it implements the
  // interface. A destroyed or non-implementing delegate drops the event.
  if (auto* d = dynamic_cast<BasePrizeBottomViewDelegate*>(m_delegate.data())) (d->*event)(this);
}

Button* BasePrizeBottomView::addButton(const QRectF& frame, const QString& title, Event event,
                                       bool plain) {
  auto* button = new Button(frame);
  button->setTitle(title);
  button->setFont(Fonts::system(15));
  // Plain buttons are light grey with dark captions, readable on the dark bar.
  button->setTitleColor(plain ? UIColorHexBinary::darkTextGrayColor() : QColor(Qt::white));
  button->setBackgroundColor(plain ? UIColorHexBinary::backgroundLightGrayColor()
                                   : UIColorHexBinary::defineGlobalColor());
  button->setCornerRadius(4);
  button->addAction([this, event](Button*) { send(event); });
  addSubview(button);
  return button;
}

Label* BasePrizeBottomView::addLabel(const QRectF& frame, double fontSize) {
  auto* label = new Label(frame);
  label->setFont(Fonts::system(fontSize));
  label->setTextColor(Qt::white);
  label->setNumberOfLines(0);
  addSubview(label);
  return label;
}
