/*
 * Turns the prize API's replies into the results UserPrizeModel hands to its callers. Each of the
 * four list operations reads the account id and sign when it is called and passes loadList a
 * function that sends one page. loadList gives each cached container one load at a time, using a
 * serial from beginLoad. It drops replies that a reset has overtaken and fills the container with
 * initWithDic on success. The detail, tips and holding queries call UserPrizeAPI directly. Their
 * handlers check status "0" and decrypt fields where the endpoint needs it, and they call the
 * block only when it is non-empty.
 */
#include "api/UserPrizeModel.h"

#include "api/ApiLog.h"
#include "api/PrizeRecords.h"
#include "api/UserPrizeAPI.h"
#include "core/model/FLClient.h"
#include "core/model/FLLocalCache.h"
#include "core/model/UserInfoItem.h"
#include "core/net/NetSession.h"
#include "platform/MainQueue.h"

// kNoMoreText goes to the block when a list without reset has no page left. kNoTipsText is used
// when the tips reply yields no section. kDataSuccessText replaces the server's msg on success in
// pickedBlock and in the ad queries.
const QString UserPrizeModel::kNoMoreText = QStringLiteral("没有更多了!");
const QString UserPrizeModel::kNoTipsText = QStringLiteral("暂无奖品提示");
const QString UserPrizeModel::kDataSuccessText = QStringLiteral("数据获取成功");

namespace {

// Sends one page of a list: the page as decimal text, then the API's block.
using PageSender = std::function<void(const QString& page, APIResultBlock result)>;

// Decides how loadList judges a reply before it touches the list. Under both checks a reply that
// carries "status" must pass the status-zero test, so the two differ only on replies without
// "status".
enum class ListCheck {
  // "status" must be "0" (the API already passed nothing otherwise).
  StatusZero,
  // A reply without "status" is taken in; one with a failed "status" is not.
  NoFailedStatus,
};

// The paging rule shared by the four prize lists.
void loadList(const QString& cacheKey, bool reset, ListCheck check,
              std::optional<ApiEndpoint> decryptWith, const PageSender& send,
              UserPrizeModel::PrizeListBlock block) {
  // Fetches the container under cacheKey, creating it when absent. The container carries the page
  // counters and the in-flight serial used below.
  auto list = FLLocalCache::autoCreateGetDataWithKey<UserPrizeItemModelBase>(cacheKey);
  // A call without reset is refused while loadInFlight() reports a load. A reset skips this test
  // and takes over through the new serial it gets from beginLoad.
  if (!reset && list->loadInFlight()) {
    // Taking the next page now would ask for the page already on its way.
    if (block) block(list, QString(), ResultStatus::AlreadyLoading);
    return;
  }
  list->setReset(reset);
  // Example: currentPage 2 and totalPage 3 give page 3, which fails the next test with
  // kNoMoreText. A reset always asks for page 0, whatever the counters hold.
  const qint64 page = reset ? 0 : list->currentPage() + 1;
  // Only loads without reset can stop here; nothing is sent and the block runs before loadList
  // returns.
  if (!reset && page >= list->totalPage()) {
    if (block) block(list, UserPrizeModel::kNoMoreText, ResultStatus::Failed);
    return;
  }
  // beginLoad gives the serial this request owns. The reply compares it with loadInFlight() to
  // learn whether a later beginLoad has replaced it.
  const quint64 serial = list->beginLoad();
  send(QString::number(page),
       [cacheKey, reset, check, decryptWith, list, serial, block = std::move(block)](
           const std::optional<QVariantMap>& json, const QString& msg, bool ok) {
         // The reply is stale when the container's in-flight value no longer equals this request's
         // serial. Only the owning request calls endLoad, so a superseded reply cannot end the
         // newer load.
         const bool stale = list->loadInFlight() != serial;
         if (!stale) list->endLoad();
         // Looked up again by key instead of reusing the captured list, so the reply lands in
         // whatever container the cache holds for the key when the reply arrives.
         auto current = FLLocalCache::autoCreateGetDataWithKey<UserPrizeItemModelBase>(cacheKey);
         // The key is set even for a stale reply; lists sent without an endpoint get an empty key.
         current->setDesKey(decryptWith ? decryptWith->keys().desKey : QString());
         if (stale) {
           if (block) block(current, QString(), ResultStatus::Superseded);
           return;
         }
         bool success = ok && json;
         if (success && check == ListCheck::StatusZero)
           success = ApiReply::passes(ReplyCheck::StatusZero, *json);
         // Applies under both checks. With StatusZero it repeats the test above; with
         // NoFailedStatus it is the only status test, so a reply lacking "status" is taken in as
         // it is.
         if (success && json->contains(QStringLiteral("status")))
           success = ApiReply::passes(ReplyCheck::StatusZero, *json);
         if (success) {
           // The reset flag is set again because this container may be a different object from the
           // one marked before the request. initWithDic parses the items of all four lists as
           // UserPrizeOtherItem.
           current->setReset(reset);
           current->initWithDic(*json, UserPrizeItemModelBase::itemClass<UserPrizeOtherItem>());
         }
         // A failure still gets the container, left as it was, with the network or reply msg.
         if (block) block(current, msg, success);
       });
}

// The detail record from "data" with "imgpath" decrypted on status "0"; an
// empty record and the message otherwise.
APIResultBlock detailBlock(const ApiEndpoint& endpoint, UserPrizeModel::DetailBlock block) {
  // The endpoint is copied into the handler and its DES key is read when the reply arrives. With
  // an empty block the reply is not parsed at all.
  return [endpoint, block = std::move(block)](const std::optional<QVariantMap>& json,
                                              const QString& msg, bool ok) {
    if (!block) return;
    if (!ok || !json || !ApiReply::passes(ReplyCheck::StatusZero, *json))
      return block(PrizeDetailItem(), msg, ResultStatus::Failed);
    // Only "imgpath" is named for decryption inside "data" before the record is built.
    block(PrizeDetailItem::initWithDataDic(
              ApiReply::decryptFields(json->value(QStringLiteral("data")),
                                      {QStringLiteral("imgpath")}, endpoint.keys().desKey)
                  .toMap()),
          msg, ResultStatus::Ok);
  };
}

// On status "0": (what `pick` takes from the reply, "数据获取成功", ok); an
// empty T and the message otherwise.
template <class T>
APIResultBlock pickedBlock(TypedResultBlock<T> block, T (*pick)(const QVariantMap& reply)) {
  return [block = std::move(block), pick](const std::optional<QVariantMap>& json,
                                          const QString& msg, bool ok) {
    if (!block) return;
    if (!ok || !json || !ApiReply::passes(ReplyCheck::StatusZero, *json))
      return block(T(), msg, ResultStatus::Failed);
    // On success the server's msg is replaced by kDataSuccessText; failures keep the msg.
    block(pick(*json), UserPrizeModel::kDataSuccessText, ResultStatus::Ok);
  };
}

bool holdsPrize(const QVariantMap& reply) {
  // A missing "data" or "ishave" converts to 0 and so reads as not held; only exactly 1 counts as
  // held.
  return reply.value(QStringLiteral("data")).toMap().value(QStringLiteral("ishave")).toInt() == 1;
}

}  // namespace

// Built on the first call and reused afterwards; C++ runs this construction once even when the
// first calls are concurrent.
UserPrizeModel& UserPrizeModel::shareModel() {
  static UserPrizeModel model;
  return model;
}

void UserPrizeModel::queryUnExchangePrize(bool reset, const QString& cacheKey,
                                          PrizeListBlock result) {
  // The account id and sign are read here and captured, so the request goes out with the session
  // as it is at call time.
  const QString account = NetSession::currentAccountId(), sign = NetSession::currentSign();
  loadList(
      cacheKey, reset, ListCheck::NoFailedStatus, std::nullopt,
      [account, sign](const QString& page, APIResultBlock done) {
        UserPrizeAPI::shareAPI().queryUnExchangePrizeWithAccountID(account, kAppId, page, sign,
                                                                   std::move(done));
      },
      std::move(result));
}

void UserPrizeModel::getOthersPrizePoolWithType(const QString& type, bool reset,
                                                const QString& cacheKey, PrizeListBlock result) {
  const QString account = NetSession::currentAccountId(), sign = NetSession::currentSign();
  // Unlike the unexchanged and expired lists, this list requires status "0" and gives the
  // container the kQueryPrizeAccount key.
  loadList(
      cacheKey, reset, ListCheck::StatusZero, UserPrizeAPI::kQueryPrizeAccount,
      [type, account, sign](const QString& page, APIResultBlock done) {
        UserPrizeAPI::shareAPI().getOthersPrizePoolWithType(type, account, kAppId, page, sign,
                                                            std::move(done));
      },
      std::move(result));
}

void UserPrizeModel::OutTime(bool reset, const QString& cacheKey, PrizeListBlock result) {
  const QString account = NetSession::currentAccountId(), sign = NetSession::currentSign();
  loadList(
      cacheKey, reset, ListCheck::NoFailedStatus, std::nullopt,
      [account, sign](const QString& page, APIResultBlock done) {
        UserPrizeAPI::shareAPI().queryOutTimePrizeWithAccountID(account, kAppId, page, sign,
                                                                std::move(done));
      },
      std::move(result));
}

void UserPrizeModel::getTradeList(bool reset, const QString& cacheKey, PrizeListBlock result) {
  const QString account = NetSession::currentAccountId(), sign = NetSession::currentSign();
  // Same handling as the pool list, but the container gets the kQueryTradeList key.
  loadList(
      cacheKey, reset, ListCheck::StatusZero, UserPrizeAPI::kQueryTradeList,
      [account, sign](const QString& page, APIResultBlock done) {
        UserPrizeAPI::shareAPI().getUserTradeList(account, kAppId, page, sign, std::move(done));
      },
      std::move(result));
}

void UserPrizeModel::getQueryPrizesTips(TipsBlock result) {
  UserPrizeAPI::shareAPI().getQueryPrizesTips(
      NetSession::currentAccountId(), kAppId, NetSession::currentSign(),
      [result = std::move(result)](const std::optional<QVariantMap>& json, const QString& msg,
                                   bool ok) {
        if (!result) return;
        // This handler never checks "status"; any dictionary reply is searched for sections.
        if (!ok || !json) return result({}, msg, false);
        QList<QueryPrizesTipsModel> sections;
        const QVariant data = json->value(QStringLiteral("data"));
        if (data.typeId() == QMetaType::QVariantList) {
          for (const QVariant& entry : data.toList()) {
            // Entries that are not objects are skipped, so a list holding only such entries ends
            // with kNoTipsText.
            if (entry.typeId() != QMetaType::QVariantMap) continue;
            const QVariantMap section = entry.toMap();
            QueryPrizesTipsModel tips;
            tips.initWith(BaseModel::textOf(section.value(QStringLiteral("tipHead"))),
                          section.value(QStringLiteral("contents")).toList());
            sections.append(tips);
          }
        }
        if (sections.isEmpty()) return result({}, kNoTipsText, false);
        result(sections, msg, true);
      });
}

void UserPrizeModel::queryPrizeDetail2WithExchangeid(const QString& exchangeid,
                                                     DetailBlock result) {
  UserPrizeAPI::shareAPI().queryPrizeDetail2WithAccountId(
      NetSession::currentAccountId(), exchangeid, FLClient::getAppVersion(), kAppId,
      NetSession::currentSign(), detailBlock(UserPrizeAPI::kQueryPrizeDetail2, std::move(result)));
}

// Handled the same way as queryPrizeDetail2WithExchangeid, but decrypted with the
// kPrizeNotPayDetail key.
void UserPrizeModel::prizeNotPayDetailWithPayid(const QString& payid, DetailBlock result) {
  UserPrizeAPI::shareAPI().prizeNotPayDetailWithAccountId(
      NetSession::currentAccountId(), payid, kAppId, NetSession::currentSign(),
      detailBlock(UserPrizeAPI::kPrizeNotPayDetail, std::move(result)));
}

void UserPrizeModel::queryPrizeTypeWithExchangeid(const QString& exchangeid, const QString& version,
                                                  DetailBlock result) {
  UserPrizeAPI::shareAPI().queryPrizeTypeWithAccountId(
      NetSession::currentAccountId(), exchangeid, version, kAppId, NetSession::currentSign(),
      [block = std::move(result)](const std::optional<QVariantMap>& json, const QString& msg,
                                  bool ok) {
        if (!block) return;
        if (!ok || !json || !ApiReply::passes(ReplyCheck::StatusZero, *json))
          return block(PrizeDetailItem(), msg, ResultStatus::Failed);
        // The whole of "data" is decrypted here, not one field. A nullopt result fails with
        // BaseAPI's failure text instead of the server msg.
        const auto data = ApiReply::decryptWholeData(json->value(QStringLiteral("data")),
                                                     UserPrizeAPI::kQueryPrizeType.keys().desKey);
        if (!data) return block(PrizeDetailItem(), BaseAPI::kDataFailureText, ResultStatus::Failed);
        block(PrizeDetailItem::initWithDataDic(data->toMap()), msg, ResultStatus::Ok);
      });
}

void UserPrizeModel::queryAccountUnExchangePrizeWithPrizeid(const QString& prizeid,
                                                            TypedResultBlock<bool> result) {
  // pickedBlock with holdsPrize reduces the reply to one bool. A failed reply gives false, which a
  // caller cannot tell apart from "not held" without the status.
  UserPrizeAPI::shareAPI().queryAccountUnExchangePrizeWithAccountId(
      NetSession::currentAccountId(), prizeid, kAppId, NetSession::currentSign(),
      pickedBlock<bool>(std::move(result), holdsPrize));
}
