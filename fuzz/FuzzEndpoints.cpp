/*
 * Builds the endpoint table once, as a function-local static. Each entry pairs a name with a
 * lambda that calls one model method with fixed arguments and a completion. Completions come from
 * Filling, whose call operators accept data with message and flag, data with message, or message
 * with flag only; each passes any data to consume and then calls done. consume chooses by the
 * data's type: raw QVariant data fills each listed record type through fill, typed lists and pages
 * are read as they are, and records are read through use, which runs every field getter, the
 * description and the dictionary.
 */
#include "FuzzEndpoints.h"

#include <QVariant>
#include <memory>
#include <type_traits>

#include "api/AboutUsModel.h"
#include "api/AdCommentRecords.h"
#include "api/AdvDetailModel.h"
#include "api/BoAwardModel.h"
#include "api/BoAwardRecords.h"
#include "api/CoinDetailModel.h"
#include "api/DealModel.h"
#include "api/ExchangeCenterModel.h"
#include "api/GameCenterModel.h"
#include "api/HomeADEndpoints.h"
#include "api/HomeADListItem.h"
#include "api/HomeADModel.h"
#include "api/HomeADTypeItem.h"
#include "api/OthersModel.h"
#include "api/PrizeRecords.h"
#include "api/RMBTradeModel.h"
#include "api/RankListModel.h"
#include "api/ShakeAdvModel.h"
#include "api/TaskModel.h"
#include "api/UserInfoModel.h"
#include "api/UserOperationModel.h"
#include "api/UserPrizeModel.h"
#include "api/UserRmbDetailModel.h"
#include "core/model/UserInfoItem.h"

namespace {

using Done = std::function<void()>;

// Reads every property of a record the way screens and the log do.
void use(const BaseModel& record) {
  // Walks the record's field table and reads each property as text, so every getter runs on
  // whatever the reply supplied.
  for (const BaseModel::Field& f : record.fieldTable())
    (void)record.text(f.property);
  (void)record.description();
  (void)record.getDictionaryByAttributes();
}

// Fills record T from every dictionary in the value (lists and nested
// dictionaries included, a few levels deep), as the screens fill their rows.
template <class T>
void fill(const QVariant& value, int depth = 0) {
  // Only depths 0 to 4 are filled. Input nested deeper is ignored, so deeply nested JSON cannot
  // recurse without bound.
  if (depth > 4) return;
  if (value.typeId() == QMetaType::QVariantList) {
    const QVariantList list = value.toList();
    // A list is used twice: once as a page of records through recordsFromArray, and again for each
    // map element on its own, one level deeper, so lists inside those elements are reached too.
    for (const T& record : recordsFromArray<T>(list))
      use(record);
    for (const QVariant& item : list)
      if (item.typeId() == QMetaType::QVariantMap) fill<T>(item, depth + 1);
    return;
  }
  // Scalars and other kinds of value fill nothing.
  if (value.typeId() != QMetaType::QVariantMap) return;
  const QVariantMap map = value.toMap();
  // After filling and reading, the record is archived and restored into a fresh one, so the
  // archive round trip also runs on values shaped by the reply.
  T record = T::initWithDataDic(map);
  use(record);
  T restored;
  restored.restore(static_cast<const BaseModel&>(record).archive());
  // Only list-valued children recurse; a map held directly inside a map is not filled as a record.
  for (const QVariant& child : map)
    if (child.typeId() == QMetaType::QVariantList) fill<T>(child, depth + 1);
}

// Reads each record of any iterable of records, such as a typed page or list.
template <class List>
void usePaged(const List& list) {
  for (const auto& record : list)
    use(record);
}

// Reads what a completion hands over: raw data fills the records Ts, typed
// records are read as they are.
template <class... Ts>
void consume(const QVariant& data) {
  (fill<Ts>(data), ...);
}
// Data delivered as a map is wrapped back into a QVariant, so the same fill path runs for each T.
template <class... Ts>
void consume(const QVariantMap& data) {
  (fill<Ts>(QVariant(data)), ...);
}
// Typed lists ignore Ts: their records arrive already built, so they are only read.
template <class... Ts, class Record>
void consume(const QList<Record>& list) {
  usePaged(list);
}
// Of an exchange page, only its prizes are read.
template <class... Ts>
void consume(const ExchangePrizePage& page) {
  usePaged(page.prizes);
}
template <class... Ts>
void consume(const BaseModel& record) {
  use(record);
}
// String lists hold no records, so nothing is read.
template <class... Ts>
void consume(const QStringList&) {}
// Any other typed value: a record is read, the rest is taken as handed over.
template <class... Ts, class Other>
void consume(const Other& value) {
  // A record of a type derived from BaseModel lands here rather than in the BaseModel overload,
  // because deducing Other gives an exact match. That is why is_base_of is checked. Other values,
  // such as strings or numbers, are taken and ignored.
  if constexpr (std::is_base_of_v<BaseModel, Other>) use(value);
}
template <class... Ts>
void consume(const AdCommentPage& page) {
  // Comment pages are read through each reply's shown sender, across every comment.
  for (const AdComment& comment : page.comments)
    for (const AdCommentReply& reply : comment.replies)
      (void)reply.shownSender();
}

// A completion of any model's shape that reads its data and says it is done.
template <class... Ts>
struct Filling {
  // Called after the data of each completion has been read; the caller counts these calls.
  Done done;
  template <class Data>
  void operator()(const Data& data, const QString&, bool) const {
    // Reading comes before done, so everything the completion reads is finished by the time the
    // caller sees it complete.
    consume<Ts...>(data);
    done();
  }
  template <class Data>
  void operator()(const Data& data, const QString&) const {
    consume<Ts...>(data);
    done();
  }
  // Completions that carry no data only signal done.
  void operator()(const QString&, bool) const { done(); }
};

// Builds a completion that fills the given record types from raw results.
template <class... Ts>
Filling<Ts...> filling(Done done) {
  return Filling<Ts...>{std::move(done)};
}

// A completion that fills no record types; typed results are still read by consume's typed
// overloads.
Filling<> plain(Done done) {
  return Filling<>{std::move(done)};
}

}  // namespace

// The table is built on the first call and shared afterwards. Its order decides which endpoint an
// index selects, so reordering entries changes what each stored input drives.
const std::vector<FuzzEndpoint>& fuzzEndpoints() {
  static const std::vector<FuzzEndpoint> table = {
      {"queryAdvList",
       [](Done d) {
         // Arguments are fixed sample values; only the reply bytes differ between inputs.
         HomeADModel::sharedModel().queryAdvListWithPagecount("1", "0", "",
                                                              filling<HomeADListItem>(d));
       }},
      {"queryCollectAdvList",
       [](Done d) {
         HomeADModel::sharedModel().queryCollectListWithPagecount("1", "0", "",
                                                                  filling<HomeADListItem>(d));
       }},
      {"collectAdv",
       [](Done d) {
         // plain completions still read typed results through consume, even though they fill no
         // records from raw data.
         HomeADModel::sharedModel().queryCollectOrCancelAccountId("", "2", "7", plain(d));
       }},
      {"iWant",
       [](Done d) { HomeADModel::sharedModel().IwangtWithAdvId("7", "1", "sign", plain(d)); }},
      {"queryAdvDetail",
       [](Done d) {
         // Reads the detail and each of its awards, then signals done once.
         HomeADModel::sharedModel().queryAdvDetailWithAdvid(
             "7", [d](const AdvDetailModel& detail, const QString&, bool) {
               use(detail);
               for (const SellerDetailAward& award : detail.awards())
                 use(award);
               d();
             });
       }},
      {"queryAdvPrizeDetail2",
       [](Done d) {
         HomeADModel::sharedModel().queryAdvPrizeDetail2WithPrizeid("7", true,
                                                                    filling<PrizeDetailItem>(d));
       }},
      {"queryShopDetail",
       [](Done d) { HomeADModel::sharedModel().queryShopDetailWithShopid("7", plain(d)); }},
      {"getShakeData",
       [](Done d) {
         // Reads the shake's award as a record and asks it for its won index before done.
         HomeADModel::sharedModel().getShakeDataWithAdvid(
             "7", "pass", [d](const ShakeResult& shake, const QString&, bool) {
               use(shake.award);
               (void)shake.award.wonAwardIndex();
               d();
             });
       }},
      {"queryAdvbyId",
       [](Done d) {
         HomeADModel::sharedModel().queryAdvbyIdWithAdvid("7", filling<HomeADListItem>(d));
       }},
      {"getAccountPoints", [](Done d) { HomeADModel::sharedModel().getAccountPoints(plain(d)); }},
      {"addAccountShakeCount",
       [](Done d) { HomeADModel::sharedModel().addAccountShakeCountWithAdvid("7", plain(d)); }},
      {"queryshakecode",
       [](Done d) { HomeADModel::sharedModel().queryshakecodeWithShakecode("888888", plain(d)); }},
      {"queryAdvType",
       [](Done d) { HomeADModel::sharedModel().queryAdvType(filling<HomeADTypeItem>(d)); }},
      {"queryUnExchangePrize",
       [](Done d) {
         // These paged calls pass a cache key and receive a shared pointer that may be null, so
         // the list is read only when one is given.
         UserPrizeModel::shareModel().queryUnExchangePrize(
             true, "fuzz.unexchange",
             [d](const std::shared_ptr<UserPrizeItemModelBase>& list, const QString&, bool) {
               if (list) usePaged(list->items<UserPrizeOtherItem>());
               d();
             });
       }},
      {"getOthersPrizePool",
       [](Done d) {
         UserPrizeModel::shareModel().getOthersPrizePoolWithType(
             "1", true, "fuzz.pool",
             [d](const std::shared_ptr<UserPrizeItemModelBase>& list, const QString&, bool) {
               if (list) usePaged(list->items<UserPrizeOtherItem>());
               d();
             });
       }},
      {"outTime",
       [](Done d) {
         UserPrizeModel::shareModel().OutTime(
             true, "fuzz.outtime",
             [d](const std::shared_ptr<UserPrizeItemModelBase>& list, const QString&, bool) {
               if (list) usePaged(list->items<UserPrizeOtherItem>());
               d();
             });
       }},
      {"getTradeList",
       [](Done d) {
         UserPrizeModel::shareModel().getTradeList(
             true, "fuzz.trade",
             [d](const std::shared_ptr<UserPrizeItemModelBase>& list, const QString&, bool) {
               if (list) usePaged(list->items<UserPrizeOtherItem>());
               d();
             });
       }},
      {"getQueryPrizesTips",
       [](Done d) {
         // Each section's tips content is read as a list of records.
         UserPrizeModel::shareModel().getQueryPrizesTips(
             [d](const QList<QueryPrizesTipsModel>& sections, const QString&, bool) {
               for (const QueryPrizesTipsModel& s : sections)
                 usePaged(s.tipsContent());
               d();
             });
       }},
      {"queryPrizeDetail2",
       [](Done d) {
         UserPrizeModel::shareModel().queryPrizeDetail2WithExchangeid("9",
                                                                      filling<PrizeDetailItem>(d));
       }},
      {"prizeNotPayDetail",
       [](Done d) {
         UserPrizeModel::shareModel().prizeNotPayDetailWithPayid("9", filling<PrizeDetailItem>(d));
       }},
      {"queryPrizeType",
       [](Done d) {
         UserPrizeModel::shareModel().queryPrizeTypeWithExchangeid("9", "1",
                                                                   filling<PrizeDetailItem>(d));
       }},
      {"queryAccountUnExchangePrize",
       [](Done d) {
         UserPrizeModel::shareModel().queryAccountUnExchangePrizeWithPrizeid(
             "9", filling<AccountItem>(d));
       }},
      {"queryUnExchangePrizeByUser",
       [](Done d) {
         UserPrizeModel::shareModel().queryUnExchangePrizeByUserWithAdvid("7", plain(d));
       }},
      {"exchangeForExpress",
       [](Done d) {
         UserPrizeModel::shareModel().exchangeForExpressWithExchangeid("9", "13800138000", "a", "b",
                                                                       plain(d));
       }},
      {"sellPrize",
       [](Done d) { UserPrizeModel::shareModel().sellPrizeWithExchangeid("9", "10", plain(d)); }},
      {"queryCommentList",
       [](Done d) {
         UserPrizeModel::shareModel().queryCommentListWithAdvid("7", "1", "10", plain(d));
       }},
      {"queryBoPrize",
       [](Done d) {
         BoAwardModel::shareModel().queryBoPrizeWithCurrpage("1", filling<BoAwardPrizeItem>(d));
       }},
      {"getBoAwardShakeGoRoom",
       [](Done d) {
         // Both shake calls hand back a typed result, which is read as a record.
         BoAwardModel::shareModel().getBoAwardShakeGoRoom(
             "5", [d](const BoAwardShakeResult& result, const QString&, bool) {
               use(result);
               d();
             });
       }},
      {"getBoAwardRoomInfo",
       [](Done d) {
         // The room model is created here and handed to the call to be filled; the completion
         // releases it with deleteLater.
         auto* room = new BoAwardRoomModel;
         BoAwardModel::shareModel().getBoAwardRoomInfo(
             room, true, "5", [d, room](BoAwardRoomModel* filled, const QString&, bool) {
               // filled may be null, so the room's items and their codes are read only when it is
               // given.
               if (filled) {
                 usePaged(filled->itemLists());
                 for (const BoAwardRoomModelItem& item : filled->itemLists())
                   (void)item.bocodeArray();
               }
               room->deleteLater();
               d();
             });
       }},
      {"getBoAwardHistory",
       [](Done d) {
         // The history result is a shared pointer and is read only when present.
         BoAwardModel::shareModel().getBoAwardHistoryType(
             "1", "fuzz.bohistory", false, true,
             [d](const std::shared_ptr<BoAwardHistoryModel>& history, const QString&, bool) {
               if (history) usePaged(history->itemList());
               d();
             });
       }},
      {"getBoAwardShake",
       [](Done d) {
         BoAwardModel::shareModel().getBoAwardShake(
             "5", [d](const BoAwardShakeResult& result, const QString&, bool) {
               use(result);
               d();
             });
       }},
      {"getCoinDetail",
       [](Done d) {
         // Reads the items of every month of the coin detail.
         UserOperationModel::sharedModel().getCoinDetail(
             true, [d](CoinDetailModel& model, const QString&, bool) {
               for (const CoinDetailItemMonth& month : model.details())
                 usePaged(month.detailItems);
               d();
             });
       }},
      {"getCoinChargeList",
       [](Done d) {
         // The charge list arrives as an optional; when it is empty nothing is read, otherwise
         // each item and its point values are.
         UserOperationModel::sharedModel().getCoinChargeList(
             [d](const std::optional<QList<CoinChargeItem>>& items, const QString&, bool) {
               if (items)
                 for (const CoinChargeItem& item : *items) {
                   use(item);
                   (void)item.chargePoints();
                   (void)item.disPoints();
                 }
               d();
             });
       }},
      {"createCoinChargeOrder",
       [](Done d) {
         UserOperationModel::sharedModel().createCoinChargeOrider(100, "1", plain(d));
       }},
      {"getUserRmbDetail",
       [](Done d) {
         // Each month is read as a record, then each of its items together with its icon.
         UserOperationModel::sharedModel().getUserRmbDetail(
             true, "fuzz.rmb",
             [d](const std::shared_ptr<UserRmbDetailModel>& model, const QString&, bool) {
               if (model)
                 for (const UserRmbDetailModelMonth& month : model->data()) {
                   use(month);
                   for (const UserRmbDetailModelItem& item : month.pointArr()) {
                     use(item);
                     (void)item.itemIcon();
                   }
                 }
               d();
             });
       }},
      {"getRankList",
       [](Done d) {
         // The other entries are read as a page, and the user's own entry only when present.
         RankListModel::getRankListWithCacheKey(
             "kqueryintegralRank", true,
             [d](const std::shared_ptr<RankListDataModel>& list, const QString&, bool) {
               if (list) {
                 usePaged(list->othersItem());
                 if (list->selfItem()) use(*list->selfItem());
               }
               d();
             });
       }},
      {"getJuniorRank",
       [](Done d) {
         // Contacts go in as a one-element list with a sample name and number.
         RankListModel::getJuniorRankInfo(
             QList<Contact>{Contact::named("A", "13800138000")}, true,
             [d](const std::shared_ptr<RankListDataModel>& list, const QString&, bool) {
               if (list) usePaged(list->othersItem());
               d();
             });
       }},
      {"getTasks",
       [](Done d) {
         // Tasks arrive as a typed list and are read as they are.
         TaskModel::getTasks([d](const QList<TaskModelItem>& tasks, const QString&, bool) {
           usePaged(tasks);
           d();
         });
       }},
      {"getTaskAward", [](Done d) { TaskModel::getTaskAward("20141110001", plain(d)); }},
      {"getGames",
       [](Done d) {
         // The game list is read from the model handed to the completion.
         GameCenterModel::getDataFromServes(
             [d](const GameCenterModel& games, const QString&, bool) {
               usePaged(games.itemList());
               d();
             });
       }},
      {"getBigThings",
       [](Done d) { AboutUsModel::getBigThings("2015", 1, filling<AboutUsBigThingItem>(d)); }},
      {"queryCaiOpen", [](Done d) { ExchangeCenterModel::sharedModel().queryCaiOpen(plain(d)); }},
      {"getCaiRate", [](Done d) { ExchangeCenterModel::sharedModel().getCaiRate(plain(d)); }},
      {"getPhoneRate", [](Done d) { ExchangeCenterModel::sharedModel().getPhoneRate(plain(d)); }},
      {"saveCaipiao",
       [](Done d) {
         // The lottery numbers go in as a three-element list.
         ExchangeCenterModel::sharedModel().saveCaipiao("1", {"01", "02", "03"}, plain(d));
       }},
      {"applyBillPayment",
       [](Done d) {
         ExchangeCenterModel::sharedModel().applyBillPayment("100", "13800138000", plain(d));
       }},
      {"queryRandomBanner",
       [](Done d) {
         ExchangeCenterModel::sharedModel().queryRandomBanner(filling<RandomBannerItem>(d));
       }},
      {"queryExPrizeNew",
       [](Done d) {
         ExchangeCenterModel::sharedModel().queryExPrizeNew("1", "", "1",
                                                            filling<ExchangePrizeItem>(d));
       }},
      {"queryPrizeList",
       [](Done d) {
         ExchangeCenterModel::sharedModel().queryPrizeList("1", "1", "", "0",
                                                           filling<ExchangePrizeItem>(d));
       }},
      {"queryAccountPrizeList",
       [](Done d) {
         DealModel::sharedModel().queryAccountPrizeListWithExchangeid("9", filling<AccountItem>(d));
       }},
      {"buyExchangePrize",
       [](Done d) { DealModel::sharedModel().buyExchangePrizeWithAdvid("7", "9", "1", plain(d)); }},
      {"queryLocalPrizeDetail",
       [](Done d) {
         DealModel::sharedModel().queryLocalPrizeDetailWithPrizeid("9",
                                                                   filling<PrizeDetailItem>(d));
       }},
      {"toGetRedEnvelope",
       [](Done d) { DealModel::sharedModel().toGetRedEnvelopeWithAdvid("7", plain(d)); }},
      {"createOrder",
       [](Done d) {
         // With no record types, raw data from this call is not filled; only a typed result would
         // be read.
         RMBTradeModel::sharedModel().createOrder("0", "1.00", "1", "1", "s", "b", "1", "9", "", "",
                                                  filling<>(d));
       }},
      {"givingPrizes",
       [](Done d) { OthersModel::shareModel().givingPrizes("9", "13800138000", plain(d)); }},
      {"shopIn",
       [](Done d) {
         // This completion takes only a message and a flag, so a plain lambda signals done.
         OthersModel::shareModel().shopIn("n", "t", "p", "w", [d](const QString&, bool) { d(); });
       }},
      {"login",
       [](Done d) {
         // After login, the shared user's description is read before done.
         UserInfoModel::sharedModel().loginWithPhone(
             "13800138000", "sandbox123", [d](const QString&, bool) {
               (void)UserInfoItem::sharedUser().description();
               d();
             });
       }},
      {"queryUserDetail",
       [](Done d) { UserInfoModel::sharedModel().queryUserDetail(filling<UserInfoItem>(d)); }},
      {"fetchAuthCode",
       [](Done d) {
         UserInfoModel::sharedModel().fetchAuthCodeWithPhone("13800138000", plain(d));
       }},
      {"register",
       [](Done d) {
         UserInfoModel::sharedModel().registerWithPhone("13800138000", "pw", "123456", plain(d));
       }},
      {"updateUserDetail",
       [](Done d) {
         // Only the nickname is set; every other field keeps its default.
         UserDetailFields fields;
         fields.nickname = QStringLiteral("n");
         UserInfoModel::sharedModel().updateUserDetailWithNickname(fields, plain(d));
       }},
      {"matchAddressBook",
       [](Done d) { UserInfoModel::sharedModel().matchAddressBookWithRequest("x", plain(d)); }},
  };
  // The same static table is returned on every call.
  return table;
}
