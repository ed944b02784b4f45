#pragma once

#include <QList>
#include <QStringList>
#include <memory>

#include "core/ui/BaseViewController.h"
#include "payments/LotteryCreatOptions.h"
#include "platform/ui/TableView.h"
#include "usercentre/LotteryTableViewCell.h"

class Button;
class Label;
class ScrollView;

// Lottery tickets, second step: the bets drawn at random, one per row; the
// user redraws one bet (it slides in from the right) or all of them, then
// pays them in coins as double-colour-ball bets ("SSQ").
class LotteryTicketPayViewController : public BaseViewController,
                                       public TableViewDataSource,
                                       public LotteryTableViewCellDelegate {
  Q_OBJECT
 public:
  static constexpr double kSlideDuration = 0.3;

  LotteryTicketPayViewController(int lotterysCount, const QString& cairate);

  void resetLottery(LotteryTableViewCell* cell) override;
  void refurbishAllLotterys();
  void payForLotteryNum();
  // The bets as sent: "03,07,12,19,25,31:08" each.
  QStringList ballTexts() const;

  int lotterysCount() const { return m_count; }
  QString needPoints() const { return m_needPoints; }
  const QList<QStringList>& lotteryList() const { return m_lotteryList; }
  TableView* lotteryTableView() const { return m_table; }
  Label* lotteryCountLabel() const { return m_countLabel; }
  Label* needPointsLabel() const { return m_needPointsLabel; }
  Button* nextBtn() const { return m_nextBtn; }
  Button* refreshAllBtn() const { return m_refreshAll; }

  int numberOfRows(TableView*, int) override;
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  double heightForRow(TableView*, const IndexPath&) override;

 protected:
  void viewDidLoad() override;

 private:
  void initializeData();
  void initializeViews();
  void drawAll();

  int m_count;
  QString m_cairate;
  QString m_needPoints;
  QList<QStringList> m_lotteryList;
  std::unique_ptr<LotteryCreatOptions> m_options;
  ScrollView* m_scroll = nullptr;
  View* m_contentView = nullptr;
  TableView* m_table = nullptr;
  Label* m_countLabel = nullptr;
  Label* m_needPointsLabel = nullptr;
  Button* m_nextBtn = nullptr;
  Button* m_refreshAll = nullptr;
};
