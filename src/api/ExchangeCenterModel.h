#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/model/BaseModel.h"
#include "core/net/ApiEndpoint.h"

// One banner of the exchange centre (shopid and imgpath decrypted by the model).
class RandomBannerItem : public BaseModel {
  FL_RECORD(RandomBannerItem, {"shopid"}, {"title"}, {"imgpath"}, {"isoutlink"}, {"url"})
  FL_TEXT(shopid, setShopid)
  FL_TEXT(title, setTitle)
  FL_TEXT(imgpath, setImgpath)
  FL_TEXT(isoutlink, setIsoutlink)
  FL_TEXT(url, setUrl)
};

// One prize of the exchange lists (prizeid, imgpath and, in the prize list,
// exchangeid decrypted by the model).
class ExchangePrizeItem : public BaseModel {
  FL_RECORD(ExchangePrizeItem, {"prizeid"}, {"prizename"}, {"exprietime"}, {"price"},
            {"prizecount"}, {"dealpoints"}, {"imgpath"}, {"exchangeid"}, {"issale"}, {"isexchange"},
            {"isrmbbuy"})
  FL_TEXT(prizeid, setPrizeid)
  FL_TEXT(prizename, setPrizename)
  FL_TEXT(exprietime, setExprietime)
  FL_TEXT(price, setPrice)
  FL_TEXT(prizecount, setPrizecount)
  FL_TEXT(dealpoints, setDealpoints)
  FL_TEXT(imgpath, setImgpath)
  FL_TEXT(exchangeid, setExchangeid)
  FL_TEXT(issale, setIssale)
  FL_TEXT(isexchange, setIsexchange)
  FL_TEXT(isrmbbuy, setIsrmbbuy)
};

// The exchange rate of coins: the decrypted "data"'s rate as text ("200").
using RateBlock = TypedResultBlock<QString>;

// One page of an exchange prize list.
struct ExchangePrizePage {
  QList<ExchangePrizeItem> prizes;
  // The reply's "totalpages"; none when the reply had no such key.
  std::optional<int> totalpages;
};

// The exchange centre and its neighbours. Every operation reads the signed-in
// user at call time, sends "appid" "1" and calls its block once on the main
// thread (an empty block is never called). A transport failure or a
// "status" other than "0" gives (an empty value, the message, Failed).
class ExchangeCenterModel {
 public:
  using BannerListBlock = TypedResultBlock<QList<RandomBannerItem>>;
  using PrizePageBlock = TypedResultBlock<ExchangePrizePage>;

  // The website where lottery draws are checked, named in the success text.
  static QString saveCaipiaoSuccessText();

  static ExchangeCenterModel& sharedModel();

  // Switches: Ok when the decrypted "data"'s "caiopen"/"phoneopen" is "ON",
  // else Failed with its "hint".
  void queryCaiOpen(MsgResultBlock result);
  void queryPhoneOpen(MsgResultBlock result);
  // Rates: the decrypted "data"'s "cairate"/"phonerate"; "数据获取失败" when it
  // cannot be read.
  void getCaiRate(RateBlock result);
  void getPhoneRate(RateBlock result);
  // Lottery numbers bought with coins; the success message is
  // saveCaipiaoSuccessText(). This and the phone credit paid in coins end
  // Unanswered when the request went out and no answer came back (the coins
  // may be gone).
  void saveCaipiao(const QString& gameid, const QStringList& ball, MsgResultBlock result);
  void applyBillPayment(const QString& dealpoints, const QString& userphone, MsgResultBlock result);
  // Whether the offer wall is on: "data"'s "iospointswall" is "ON".
  void queryIosPointsWall(TypedResultBlock<bool> result);
  // The banners, shopid and imgpath decrypted.
  void queryRandomBanner(BannerListBlock result);
  // The prizes with prizeid and imgpath decrypted, and "totalpages".
  void queryExPrizeNew(const QString& pages, const QString& prizename, const QString& extype,
                       PrizePageBlock result);
  // The prizes with prizeid, imgpath and exchangeid decrypted, and
  // "totalpages". Type "0" official prizes, "1" other users' offers, "2" the
  // user's own transactions.
  void queryPrizeList(const QString& pages, const QString& type, const QString& prizename,
                      const QString& chooseType, PrizePageBlock result);

  // The "ball" text for lottery numbers: ["01","02"] without spaces; none
  // gives the empty text.
  static QString ballText(const QStringList& numbers);

 private:
  ExchangeCenterModel() = default;
};
