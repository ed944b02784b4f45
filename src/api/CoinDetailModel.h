#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "core/model/BaseModel.h"

// One coin entry of the coin detail: when, from where or for what, how many,
// and the picture of its kind. Each field has its own setter: the icon is the
// picture name for the "pointstype" code; the three texts take a replacement
// when the reply has no such key (a JSON null is skipped and gets none).
class CoinDetailItem : public BaseModel {
  FL_RECORD(CoinDetailItem, {"itemIcon", "pointstype"}, {"itemTime", "createtime"},
            {"itemFromtype", "fromname"}, {"itemPoints", "points"})
  FL_TEXT(itemIcon, setItemIconValue)
  FL_TEXT(itemTime, setItemTime)
  FL_TEXT(itemFromtype, setItemFromtype)
  FL_TEXT(itemPoints, setItemPoints)

  // The picture name for a points-type code's integer value.
  static QString iconForPointsType(qint64 code);

  void assignField(const QString& property, const QVariant& value) override;
};

// One month of coin entries, in the server's order.
class CoinDetailItemMonth {
 public:
  QString month;
  QString year;
  QString totalPoints;  // the month's subtotal ("subpoints") as the server computed it
  QList<CoinDetailItem> detailItems;

  // Fills month, year and subtotal from a month object and appends its entries.
  void initWithDic(const QVariantMap& dic);
  // One entry per dictionary of the list, appended in order.
  void appendDetailItem(const QVariantList& entries);
};

// The coin detail, one container for the whole app: the months loaded so far
// and the paging state of the month-paged coin history.
class CoinDetailModel {
 public:
  static CoinDetailModel& shareModel();
  // Starts the shared container afresh, as a new launch does (tests).
  static void resetShareModel();

  CoinDetailModel() = default;

  QList<CoinDetailItemMonth>& details() { return m_details; }
  const QList<CoinDetailItemMonth>& details() const { return m_details; }
  QString totalPoints() const { return m_totalPoints; }
  QString nickName() const { return m_nickName; }
  int currentPage() const { return m_currentPage; }
  int totalPage() const { return m_totalPage; }
  bool isInit() const { return m_isInit; }
  bool bReset() const { return m_bReset; }
  void setTotalPoints(const QString& value) { m_totalPoints = value; }
  void setNickName(const QString& value) { m_nickName = value; }
  void setCurrentPage(int value) { m_currentPage = value; }
  void setTotalPage(int value) { m_totalPage = value; }
  void setIsInit(bool value) { m_isInit = value; }
  void setBReset(bool value) { m_bReset = value; }

  // Prepares the container to be replaced by the next reply; the months stay
  // readable until then.
  void clean();
  // Fills the container from a whole reply ("totalpages", "currpage", "data").
  void initWithDic(const QVariantMap& reply);
  // Adds month objects; a month equal to the last one held is merged into it.
  void appendMonths(const QVariantList& months);
  // The last month held when its month and year are these texts, else null.
  CoinDetailItemMonth* getMonthExits(const QString& month, const QString& year);

 private:
  QList<CoinDetailItemMonth> m_details;
  QString m_totalPoints;
  QString m_nickName;
  int m_currentPage = 0;
  int m_totalPage = 0;
  bool m_isInit = false;
  bool m_bReset = false;
};

// One coin recharge option: the coins it buys, the discounted figure shown
// beside it and its price in money.
class CoinChargeItem : public BaseModel {
  FL_RECORD(CoinChargeItem, {"chargePoints", "points"}, {"disPoints", "dispoints"},
            {"prize", "price"})
  qint64 chargePoints() const;
  qint64 disPoints() const;
  FL_TEXT(prize, setPrize)

  void assignField(const QString& property, const QVariant& value) override;
};
