#pragma once

#include <QList>
#include <QStringList>
#include <functional>

#include "core/ui/PrizePopView.h"
#include "payments/LotteryCreatOptions.h"

class Label;

// The lottery ticket pop-up: seven balls of one draw, drawn again on
// "换一注" as often as wanted; "兑换" asks "是否兑换彩票" and hands the
// numbers on show to `block`.
class PrizeLotteryTicketPopView : public PrizePopView {
  Q_OBJECT
 public:
  PrizeLotteryTicketPopView();

  std::function<void(const QStringList& nums)> block;

  void refreshAction();
  void payAction();
  void backAction() { doDismissWithAnim(); }

  QStringList nums() const { return m_nums; }
  QList<Label*> lables() const { return m_lables; }

 private:
  void showNums();

  LotteryCreatOptions m_options;
  QStringList m_nums;
  QList<Label*> m_lables;
};
