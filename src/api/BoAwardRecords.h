#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "core/model/BaseModel.h"

// The records of the treasure rooms.

// Stores the DES decryption of a value under an endpoint's key: nothing given
// gives "", a value that does not decrypt leaves the property unset.
void boAwardStoreDecrypted(BaseModel& record, const QString& property, const QVariant& value,
                           const QString& desKey);

// The integer value of a reply field as the rooms read it: a number as it is
// (truncated), a text by its leading integer after blanks and an optional
// sign ("12abc" 12, " -3" -3, "abc" 0); nothing given or an overflow gives 0.
qint64 boAwardIntegerValue(const QVariant& value);

// One room of the user's room history. "prizemessageid" and "imgpath" arrive
// encrypted and are decrypted whenever the record is filled.
class BoAwardHistoryModelItem : public BaseModel {
  FL_RECORD(BoAwardHistoryModelItem, {"prizemessageid"}, {"imgpath"}, {"shakepoints"}, {"opentime"},
            {"iswin"}, {"name", "prizename"})
  FL_TEXT(prizemessageid, setPrizemessageidRaw)
  FL_TEXT(imgpath, setImgpathRaw)
  FL_TEXT(shakepoints, setShakepoints)
  FL_TEXT(opentime, setOpentime)
  FL_TEXT(iswin, setIswin)
  FL_TEXT(name, setName)
  void setPrizemessageid(const QVariant& value);
  void setImgpath(const QVariant& value);
  void assignField(const QString& property, const QVariant& value) override;
};

// What joining a room or the plain room shake brought: the dice thrown and
// the room code; either reads "" when the reply has none.
class BoAwardShakeResult : public BaseModel {
  FL_RECORD(BoAwardShakeResult, {"dice"}, {"bocode"})
  FL_TEXT(dice, setDice)
  FL_TEXT(bocode, setBocode)
};

// One room prize of the lobby; its fields arrive already decrypted.
class BoAwardPrizeItem : public BaseModel {
  FL_RECORD(BoAwardPrizeItem, {"prizemessageid"}, {"name"}, {"prizename"}, {"imgpath"},
            {"shakepoints"}, {"bousernum"}, {"joinnum"}, {"opentime"}, {"isjoin"}, {"jointype"},
            {"joincount"}, {"joinprice"})
  FL_TEXT(prizemessageid, setPrizemessageid)
  FL_TEXT(name, setName)
  FL_TEXT(prizename, setPrizename)
  FL_TEXT(imgpath, setImgpath)
  FL_TEXT(shakepoints, setShakepoints)
  FL_TEXT(bousernum, setBousernum)
  FL_TEXT(joinnum, setJoinnum)
  FL_TEXT(opentime, setOpentime)
  FL_TEXT(isjoin, setIsjoin)
  FL_TEXT(jointype, setJointype)
  FL_TEXT(joincount, setJoincount)
  FL_TEXT(joinprice, setJoinprice)
};

// The user's room history, paged; kept in FLLocalCache under its owner's key.
// It starts with reset set, so its first fill starts a fresh list.
class BoAwardHistoryModel : public QObject {
  Q_OBJECT
 public:
  BoAwardHistoryModel() = default;

  // Takes one reply page in: empties the list first when reset is set (and
  // clears it), takes "currpage" and "totalpages", appends the items of "data".
  void initWithDic(const QVariantMap& reply);
  void appendArray(const QVariantList& array);

  const QList<BoAwardHistoryModelItem>& itemList() const { return m_itemList; }
  qint64 totalPage() const { return m_totalPage; }
  void setTotalPage(qint64 pages) { m_totalPage = pages; }
  qint64 currentPage() const { return m_currentPage; }
  void setCurrentPage(qint64 page) { m_currentPage = page; }
  bool reset() const { return m_reset; }
  void setReset(bool reset) { m_reset = reset; }

  // The load in flight (see UserPrizeItemModelBase): 0 when none.
  quint64 loadInFlight() const { return m_loadInFlight; }
  quint64 beginLoad() { return m_loadInFlight = ++m_lastSerial; }
  void endLoad() { m_loadInFlight = 0; }

 private:
  QList<BoAwardHistoryModelItem> m_itemList;
  qint64 m_totalPage = 0;
  qint64 m_currentPage = 0;
  bool m_reset = true;
  quint64 m_loadInFlight = 0;
  quint64 m_lastSerial = 0;
};

// One participant of a room. Six fields arrive encrypted under the room
// endpoint's key and are decrypted whenever the record is filled.
class BoAwardRoomModelItem : public BaseModel {
  FL_RECORD(BoAwardRoomModelItem, {"roomid", "id"}, {"accountid"}, {"dicenum"}, {"dice"},
            {"bocode"}, {"winbocode"}, {"headportrait"}, {"nickname"}, {"phoneaccount"}, {"iswin"})
  FL_TEXT(roomid, setRoomidRaw)
  FL_TEXT(accountid, setAccountidRaw)
  FL_TEXT(dicenum, setDicenumRaw)
  FL_TEXT(dice, setDiceRaw)
  FL_TEXT(bocode, setBocode)
  FL_TEXT(winbocode, setWinbocode)
  FL_TEXT(headportrait, setHeadportraitRaw)
  FL_TEXT(nickname, setNickname)
  FL_TEXT(phoneaccount, setPhoneaccountRaw)
  FL_VALUE(iswin, setIswin)

  // bocode split at ","; empty when bocode is unset.
  QStringList bocodeArray() const;
  void assignField(const QString& property, const QVariant& value) override;
};

// One room as its screen holds it: participants page by page and the room's
// state from the last reply. Each room screen makes its own.
class BoAwardRoomModel : public QObject {
  Q_OBJECT
 public:
  BoAwardRoomModel();
  static BoAwardRoomModel& shareModel();

  void initWithDic(const QVariantMap& reply);
  void appendArray(const QVariantList& array);
  // With true, forgets everything (current page -1, join type -1).
  void cleanCache(bool clean);

  const QList<BoAwardRoomModelItem>& itemLists() const { return m_itemLists; }
  qint64 totalPage = 0;
  qint64 currentPage = -1;
  qint64 repayJoin = 0;
  qint64 bousernum = 0;
  qint64 joinnum = 0;
  qint64 isopen = 0;
  QString imgpath;
  QString prizename;
  QString shakepoints;
  QString opentime;
  qint64 jointype = -1;
  QString joincount;
  QString joinprice;
  std::optional<BoAwardRoomModelItem> selfItem;
  std::optional<BoAwardRoomModelItem> winnerItem;

 private:
  QList<BoAwardRoomModelItem> m_itemLists;
};
