#pragma once

#include <optional>

#include "api/PrizeRecords.h"
#include "platform/MainQueue.h"
#include "platform/ui/TableView.h"
#include "prizes/PoolCellKit.h"

class Button;
class ImageView;
class Label;
class PrizeNeedPayTableViewCell;

class PrizeNeedPayTableViewCellDelegate {
 public:
  virtual ~PrizeNeedPayTableViewCellDelegate() = default;
  virtual void payForPrizeRightNow(PrizeNeedPayTableViewCell*) {}
};

// A prize whose order waits for payment: name (the goods name when there is
// one), price, discount, the time left to pay and the pay button.
//
// The time left counts down on the main queue's clock to a deadline. The
// list sets the deadline from the moment its page arrived (arrival +
// "passtimesec"), so a cell that is reused for the same row shows the same
// time; without one the deadline is taken from the fill. At zero the count
// stops and the pay button turns grey and takes no tap: the server releases
// an overdue order, and the list drops it at its next load.
class PrizeNeedPayTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static const QString kIdentifier;  // "PrizeNeedPayTableViewCellIdentify"
  static constexpr double kHeight = 261;

  PrizeNeedPayTableViewCell();
  ~PrizeNeedPayTableViewCell() override;

  PrizeNeedPayTableViewCellDelegate* delegate = nullptr;
  const UserPrizeOtherItem& datas() const { return m_datas; }
  // Fills the cell; `deadline` is a MainQueue::now() time.
  void updatePrizeData(const UserPrizeOtherItem& item,
                       std::optional<double> deadline = std::nullopt);

  // "dd天 HH:mm:ss" for a number of seconds (negative counts as 0).
  static QString countdownText(qint64 seconds);

  Label* prizeName() const { return m_name; }
  Label* neefPayCash() const { return m_cash; }
  Label* prizeZhe() const { return m_zhe; }
  Label* payLimitTime() const { return m_countdown; }
  Button* purchase() const { return m_pay; }
  Label* prizeLevel() const { return m_level.text; }
  ImageView* adImage() const { return m_image; }

 private:
  void tick();

  UserPrizeOtherItem m_datas;
  double m_deadline = 0;
  MainQueue::TaskId m_tick = 0;
  ImageView* m_image;
  Label* m_name;
  Label* m_cash;
  Label* m_zhe;
  Label* m_countdown;
  Button* m_pay;
  PoolCellKit::LevelBadge m_level;
};
