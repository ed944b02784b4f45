#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "core/model/BaseModel.h"

// One booking of the user's cash bonus. Every field keeps its reply key's
// name; the icon is computed from "pointstype" on every read.
class UserRmbDetailModelItem : public BaseModel {
  FL_RECORD(UserRmbDetailModelItem, {"createtime"}, {"fromtype"}, {"pointstype"}, {"fromname"},
            {"bonus"}, {"totalbonus"})
  FL_TEXT(createtime, setCreatetime)
  FL_TEXT(fromtype, setFromtype)
  FL_TEXT(pointstype, setPointstype)
  FL_TEXT(fromname, setFromname)
  FL_TEXT(bonus, setBonus)
  FL_TEXT(totalbonus, setTotalbonus)

  // The picture of the booking's kind, from pointstype's integer value.
  QString itemIcon() const { return iconForPointsType(pointstype()); }
  // Kept for symmetry with the coin entry; what is assigned is never read.
  void setItemIcon(const QString&) {}

  static QString iconForPointsType(const QString& code);
};

// One month of bookings. Setting pointArr appends one record per element of
// the array given to the list held, so a month object without "pointArr"
// gets an empty list.
class UserRmbDetailModelMonth : public BaseModel {
  FL_RECORD(UserRmbDetailModelMonth, {"month"}, {"subpoints", "subbonus"}, {"year"}, {"pointArr"})
  FL_TEXT(month, setMonth)
  FL_TEXT(subpoints, setSubpoints)
  FL_TEXT(year, setYear)

  QList<UserRmbDetailModelItem>& pointArr() { return m_pointArr; }
  const QList<UserRmbDetailModelItem>& pointArr() const { return m_pointArr; }
  void setPointArr(const QVariantList& entries);

  void assignField(const QString& property, const QVariant& value) override;

 private:
  QList<UserRmbDetailModelItem> m_pointArr;
};

// The money detail of one list: the months loaded so far and the paging
// state. Each list keeps its own in FLLocalCache under a key of its own. A
// new container starts cleaned (current page -1, no pages).
class UserRmbDetailModel : public QObject {
  Q_OBJECT
 public:
  UserRmbDetailModel();

  QList<UserRmbDetailModelMonth>& data() { return m_data; }
  const QList<UserRmbDetailModelMonth>& data() const { return m_data; }
  QString totalbonus() const { return m_totalbonus; }
  void setTotalbonus(const QString& value) { m_totalbonus = value; }
  int currpage() const { return m_currpage; }
  int totalpages() const { return m_totalpages; }
  bool bReset() const { return m_bReset; }
  void setBReset(bool value) { m_bReset = value; }

  // Prepares the container to be replaced by the next reply; the months stay
  // readable until then.
  void clean();
  // Fills the container from a whole reply ("totalpages", "currpage", "data").
  void initWithDic(const QVariantMap& reply);
  // Adds month objects; a month equal to the last one held is merged into it.
  void appendMonths(const QVariantList& months);
  // The last month held when its month and year equal those of `month`.
  UserRmbDetailModelMonth* getIsLastMonth(const UserRmbDetailModelMonth& month);

 private:
  QList<UserRmbDetailModelMonth> m_data;
  QString m_totalbonus;
  int m_currpage = -1;
  int m_totalpages = 0;
  bool m_bReset = true;
};
