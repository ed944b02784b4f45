#pragma once

#include <QList>

#include "core/model/BaseModel.h"

// One award of an ad on the seller detail screen ("prizeid" and
// "prizeimgpath" arrive encrypted and are decrypted by AdvDetailModel).
class SellerDetailAward : public BaseModel {
  FL_RECORD(SellerDetailAward, {"prizeid"}, {"prizename"}, {"advcount"}, {"prizeexcount"},
            {"maxexcount"}, {"prizeimgpath"}, {"dealpoints"}, {"isgethongbao"}, {"isrmbbuy"},
            {"rmbprice"}, {"rmbcount"}, {"pasttime"}, {"starttime"}, {"endtime"})
  FL_TEXT(prizeid, setPrizeid)
  FL_TEXT(prizename, setPrizename)
  FL_TEXT(advcount, setAdvcount)
  FL_TEXT(prizeexcount, setPrizeexcount)
  FL_TEXT(maxexcount, setMaxexcount)
  FL_TEXT(prizeimgpath, setPrizeimgpath)
  FL_TEXT(dealpoints, setDealpoints)
  FL_TEXT(isgethongbao, setIsgethongbao)
  FL_TEXT(isrmbbuy, setIsrmbbuy)
  FL_TEXT(rmbprice, setRmbprice)
  FL_TEXT(rmbcount, setRmbcount)
  FL_TEXT(pasttime, setPasttime)
  FL_TEXT(starttime, setStarttime)
  FL_TEXT(endtime, setEndtime)
};

// The detail of an ad or a shop, built from the item "queryAdvDetail.do" or
// "queryShopDetail.do" delivers, with that endpoint's DES key, which decrypts
// "prizeid" and "prizeimgpath" of each award ("small").
class AdvDetailModel : public BaseModel {
  FL_RECORD(AdvDetailModel, {"shopid"}, {"advid"}, {"advname"}, {"points"}, {"shopname"},
            {"shopphone"}, {"shopaddress"}, {"logo"}, {"bigimg"}, {"shakecount"}, {"viewcount"},
            {"imgpath"}, {"wechatno"}, {"url"}, {"countAdvWant"}, {"shareCount"}, {"userCountWant"},
            {"awards", "small"})
  FL_TEXT(shopid, setShopid)
  FL_TEXT(advid, setAdvid)
  FL_TEXT(advname, setAdvname)
  FL_TEXT(points, setPoints)
  FL_TEXT(shopname, setShopname)
  FL_TEXT(shopphone, setShopphone)
  FL_TEXT(shopaddress, setShopaddress)
  FL_TEXT(logo, setLogo)
  FL_TEXT(bigimg, setBigimg)
  FL_TEXT(shakecount, setShakecount)
  FL_TEXT(viewcount, setViewcount)
  FL_TEXT(imgpath, setImgpath)
  FL_TEXT(wechatno, setWechatno)
  FL_TEXT(url, setUrl)
  // The ad's counts (ad detail only): how many want it, how often it was
  // shared, and "1" when the signed-in user wants it.
  FL_TEXT(countAdvWant, setCountAdvWant)
  FL_TEXT(shareCount, setShareCount)
  FL_TEXT(userCountWant, setUserCountWant)

  // The ad's awards, in order; empty when the item had no "small".
  QList<SellerDetailAward> awards() const;
  // One award per element of `list`, each with "prizeid" and "prizeimgpath"
  // decrypted with desKey(); without a key each element gives an empty award.
  void setAwards(const QVariant& list);

  QString desKey() const { return m_desKey; }

  // Keeps the key first (setAwards() needs it), then fills the record.
  static AdvDetailModel initWithDic(const QVariantMap& item, const QString& desKey);

  void assignField(const QString& property, const QVariant& value) override;

 private:
  QString m_desKey;
};
