/*
 * Runs the treasure-room requests for the screens through one shared instance and turns each reply
 * into a typed result for its block. Joins and shakes share handShake, which takes the reply's
 * data object as the result. Room pages go into a caller-owned BoAwardRoomModel held through a
 * QPointer. History pages go into containers kept in FLLocalCache by key. m_historyLoads maps each
 * cache key to the serial of its newest request, so a reset can take over a load in flight and the
 * older reply is recognised when it lands.
 */
#include "api/BoAwardModel.h"

#include "api/BoAwardAPI.h"
#include "api/HomeModelSupport.h"
#include "core/model/FLLocalCache.h"
#include "core/model/UserInfoItem.h"
#include "core/net/NetSession.h"
#include "platform/MainScreen.h"

const QString BoAwardModel::kUseCacheText = QStringLiteral("使用缓存数据!");
const QString BoAwardModel::kNoMoreDataText = QStringLiteral("没有更多数据了!");

namespace {

// Hands a join or shake reply's "data" object over as the result; a reply
// without one is a failure.
void handShake(const std::optional<QVariantMap>& json, const QString& msg,
               const BoAwardModel::ShakeBlock& block) {
  // A missing reply and a data field that is not a JSON object both end in the Failed branch; a
  // data object, even an empty one, gives Ok.
  const QVariant data = json ? json->value(QStringLiteral("data")) : QVariant();
  if (data.typeId() != QMetaType::QVariantMap)
    return block(BoAwardShakeResult(), msg, ResultStatus::Failed);
  block(BoAwardShakeResult::initWithDataDic(data.toMap()), msg, ResultStatus::Ok);
}

}  // namespace

BoAwardModel& BoAwardModel::shareModel() {
  static BoAwardModel model;
  return model;
}

QString BoAwardModel::currentImgType() {
  // The phone window's height in points, as every request reports it; never
  // the desktop monitor's.
  return ApiReply::imgType(MainScreen::bounds().height());
}

void BoAwardModel::queryBoPrizeWithCurrpage(const QString& currpage, PrizeListBlock result) {
  BoAwardAPI::shareAPI().queryBoPrizeWithAccountId(
      NetSession::currentAccountId(), currpage, currentImgType(), kAppId, NetSession::currentSign(),
      [block = std::move(result)](const std::optional<QJsonObject>& json, const QString& msg,
                                  bool ok) {
        if (!block) return;
        // Transport success alone is not enough: the reply must also pass the status-zero check,
        // otherwise the block gets an empty list.
        if (!ok || !json || !ApiReply::passes(ReplyCheck::StatusZero, *json))
          return block({}, msg, ResultStatus::Failed);
        // Builds prize items from the data records, decrypting only the two named fields with the
        // prize-list endpoint's DES key.
        block(HomeModelSupport::decryptedRecords<BoAwardPrizeItem>(
                  json->value(QLatin1String("data")),
                  {QStringLiteral("prizemessageid"), QStringLiteral("imgpath")},
                  BoAwardAPI::kQueryBoPrize.keys().desKey),
              msg, ResultStatus::Ok);
      });
}

void BoAwardModel::getBoAwardShakeGoRoom(const QString& prizemessageid, ShakeBlock result) {
  BoAwardAPI::shareAPI().getBoAwardShakeGoRoomWithAccountID(
      NetSession::currentAccountId(), kAppId, prizemessageid, NetSession::currentSign(),
      [block = std::move(result)](const std::optional<QVariantMap>& json, const QString& msg,
                                  ResultStatus sent) {
        if (!block) return;
        // Without an answer the join may have been made (and its coins taken).
        if (!sent) return block(BoAwardShakeResult(), msg, sent);
        handShake(json, msg, block);
      });
}

void BoAwardModel::getBoAwardRoomInfo(BoAwardRoomModel* room, bool reset,
                                      const QString& prizemessageid, RoomBlock result) {
  // With no room, page 0 is still requested, but its reply ends in Failed because the weak pointer
  // is null.
  qint64 page = 0;
  if (room) {
    // A reset sets currentPage to -1 and totalPage to 0, so the check below passes and page 0 is
    // asked. Example: currentPage 2 of totalPage 3 asks page 3; currentPage 3 of 3 stops here.
    room->cleanCache(reset);
    if (room->currentPage >= room->totalPage) {
      if (result) result(nullptr, kNoMoreDataText, ResultStatus::Failed);
      return;
    }
    page = room->currentPage + 1;
  }
  BoAwardAPI::shareAPI().getBoAwardRoomWithAccountID(
      NetSession::currentAccountId(), kAppId, prizemessageid, NetSession::currentSign(),
      QString::number(page),
      [weak = QPointer<BoAwardRoomModel>(room), block = std::move(result)](
          const std::optional<QVariantMap>& json, const QString& msg, bool ok) {
        if (ok && json && weak) {
          weak->initWithDic(*json);
          if (block) block(weak.data(), msg, ResultStatus::Ok);
          return;
        }
        if (block) block(nullptr, msg, ResultStatus::Failed);
      });
}

void BoAwardModel::getBoAwardHistoryType(const QString& type, const QString& cacheKey,
                                         bool usedCache, bool reset, HistoryBlock result) {
  auto stored = std::dynamic_pointer_cast<BoAwardHistoryModel>(
      FLLocalCache::notCreateGetDataWithKey(cacheKey));
  if (stored && usedCache) {
    if (result) result(stored, kUseCacheText, ResultStatus::Ok);
    return;
  }
  const bool inFlight = m_historyLoads.contains(cacheKey);
  if (stored && !reset && inFlight) {
    if (result) result(stored, QString(), ResultStatus::AlreadyLoading);
    return;
  }
  if (stored && !reset && stored->currentPage() >= stored->totalPage()) {
    if (result) result(stored, kNoMoreDataText, ResultStatus::Ok);
    return;
  }
  if (!stored && !reset && inFlight) {
    // The first page is on its way; asking for page 0 again would add it twice.
    auto made = FLLocalCache::autoCreateGetDataWithKey<BoAwardHistoryModel>(cacheKey);
    if (result) result(made, QString(), ResultStatus::AlreadyLoading);
    return;
  }
  // A reset or an absent container restarts at page 0; otherwise it asks for the page after the
  // stored one, e.g. stored page 1 of 3 asks page 2.
  const qint64 page = (!stored || reset) ? 0 : stored->currentPage() + 1;
  // Serials only grow, so a later request for this key carries a larger number; insert replaces
  // any older entry, which marks that older reply as superseded.
  const quint64 serial = ++m_lastSerial;
  m_historyLoads.insert(cacheKey, serial);

  const ApiEndpoint& endpoint = BoAwardAPI::kQueryHistoryRoom;
  ApiRequest::sendForData(
      endpoint, QVariantMap{{"accountId", NetSession::currentAccountId()}, {"appid", kAppId}},
      {{"type", type}, {"currpage", QString::number(page)}}, NetSession::currentSign(),
      [this, cacheKey, page, serial, block = std::move(result)](
          const std::optional<QVariantMap>& json, const QString& msg) {
        auto history = FLLocalCache::autoCreateGetDataWithKey<BoAwardHistoryModel>(cacheKey);
        // Only the newest request for this key may touch the container; an older one reports
        // Superseded and leaves both the entry and the data alone.
        if (m_historyLoads.value(cacheKey) != serial) {
          if (block) block(history, QString(), ResultStatus::Superseded);
          return;
        }
        // Cleared before the data is taken in, also on failure, so the next call is not treated as
        // in flight.
        m_historyLoads.remove(cacheKey);
        if (json) {
          // Page 0 sets the reset flag so initWithDic empties the list before appending; later
          // pages append.
          history->setReset(page == 0);
          history->initWithDic(*json);
        }
        if (block) block(history, msg, json ? ResultStatus::Ok : ResultStatus::Failed);
      });
}

void BoAwardModel::getBoAwardShake(const QString& prizemessageid, ShakeBlock result) {
  ApiRequest::sendForData(
      BoAwardAPI::kShakeBoPrize,
      QVariantMap{{"prizemessageid", prizemessageid},
                  {"accountId", NetSession::currentAccountId()},
                  {"appid", kAppId}},
      {}, NetSession::currentSign(),
      [block = std::move(result)](const std::optional<QVariantMap>& json, const QString& msg) {
        // There is no separate sent status here: handShake alone decides, from whether data is an
        // object.
        if (block) handShake(json, msg, block);
      });
}
