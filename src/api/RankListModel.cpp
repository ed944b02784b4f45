/*
 * Fetches and caches the rank lists. A cache key picks the action, the endpoint keys and the URL;
 * answerFromCache either hands back the list FLLocalCache holds or lets fetch ask the server. A
 * reply fills a RankListDataModel with the user's own entry as sent and each ranked entry with
 * three fields DES-decrypted by the endpoint's key. Only getJuniorRankInfo uploads anything: a
 * "userbook" of the contacts, encrypted with that same key. Results reach the caller through the
 * RankListBlock, with the message and Ok or Failed.
 */
#include "api/RankListModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/model/FLLocalCache.h"
#include "core/model/UserInfoItem.h"
#include "core/net/CommonAPI.h"
#include "core/net/EndpointDelivery.h"
#include "core/net/FLEncrypt.h"
#include "core/net/ServerSettings.h"

namespace {
// Area name passed with the action both to ServerSettings::keyPair and to EndpointDelivery::of.
const char* const kRankArea = "rank";
// Path prefix of every rank action. getNetData joins it to the action with no separator, so it
// must keep its trailing slash.
const QString kModule = QStringLiteral("wlp/moabout_618/");

QString actionFor(const QString& cacheKey) {
  static const QHash<QString, QString> actions{
      {"kqueryintegralRank", "queryintegralRank.do"},
      {"kqueryRichIntegralRank", "queryRichIntegralRank.do"},
      {"kqueryWinningIntegralRank", "queryWinningIntegralRank.do"},
      {"kqueryDrawingIntegralRank", "queryDrawingIntegralRank.do"},
      {"kqueryTradingIntegralRank", "queryTradingIntegralRank.do"}};
  // A key outside the table, the junior key included, falls back to the friends list's action. For
  // example "kqueryRichIntegralRank" gives "queryRichIntegralRank.do", and any unknown key gives
  // "queryJuniorIntegralRank.do".
  return actions.value(cacheKey, QStringLiteral("queryJuniorIntegralRank.do"));
}

// Sends the list's request (with the upload, when there is one) and keeps the
// reply under the cache key.
void fetch(const QString& cacheKey, const QVariantMap& plain,
           const RankListModel::RankListBlock& result) {
  // Endpoint and keys come from the cache key alone, so the same key always reaches the same
  // action.
  const RankListNormalNetworkData net = RankListModel::getNetData(cacheKey);
  const UserInfoItem& user = UserInfoItem::sharedUser();
  const QString account = user.accountId();
  // The full address is the base URL, "/" and net.url, e.g.
  // base/wlp/moabout_618/queryintegralRank.do. The account id and appid "1" form the first map and
  // `plain` the second, sent with the current user's sign.
  CommonAPI::getDataWithNetwork(
      ServerSettings::shared().baseURL() + '/' + net.url,
      QVariantMap{{"accountId", account}, {"appid", "1"}}, plain, user.sign(), net.k8_des,
      net.k128_md5,
      [cacheKey, account, des = net.k8_des, result](const std::optional<QVariantMap>& json,
                                                    const QString& msg) {
        if (!json) {
          // A failed fetch is a failure: no list.
          if (result) result(nullptr, msg, ResultStatus::Failed);
          return;
        }
        // A board asked for an account that has signed out since is not
        // kept: the cache answers for the account signed in now.
        const bool sameAccount = UserInfoItem::sharedUser().accountId() == account;
        // When the account is unchanged, the list comes from the cache under the key, so the reply
        // fills what later answerFromCache calls return. Otherwise a detached list is filled and
        // handed only to this caller.
        auto list = sameAccount
                        ? FLLocalCache::autoCreateGetDataWithKey<RankListDataModel>(cacheKey)
                        : std::make_shared<RankListDataModel>();
        // The DES key captured when the request went out decrypts the entries, so a key change
        // during the request does not affect this reply.
        list->initWithDic(*json, des);
        if (result) result(list, msg, ResultStatus::Ok);
      },
      EndpointDelivery::of(kRankArea, actionFor(cacheKey)));
}

// The cached list answers at once unless a reset asks again.
bool answerFromCache(const QString& cacheKey, bool reset,
                     const RankListModel::RankListBlock& result) {
  auto cached =
      std::dynamic_pointer_cast<RankListDataModel>(FLLocalCache::notCreateGetDataWithKey(cacheKey));
  // A reset skips the cache even when it holds a list. The old list stays cached until a reply for
  // the same account refills it.
  if (!cached || reset) return false;
  // Runs before the caller's own call returns, with an empty message.
  if (result) result(cached, QStringLiteral(""), ResultStatus::Ok);
  return true;
}
}  // namespace

void RankListDataModel::initWithDic(const QVariantMap& reply, const QString& desKey) {
  const QVariantMap data = reply.value("data").toMap();
  // "myrank" is taken without decryption; a missing one gives an item built from an empty map.
  m_selfItem = RankListModelItem::initWithDataDic(data.value("myrank").toMap());
  // Set even when "myrank" is absent, so selfItem() is non-null after any reply.
  m_hasSelf = true;
  // Cleared before appending, so a refetch replaces the ranked entries rather than adding to them.
  m_othersItem.clear();
  appendArray(data.value("rank").toList(), desKey);
}

void RankListDataModel::appendArray(const QVariantList& entries, const QString& desKey) {
  for (const QVariant& entry : entries) {
    RankListModelItem item = RankListModelItem::initWithDataDic(entry.toMap());
    // Only these three fields are decrypted; allpoints, num, nickname and rn stay as sent.
    for (const char* name : {"accountid", "headportrait", "phoneaccount"}) {
      const QString property = QString::fromLatin1(name);
      if (!item.isSet(property)) {
        item.setField(property, QStringLiteral(""));
        continue;
      }
      const auto plain = FLEncrypt::desDecrypt(item.text(property), desKey);
      item.setField(property, plain ? QVariant(*plain) : QVariant());
    }
    m_othersItem.append(item);
  }
}

RankListNormalNetworkData RankListModel::getNetData(const QString& cacheKey) {
  const QString action = actionFor(cacheKey);
  const EndpointKeyPair keys = ServerSettings::shared().keyPair(kRankArea, action);
  // For example "kqueryintegralRank" gives url "wlp/moabout_618/queryintegralRank.do", with the
  // keys ServerSettings holds for that action.
  return RankListNormalNetworkData{kModule + action, keys.desKey, keys.tokenKey};
}

void RankListModel::getRankListWithCacheKey(const QString& cacheKey, bool reset,
                                            RankListBlock result) {
  // Without a reset, a cached list answers synchronously. Otherwise the request goes out with no
  // plain values.
  if (answerFromCache(cacheKey, reset, result)) return;
  fetch(cacheKey, QVariantMap{}, result);
}

void RankListModel::getJuniorRankInfo(const QList<Contact>& contacts, bool reset,
                                      RankListBlock result) {
  const QString cacheKey = QString::fromLatin1(kJuniorCacheKey);
  if (answerFromCache(cacheKey, reset, result)) return;
  // The userbook is encrypted with the same endpoint DES key that fetch uses for the junior
  // request.
  const QString des = getNetData(cacheKey).k8_des;
  fetch(cacheKey, QVariantMap{{"userbook", userbookFor(contacts, des)}}, result);
}

void RankListModel::getJuniorRankInfo(bool reset, RankListBlock result) {
  // The contacts are read at call time, even when the cache then answers and they go unused.
  getJuniorRankInfo(ContactsSource::shared()->contacts(), reset, std::move(result));
}

QString RankListModel::userbookFor(const QList<Contact>& contacts, const QString& desKey) {
  QJsonArray book;
  for (const Contact& contact : contacts) {
    QJsonObject entry;
    // A name or phone that fails to encrypt is sent as an empty string. The entry is still
    // appended, so the array keeps one object per contact.
    entry.insert("name", FLEncrypt::desEncrypt(contact.name(), desKey).value_or(QString()));
    entry.insert("phone", FLEncrypt::desEncrypt(contact.firstPhone(), desKey).value_or(QString()));
    book.append(entry);
  }
  // No contacts give an empty JSON array.
  return QString::fromUtf8(QJsonDocument(book).toJson(QJsonDocument::Indented));
}
