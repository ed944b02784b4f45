#pragma once

#include "api/PrizeRecords.h"
#include "platform/ui/TableView.h"
#include "prizes/PoolCellKit.h"

class Button;
class ImageView;
class Label;
class PrizeOutTimeCell;

class PrizeOutTimeCellDelegate {
 public:
  virtual ~PrizeOutTimeCellDelegate() = default;
  virtual void deletenow(PrizeOutTimeCell*) {}
};

// An expired prize: the time left before the system deletes it, the end
// date and the delete button.
class PrizeOutTimeCell : public TableViewCell {
  Q_OBJECT
 public:
  static const QString kIdentifier;  // "PrizeOutTimeCell"
  static constexpr double kHeight = 230;

  PrizeOutTimeCell();

  PrizeOutTimeCellDelegate* delegate = nullptr;
  const UserPrizeOtherItem& datas() const { return m_datas; }
  void updatePrizeData(const UserPrizeOtherItem& item);

  // "%@天%@小时%@分钟" from `last` to `the`, both "yyyy-MM-dd HH:mm:ss" with an
  // optional "." fraction. When either date cannot be read the interval is
  // unknown and the text is empty (not a count from 1970).
  static QString intervalFromLastDate(const QString& last, const QString& the);

  Label* nameLabel() const { return m_name; }
  Label* systemLabel() const { return m_system; }
  Label* lastLab() const { return m_last; }
  Label* prizeLevel() const { return m_level.text; }
  Button* deleteBut() const { return m_delete; }

 private:
  UserPrizeOtherItem m_datas;
  ImageView* m_image;
  Label* m_name;
  Label* m_system;
  Label* m_last;
  PoolCellKit::LevelBadge m_level;
  Button* m_delete;
};
