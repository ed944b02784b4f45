#pragma once

#include <QString>
#include <QStringList>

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

// The exchange centre and its neighbours. Every operation reads the signed-in
// user at call time, sends "appid" "1" and calls its block once on the main
// thread (an empty block is never called). A transport failure or a
// "status" other than "0" gives (the reply or nothing, the message, false).
class ExchangeCenterModel {
 public:
  // The website where lottery draws are checked, named in the success text.
  static QString saveCaipiaoSuccessText();

  static ExchangeCenterModel& sharedModel();

  // Switches: the decrypted "data" with true when "caiopen"/"phoneopen" is
  // "ON", else the dictionary, its "hint" and false.
  void queryCaiOpen(ModelResultBlock result);
  void queryPhoneOpen(ModelResultBlock result);
  // Rates: the decrypted "data" ("cairate"/"phonerate"); "数据获取失败" when it
  // cannot be read.
  void getCaiRate(ModelResultBlock result);
  void getPhoneRate(ModelResultBlock result);
  // Lottery numbers bought with coins; the success message is
  // saveCaipiaoSuccessText().
  void saveCaipiao(const QString& gameid, const QStringList& ball, ModelResultBlock result);
  void applyBillPayment(const QString& dealpoints, const QString& userphone,
                        ModelResultBlock result);
  void queryIosPointsWall(ModelResultBlock result);
  // {"data": banners with shopid and imgpath decrypted}.
  void queryRandomBanner(ModelResultBlock result);
  // {"data": prizes with prizeid and imgpath decrypted, "totalpages"}.
  void queryExPrizeNew(const QString& pages, const QString& prizename, const QString& extype,
                       ModelResultBlock result);
  // {"data": prizes with prizeid, imgpath and exchangeid decrypted,
  // "totalpages"}. Type "0" official prizes, "1" other users' offers, "2" the
  // user's own transactions.
  void queryPrizeList(const QString& pages, const QString& type, const QString& prizename,
                      const QString& chooseType, ModelResultBlock result);

  // The "ball" text for lottery numbers: ["01","02"] without spaces; none
  // gives the empty text.
  static QString ballText(const QStringList& numbers);

 private:
  ExchangeCenterModel() = default;
};
