#pragma once

#include <QList>
#include <optional>

#include "core/model/BaseModel.h"

// One award of a shake: its text, its kind code and its multiplier text.
class ShakeAdvModelItem : public BaseModel {
  FL_RECORD(ShakeAdvModelItem, {"tuntablename"}, {"advtype"}, {"tuntablenameMom"})
  FL_TEXT(tuntablename, setTuntablename)
  FL_TEXT(advtype, setAdvtype)
  FL_TEXT(tuntablenameMom, setTuntablenameMom)
};

// The result of one shake, built from the whole "getShakeData.do" reply with
// that endpoint's DES key, which decrypts "winprize" and "winprizeid". The
// reply's "status" and "shakestyle" are not part of the record.
class ShakeAdvModel : public BaseModel {
  FL_RECORD(ShakeAdvModel, {"winprize"}, {"winprizeid"}, {"remaincount"}, {"allcount"},
            {"sharedtitle"}, {"sharednote"}, {"sharedurl"}, {"siteurl"}, {"tips"}, {"allpoints"},
            {"remainpoints"}, {"shopname"}, {"wintitle"}, {"msg"}, {"data"})
  // Position of the won award in data(), counted from 1 (decrypted).
  FL_TEXT(winprize, setWinprize)
  FL_TEXT(winprizeid, setWinprizeid)
  FL_TEXT(remaincount, setRemaincount)
  FL_TEXT(allcount, setAllcount)
  FL_TEXT(sharedtitle, setSharedtitle)
  FL_TEXT(sharednote, setSharednote)
  FL_TEXT(sharedurl, setSharedurl)
  FL_TEXT(siteurl, setSiteurl)
  FL_TEXT(tips, setTips)
  // Numbers as sent.
  FL_VALUE(allpoints, setAllpoints)
  FL_VALUE(remainpoints, setRemainpoints)
  FL_TEXT(shopname, setShopname)
  FL_TEXT(wintitle, setWintitle)
  FL_TEXT(msg, setMsg)

  // The awards of the ad's wheel, in the server's order. Empty when the reply
  // had no "data"; isSet("data") is false when it was null.
  QList<ShakeAdvModelItem> data() const;
  // Replaces data() by one item per dictionary of `list`, in order.
  void setData(const QVariant& list);

  // The key the record was built with.
  QString desKey() const { return m_desKey; }

  // Keeps the key, decrypts "winprize" and "winprizeid" of `reply` with it and
  // fills the record from the result. Without a key nothing is decrypted and
  // the record is filled from nothing (fields unset, data() empty).
  static ShakeAdvModel initWithDic(const QVariantMap& reply, const QString& desKey);

  // The index into data() of the won award: winprize - 1, or nothing when
  // winprize is not a position of the list (1 to the number of awards).
  std::optional<int> wonAwardIndex() const;

  void assignField(const QString& property, const QVariant& value) override;

 private:
  QString m_desKey;
};

// One shake as the server answered it, made once from the whole
// "getShakeData.do" reply: whether the shake was played, which game stages
// it, the award record and the server's own text.
struct ShakeResult {
  // "status": "0" played, "2" the ad has ended, anything else not played.
  enum class Status { NotPlayed, Played, Ended };
  // "shakestyle": "1" the wheel, "2" the slot machine, "3" the nine-grid.
  enum class Style { Unknown, Wheel, Tiger, Nine };

  Status status = Status::NotPlayed;
  Style style = Style::Unknown;
  ShakeAdvModel award;
  // The reply's "msg", shown when there is nothing to stage.
  QString message;

  // The result of `reply`, the award decrypted with `desKey`.
  static ShakeResult fromReply(const QVariantMap& reply, const QString& desKey);
};
