#pragma once

#include <QList>
#include <QStringList>

#include "platform/ui/TableView.h"

class Button;
class Label;
class LotteryTableViewCell;

// What the bet screen implements to redraw one bet.
class LotteryTableViewCellDelegate {
 public:
  virtual ~LotteryTableViewCellDelegate() = default;
  virtual void resetLottery(LotteryTableViewCell* cell) = 0;
};

// One bet: six red balls and a blue one, and the button that redraws it.
class LotteryTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr char kIdentifier[] = "LotteryTableViewCell";
  static constexpr double kHeight = 50;

  LotteryTableViewCell();

  // Fills the seven balls from a bet of seven numbers; a shorter list
  // empties them all.
  void updateLottery(const QStringList& numbers);
  void resetBall();

  const QList<Label*>& lables() const { return m_lables; }
  Button* resetButton() const { return m_reset; }
  LotteryTableViewCellDelegate* delegate = nullptr;

 protected:
  void layoutSubviews() override;

 private:
  QList<Label*> m_lables;
  Button* m_reset;
  View* m_line;
};
