#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

#include "api/PrizeRecords.h"
#include "core/net/ApiEndpoint.h"
#include "core/ui/BaseViewController.h"
#include "prizes/PrizeScreenInputs.h"

class Button;
class Label;
class ScrollView;
class View;

// What the purchase screens share ("购买"): a light grey page of white rounded
// cards in a scroll view, built top-down, the validity and merchant cards,
// the sum row and the pay button, and the sign-in gate of the pay button.
class PrizePayScreenBase : public BaseViewController, public PrizeScreenInputs {
  Q_OBJECT
 public:
  static const QString kStoryboard;  // "Pay"

  void setPrizeInfo(const PrizeDetailItem& info) override { m_prizeInfo = info; }
  const PrizeDetailItem& prizeInfo() const { return m_prizeInfo; }

  Label* prizeNameLabel() const { return m_prizeNameLabel; }
  Label* prizePriceLabel() const { return m_prizePriceLabel; }
  Label* beginTimeLabel() const { return m_beginTimeLabel; }
  Label* endTimeLabel() const { return m_endTimeLabel; }
  Label* leftTimeLabel() const { return m_leftTimeLabel; }
  Label* merchantNameLabel() const { return m_merchantNameLabel; }
  Label* priceSumLabel() const { return m_priceSumLabel; }
  Label* priceSumUnitLabel() const { return m_priceSumUnitLabel; }
  Button* payBtn() const { return m_payBtn; }
  ScrollView* contentView() const { return m_scroll; }

  // The pay button.
  virtual void makeSureToPay() = 0;

 protected:
  void viewDidLoad() override;
  // Adds the screen's cards (addCard...) in their order.
  virtual void buildRows() = 0;
  // Fills the screen from prizeInfo() once built.
  virtual void updateScreen() = 0;

  // A white rounded card of `height` below the last one.
  View* addCard(double height, double gap = 10);
  Label* addLabel(View* parent, const QRectF& frame, const QString& text, double fontSize,
                  const QColor& color = QColor());
  double cardWidth() const;
  // The name card: name, then a price line with its caption and unit.
  void addNameCard(const QString& priceCaption, bool withRmbLine);
  // The validity card (start, end, days left) and the merchant card.
  void addTimeCards();
  // The total with its unit.
  void addSumCard(const QString& caption);
  // Puts the price's unit right after the price text.
  void placePriceUnit();
  // Start, end, "还剩:\n%@天过期" and "商家:%@" (the merchant or the seller).
  void fillTimes(const PrizeDetailItem& item, const QString& merchant);
  // True when a user is signed in; otherwise presents "Login"/"LoginNav".
  bool signInGate();
  // A coin purchase of the prize `prizeName` for `coins` coins, judged by its
  // trace when its answer is lost (LostAnswerCheck; the row "兑换奖品：<name>").
  // What it is judged against is read first, behind the HUD; when that cannot
  // be read nothing is sent and "提示" / the message / "确定" shows. Then
  // `send` sends the purchase with its reply. The HUD goes; a refusal shows
  // the message the same way. A bought prize runs `paid` with the message, and
  // so does a purchase whose answer was lost when the server read again shows
  // it; otherwise the user reads that the result is not known yet, and when a
  // later read shows it bought `posts` are posted, so the screens showing the
  // figures and the pool show it, and the user is told it was bought. The
  // same purchase (`key`) tapped again meanwhile is judged first: shown
  // bought, `paid` runs and nothing is sent. It holds no screen: `paid`
  // decides what still needs one.
  static void buyWithCoins(const QString& key, const QString& prizeName, qint64 coins,
                           const QStringList& posts, std::function<void(MsgResultBlock reply)> send,
                           std::function<void(const QString& msg)> paid);

  PrizeDetailItem m_prizeInfo;
  Label* m_prizeNameLabel = nullptr;
  Label* m_prizeRMBPriceLabel = nullptr;
  Label* m_prizePriceLabel = nullptr;
  Label* m_prizeUnitLabel = nullptr;
  Label* m_beginTimeLabel = nullptr;
  Label* m_endTimeLabel = nullptr;
  Label* m_leftTimeLabel = nullptr;
  Label* m_merchantNameLabel = nullptr;
  Label* m_priceSumLabel = nullptr;
  Label* m_priceSumUnitLabel = nullptr;
  Button* m_payBtn = nullptr;
  View* m_background1 = nullptr;
  View* m_background2 = nullptr;
  View* m_background3 = nullptr;
  View* m_background4 = nullptr;
  View* m_leftTimeBackground = nullptr;

 private:
  ScrollView* m_scroll = nullptr;
  double m_y = 0;
  double m_width = 0;
};
