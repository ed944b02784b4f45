#pragma once

#include <QColor>

#include "api/PrizeRecords.h"
#include "platform/ui/TableView.h"

class Button;
class ImageView;
class Label;
class PrizeNotConvertedTableViewCell;

class PrizeNotConvertedTableViewCellDelegate {
 public:
  virtual ~PrizeNotConvertedTableViewCellDelegate() = default;
  virtual void didGivingWithPrizeNotConvertedTableViewCell(const UserPrizeOtherItem*) {}
};

// A prize of the user in one of three looks: 0 not exchanged (with the give
// button), 1 exchanged (handed out or in hand, with the stamp), 2 on sale or
// sold (with the sale price). A finished prize is greyed.
class PrizeNotConvertedTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static const QString kIdentifier;  // "PrizeNotConvertedTableViewCellIdentify"
  static constexpr double kHeight = 230;
  static const QString kNoLevel;  // "?等奖": no level badge

  PrizeNotConvertedTableViewCell();

  PrizeNotConvertedTableViewCellDelegate* delegate = nullptr;
  int prizeType() const { return m_prizeType; }
  void setPrizeType(int type) { m_prizeType = type; }
  const UserPrizeOtherItem& datas() const { return m_datas; }
  void updatePrizeData(const UserPrizeOtherItem& item);

  ImageView* prizeAdImage() const { return m_image; }
  Label* prizeNameLabel() const { return m_name; }
  Label* prizeTimeLimit() const { return m_time; }
  Label* prizeStateLabel() const { return m_state; }
  Label* prizePrice() const { return m_price; }
  ImageView* prizeLevelBack() const { return m_levelBack; }
  Label* prizeLevelLabel() const { return m_level; }
  ImageView* prizeImageState() const { return m_stamp; }
  View* contentMaskView() const { return m_mask; }
  Button* givingBtn() const { return m_give; }
  double leftConstraint() const { return m_leftConstraint; }

 private:
  void resetAllProperty();
  void onShowState(bool show);
  void setOnHideConvert(bool hide);
  void setPrizeState(const QString& text, const QColor& color);
  void setPrizeLevelString(const QString& level);
  void onGrayView(bool grey);
  void placeTimeLine();

  int m_prizeType = 0;
  UserPrizeOtherItem m_datas;
  double m_oldWidth = 0;
  double m_leftConstraint = 0;
  View* m_card;
  ImageView* m_image;
  Label* m_name;
  Label* m_time;
  Label* m_state;
  Label* m_price;
  ImageView* m_levelBack;
  Label* m_level;
  ImageView* m_stamp;
  View* m_mask;
  Button* m_give;
};
