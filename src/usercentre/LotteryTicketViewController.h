#pragma once

#include <QStringList>

#include "core/ui/BaseViewController.h"
#include "core/ui/ToolBars.h"

class Button;
class Label;

// Lottery tickets, first step: how many bets (1 to 5) and their price in
// coins at the server's coins-per-bet rate. The next button stays disabled
// until the rate has arrived, and opens the bets only when the user's coins
// cover the price. The exchange centre opens it by its segue "LotteryTicket".
class LotteryTicketViewController : public BaseViewController, public KKSwitchBarViewDelegate {
  Q_OBJECT
 public:
  static const QString kShortageText;  // "您的摇币不足，请先摇奖赚摇币吧"

  LotteryTicketViewController();

  void updateNeedPointsLabel();
  void choseLotteryNum();
  void switchBarSelectedIndex(int index, KKSwitchBarView* switchBar) override;

  QString userPoints() const { return m_userPoints; }
  QString needPoints() const { return m_needPoints; }
  QString cairate() const { return m_cairate; }
  int selectedIndex() const { return m_selectedIndex; }
  Label* needPointsLabel() const { return m_needPointsLabel; }
  Button* nextBtn() const { return m_nextBtn; }
  KKSwitchBarView* switchBarView() const { return m_switchBar; }

 protected:
  void viewDidLoad() override;

 private:
  void initializeData();
  void initializeViews();

  QString m_userPoints;
  QString m_needPoints = QStringLiteral("0");
  QString m_cairate;
  int m_selectedIndex = 0;
  QStringList m_moneyList;
  View* m_contentView = nullptr;
  View* m_switchBarBackground = nullptr;
  Label* m_needPointsLabel = nullptr;
  Button* m_nextBtn = nullptr;
  KKSwitchBarView* m_switchBar = nullptr;
};
