#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "core/model/BaseModel.h"
#include "core/net/ApiEndpoint.h"
#include "platform/ContactsSource.h"

// Where one rank list is served and with which keys.
struct RankListNormalNetworkData {
  QString url;       // module path and action, appended to the base address with "/"
  QString k8_des;    // the endpoint's DES key
  QString k128_md5;  // the endpoint's token key
};

// One entry of a rank list. accountid, headportrait and phoneaccount travel
// DES-encrypted and are decrypted when the list is filled.
class RankListModelItem : public BaseModel {
  FL_RECORD(RankListModelItem, {"allpoints"}, {"num"}, {"accountid"}, {"headportrait"},
            {"nickname"}, {"rn"}, {"phoneaccount"})
  FL_TEXT(allpoints, setAllpoints)
  FL_TEXT(num, setNum)
  FL_TEXT(accountid, setAccountid)
  FL_TEXT(headportrait, setHeadportrait)
  FL_TEXT(nickname, setNickname)
  FL_TEXT(rn, setRn)
  FL_TEXT(phoneaccount, setPhoneaccount)
};

// One rank list as the cache keeps it: the ranked users and the signed-in
// user's own entry.
class RankListDataModel : public QObject {
  Q_OBJECT
 public:
  QList<RankListModelItem>& othersItem() { return m_othersItem; }
  const QList<RankListModelItem>& othersItem() const { return m_othersItem; }
  // Null until a reply filled the list.
  const RankListModelItem* selfItem() const { return m_hasSelf ? &m_selfItem : nullptr; }

  // Replaces the list with a reply's: "data"."myrank" as it comes, and the
  // entries of "data"."rank" decrypted with the key.
  void initWithDic(const QVariantMap& reply, const QString& desKey);
  // Appends entries with accountid, headportrait and phoneaccount decrypted
  // (a missing field becomes "", one that does not decrypt becomes unset).
  void appendArray(const QVariantList& entries, const QString& desKey);

 private:
  QList<RankListModelItem> m_othersItem;
  RankListModelItem m_selfItem;
  bool m_hasSelf = false;
};

// The six rank lists. Each list's reply is kept in FLLocalCache under its
// cache key and handed back until a reset asks for it again.
//
// Each block runs once on the main thread (before the call returns when the
// cache answers); an empty block is never called. A failed fetch gives no
// list, the message and Failed; the cache keeps what it held.
class RankListModel {
 public:
  using RankListBlock = TypedResultBlock<std::shared_ptr<RankListDataModel>>;

  static constexpr const char* kJuniorCacheKey = "kqueryJuniorIntegralRank";

  // The endpoint of a cache key; any key outside the table is the friends list's.
  static RankListNormalNetworkData getNetData(const QString& cacheKey);

  static void getRankListWithCacheKey(const QString& cacheKey, bool reset, RankListBlock result);

  // The friends list: uploads each contact's name (family then given name)
  // and first phone, each encrypted, as the plain "userbook". Every other
  // field of a contact stays here.
  static void getJuniorRankInfo(const QList<Contact>& contacts, bool reset, RankListBlock result);
  // The same with the contacts of ContactsSource::shared().
  static void getJuniorRankInfo(bool reset, RankListBlock result);

  // The "userbook" text for contacts: pretty-printed JSON of
  // [{"name": cipher, "phone": cipher}, ...] under the DES key.
  static QString userbookFor(const QList<Contact>& contacts, const QString& desKey);
};
