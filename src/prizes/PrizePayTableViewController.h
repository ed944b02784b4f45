#pragma once

#include "prizes/PrizeMoneyPayBase.h"

// The prize purchase screen ("Pay"/"PrizePayTableViewController"): an ad's
// or an official prize bought with coins or money. The caller sets the prize,
// the prize id and the mode, then pushes it:
//   0 ad prize with coins, 1 ad prize with money,
//   2 official prize with coins (one unit: the request carries no count),
//   3 official prize with money.
// Coin modes buy with one call; money modes make an order that the balance,
// the payment app or the card plugin pays. Success posts the pool, user-info,
// prize-list and offer-list refreshes and raises the new-prize badge.
class PrizePayTableViewController : public PrizeMoneyPayBase {
  Q_OBJECT
 public:
  static const QString kIdentifier;  // "PrizePayTableViewController"
  static const QString kSoldOutText;

  void setPrizeID(const QString& id) override { m_prizeID = id; }
  void setPaytype(int type) override { m_paytype = type; }
  QString prizeID() const { return m_prizeID; }
  int paytype() const { return m_paytype; }
  bool isCoinMode() const { return m_paytype == 0 || m_paytype == 2; }
  bool isMoneyMode() const { return m_paytype == 1 || m_paytype == 3; }

  int prizeNum() const { return m_prizeNum; }
  int prizeNumMax() const { return m_prizeNumMax; }
  // The unit price: coins, or cents in the money modes.
  qint64 priceUnit() const { return m_price; }

  Label* stockLabel() const { return m_stockLabel; }
  Label* prizeUnitLabel() const { return m_prizeUnitLabel; }
  Label* prizeRMBPriceLabel() const { return m_prizeRMBPriceLabel; }
  Label* quotaLabel() const { return m_quotaLabel; }
  Label* prizeNumLabel() const { return m_prizeNumLabel; }
  Button* deletePrizeBtn() const { return m_deletePrizeBtn; }
  Button* addPrizeBtn() const { return m_addPrizeBtn; }

  // Clamps to 1..prizeNumMax (a bound of 0 gives 0); the buttons' enabling
  // follows on the main queue.
  void setPrizeNum(int n);
  void deletePrizeAction() { setPrizeNum(m_prizeNum - 1); }
  void addPrizeAction() { setPrizeNum(m_prizeNum + 1); }
  void makeSureToPay() override;
  void payForPrizeByYB();
  void payForPrizeByOfficial();

 protected:
  void buildRows() override;
  void updateScreen() override;
  qint64 totalCents() const override;
  AliOrderArgs aliOrderArgs() const override;
  void requestPluginOrder(const QString& isreduce, TypedResultBlock<TradeOrderItem> block) override;
  QStringList successPosts() const override;

 private:
  void updateSum();
  // A coin purchase of `units` at the unit price, sent by `send` once where
  // the coin history stands is read (buyWithCoins): the error alert, or the
  // paid order settled (also when a lost answer was checked).
  void buyUnits(int units, std::function<void(MsgResultBlock reply)> send);
  QString buytype() const { return m_paytype == 3 ? QStringLiteral("1") : QStringLiteral("0"); }

  QString m_prizeID;
  int m_paytype = -1;
  int m_prizeNum = 1;
  int m_prizeNumMax = 1;
  qint64 m_price = 0;
  Label* m_stockLabel = nullptr;
  Label* m_quotaLabel = nullptr;
  Label* m_prizeNumLabel = nullptr;
  Button* m_deletePrizeBtn = nullptr;
  Button* m_addPrizeBtn = nullptr;
};
