#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include "core/model/BaseModel.h"

// The records of the prize area. Each property is filled from the reply key of
// the same name; values are kept as the reply gives them (decryption happens
// before a record is made).

// One prize of the user as the four prize lists return it.
class UserPrizeOtherItem : public BaseModel {
  FL_RECORD(UserPrizeOtherItem, {"exchangeid"}, {"exchangecode"}, {"exchangetime"}, {"points"},
            {"imgpath"}, {"validtime"}, {"name"}, {"goodsname"}, {"prizetype"}, {"prizeprice"},
            {"exchangetype"}, {"postage"}, {"isaward"}, {"prizelevel"}, {"issale"}, {"tradestatus"},
            {"exprietime"}, {"dealpoints"}, {"payid"}, {"discount"}, {"passtimesec"})
  FL_TEXT(exchangeid, setExchangeid)
  FL_TEXT(exchangecode, setExchangecode)
  FL_TEXT(exchangetime, setExchangetime)
  FL_VALUE(points, setPoints)
  FL_TEXT(imgpath, setImgpath)
  FL_TEXT(validtime, setValidtime)
  FL_TEXT(name, setName)
  FL_TEXT(goodsname, setGoodsname)
  FL_VALUE(prizetype, setPrizetype)
  FL_TEXT(prizeprice, setPrizeprice)
  FL_VALUE(exchangetype, setExchangetype)
  FL_TEXT(postage, setPostage)
  FL_VALUE(isaward, setIsaward)
  FL_TEXT(prizelevel, setPrizelevel)
  FL_TEXT(issale, setIssale)
  FL_TEXT(tradestatus, setTradestatus)
  FL_TEXT(exprietime, setExprietime)
  FL_TEXT(dealpoints, setDealpoints)
  FL_TEXT(payid, setPayid)
  FL_VALUE(discount, setDiscount)
  FL_VALUE(passtimesec, setPasstimesec)
};

// A prize's full detail as the detail endpoints return it.
class PrizeDetailItem : public BaseModel {
  FL_RECORD(PrizeDetailItem, {"exchangecode"}, {"isexchange"}, {"isrmbbuy"}, {"name"},
            {"goodsname"}, {"prizetype"}, {"prizeid"}, {"imgpath"}, {"adress"}, {"endtime"},
            {"starttime"}, {"points"}, {"rmbprice"}, {"rmbcount"}, {"rule"}, {"shopname"},
            {"isOfficial"}, {"userules"}, {"pasttime"}, {"prizeprice"}, {"realprice"},
            {"exchangetype"}, {"postage"}, {"note"}, {"issell"}, {"prizelevel"}, {"msisdn"},
            {"tradestatus"}, {"excount"}, {"exchangeid"}, {"maxexcount"}, {"advid"}, {"discount"},
            {"paypasstime"})
  FL_TEXT(exchangecode, setExchangecode)
  FL_TEXT(isexchange, setIsexchange)
  FL_TEXT(isrmbbuy, setIsrmbbuy)
  FL_TEXT(name, setName)
  FL_TEXT(goodsname, setGoodsname)
  FL_TEXT(prizetype, setPrizetype)
  FL_TEXT(prizeid, setPrizeid)
  FL_TEXT(imgpath, setImgpath)
  FL_TEXT(adress, setAdress)
  FL_TEXT(endtime, setEndtime)
  FL_TEXT(starttime, setStarttime)
  FL_TEXT(points, setPoints)
  FL_TEXT(rmbprice, setRmbprice)
  FL_TEXT(rmbcount, setRmbcount)
  FL_TEXT(rule, setRule)
  FL_TEXT(shopname, setShopname)
  FL_TEXT(isOfficial, setIsOfficial)
  FL_TEXT(userules, setUserules)
  FL_TEXT(pasttime, setPasttime)
  FL_TEXT(prizeprice, setPrizeprice)
  FL_TEXT(realprice, setRealprice)
  FL_TEXT(exchangetype, setExchangetype)
  FL_TEXT(postage, setPostage)
  FL_TEXT(issell, setIssell)
  FL_TEXT(prizelevel, setPrizelevel)
  FL_TEXT(msisdn, setMsisdn)
  FL_TEXT(tradestatus, setTradestatus)
  FL_TEXT(excount, setExcount)
  FL_TEXT(exchangeid, setExchangeid)
  FL_TEXT(maxexcount, setMaxexcount)
  FL_TEXT(advid, setAdvid)
  // An unpaid order's discount and pay deadline.
  FL_TEXT(discount, setDiscount)
  FL_TEXT(paypasstime, setPaypasstime)

  // The note followed by the fixed rights sentence; the prize's name when no
  // note is set.
  QString note() const;
  void setNote(const QVariant& value) { setField(QStringLiteral("note"), value); }

  static const QString kRightsSentence;
};

// A user who offers the same prize for sale.
class AccountItem : public BaseModel {
  FL_RECORD(AccountItem, {"prizeid"}, {"exchangeid"}, {"dealpoints"}, {"accountId"}, {"userphone"})
  FL_TEXT(prizeid, setPrizeid)
  FL_TEXT(exchangeid, setExchangeid)
  FL_TEXT(dealpoints, setDealpoints)
  FL_TEXT(accountId, setAccountId)
  FL_TEXT(userphone, setUserphone)
};

// A prize held for a shop.
class OwnedPrizeForShopItem : public BaseModel {
  FL_RECORD(OwnedPrizeForShopItem, {"prizeid"}, {"prizename"}, {"prizecount"})
  FL_TEXT(prizeid, setPrizeid)
  FL_TEXT(prizename, setPrizename)
  FL_TEXT(prizecount, setPrizecount)
};

// One row of the prize tips.
class QueryPrizesTipsItem : public BaseModel {
  FL_RECORD(QueryPrizesTipsItem, {"prizename"}, {"exchangetime"})
  FL_TEXT(prizename, setPrizename)
  FL_TEXT(exchangetime, setExchangetime)
};

// One section of the prize tips: a heading and its rows.
class QueryPrizesTipsModel {
 public:
  QueryPrizesTipsModel() = default;
  // Stores the heading and appends one row per dictionary, in order.
  void initWith(const QString& head, const QVariantList& contents);

  QString tipHead() const { return m_tipHead; }
  const QList<QueryPrizesTipsItem>& tipsContent() const { return m_tipsContent; }

 private:
  QString m_tipHead;
  QList<QueryPrizesTipsItem> m_tipsContent;
};
