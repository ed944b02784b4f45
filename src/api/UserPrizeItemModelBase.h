#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "core/model/BaseModel.h"

// One paged list of one screen: the records loaded so far and the page
// counters of the last reply taken in. It lives in FLLocalCache under a key the
// screen chooses, so the list outlives the screen that shows it.
//
// Records are held as BaseModel; all records of one list are of the class its
// loader passes in (UserPrizeOtherItem for the prize lists):
//
//   list->initWithDic(reply, UserPrizeItemModelBase::itemClass<UserPrizeOtherItem>());
//   QList<UserPrizeOtherItem> prizes = list->items<UserPrizeOtherItem>();
//
// Besides the Part's state the list remembers the one load it has in flight,
// so that a second load cannot take the same page in twice (see UserPrizeModel).
class UserPrizeItemModelBase : public QObject {
  Q_OBJECT
 public:
  using Record = std::shared_ptr<BaseModel>;
  // Makes one record from one reply item; an empty factory stands for a class
  // that is not a record, which appends nothing.
  using ItemClass = std::function<Record(const QVariantMap&)>;

  template <class T>
  static ItemClass itemClass() {
    return [](const QVariantMap& dic) -> Record {
      return std::make_shared<T>(T::initWithDataDic(dic));
    };
  }

  // The fields decrypted with desKey in each item.
  static const QStringList kDecryptedFields;  // imgpath, exchangeid, payid, exchangecode

  UserPrizeItemModelBase() = default;

  // Takes one reply page in: empties the list first when reset is set (and
  // clears it), takes "currpage" and "totalpages" (0 when absent), and appends
  // the items of "data".
  void initWithDic(const QVariantMap& reply, const ItemClass& itemClass);
  // Appends one record per dictionary, its listed fields decrypted first when
  // desKey is not null.
  void appendArray(const QVariantList& array, const ItemClass& itemClass);

  const QList<Record>& datasList() const { return m_datasList; }
  // Drops the record at `index` (a prize the server deleted); false when out of range.
  bool removeAt(qsizetype index) {
    if (index < 0 || index >= m_datasList.size()) return false;
    m_datasList.removeAt(index);
    return true;
  }
  // The records of class T, in order.
  template <class T>
  QList<T> items() const {
    QList<T> out;
    for (const Record& r : m_datasList)
      if (auto typed = std::dynamic_pointer_cast<T>(r)) out.append(*typed);
    return out;
  }

  bool reset() const { return m_reset; }
  void setReset(bool reset) { m_reset = reset; }
  qint64 currentPage() const { return m_currentPage; }
  void setCurrentPage(qint64 page) { m_currentPage = page; }
  qint64 totalPage() const { return m_totalPage; }
  void setTotalPage(qint64 pages) { m_totalPage = pages; }
  // A null QString means no decryption.
  QString desKey() const { return m_desKey; }
  void setDesKey(const QString& key) { m_desKey = key; }

  // The load in flight: its serial, or 0 when none. Each new load gets a fresh
  // serial; a reply whose serial is no longer the list's is stale.
  quint64 loadInFlight() const { return m_loadInFlight; }
  quint64 beginLoad() { return m_loadInFlight = ++m_lastSerial; }
  void endLoad() { m_loadInFlight = 0; }

 private:
  QList<Record> m_datasList;
  bool m_reset = false;
  qint64 m_currentPage = 0;
  qint64 m_totalPage = 0;
  QString m_desKey = QStringLiteral("");
  quint64 m_loadInFlight = 0;
  quint64 m_lastSerial = 0;
};
