#pragma once

#include <QString>

class ShakeAdvModel;

// What a shake's result panel shows, decided from the reply record alone.
struct ShakeOutcome {
  enum class Kind { Refused, Lost, Coins, Goods };
  // The effect the panel plays (0 crying, 1 heart broken, 2 coins, 3 package).
  enum AnimeType { kCrying = 0, kHeartBroken = 1, kGold = 2, kPackage = 3 };

  static const QString kLostText;  // "很遗憾，你未中奖，你只获得由蕨光灯提供的爱心安慰一次"
  static const QString kCoinTitle;  // "喜中摇币"
  static const QString kOneShare;   // "一份"
  static const QString kOneTimes;   // "1倍"
  static const QString kCoinColor;  // "f7c722"

  Kind kind = Kind::Refused;
  int animeType = kCrying;
  QString headlineImage;  // empty: no headline picture
  QString prizeName;
  QString prizeCount;
  // The shake-again and next-ad pair; otherwise the lone next-ad button.
  bool showAgainPair = false;

  // A won entry is valid when `winprize` names an entry of `data` (1-based)
  // whose `advtype` lies in 0..9 and whose `tuntablename` is not empty;
  // anything else shows the refused outcome with the reply's msg. `randomBit` picks between the two
  // goods headlines of kinds 2, 6, 7, 8 and 9 (1: "shake_getSt", 0: "shake_luckly").
  static ShakeOutcome classify(const ShakeAdvModel& model, unsigned randomBit);
};
