#pragma once

#include "usercentre/CoinSpendViewController.h"

// Lottery tickets, first step: how many bets (1 to 5) and their price in
// coins at the server's coins-per-bet rate. The next button stays disabled
// until the rate has arrived, and opens the bets only when the user's coins
// cover the price. The exchange centre opens it by its segue "LotteryTicket".
class LotteryTicketViewController : public CoinSpendViewController {
  Q_OBJECT
 public:
  static const QString kShortageText;  // "您的摇币不足，请先摇奖赚摇币吧"

  LotteryTicketViewController();

  void choseLotteryNum();

  QString cairate() const { return rate(); }
  Button* nextBtn() const { return m_nextBtn; }

 protected:
  void viewDidLoad() override;

 private:
  void initializeData();
  void initializeViews();

  View* m_contentView = nullptr;
  Button* m_nextBtn = nullptr;
};
