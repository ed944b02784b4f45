/*
 * Turns a shake reply record into what the result panel shows. It finds the won entry by the
 * 1-based winprize index and reads that entry's advtype. It maps that type to a kind, an effect, a
 * headline picture and the prize texts. A reply that names no usable entry becomes the refused
 * outcome, carrying the server's message.
 */
#include "home/ShakeOutcome.h"

#include "api/ShakeAdvModel.h"
#include "core/ui/StringHelpers.h"

const QString ShakeOutcome::kLostText =
    QStringLiteral("很遗憾，你未中奖，你只获得由蕨光灯提供的爱心安慰一次");
const QString ShakeOutcome::kCoinTitle = QStringLiteral("喜中摇币");
const QString ShakeOutcome::kOneShare = QStringLiteral("一份");
const QString ShakeOutcome::kOneTimes = QStringLiteral("1倍");
const QString ShakeOutcome::kCoinColor = QStringLiteral("f7c722");

namespace {

// A count that is empty or not a number parses as 0, so it counts as none left.
bool remainsShakes(const ShakeAdvModel& model) {
  return model.remaincount().trimmed().toInt() > 0;
}

}  // namespace

ShakeOutcome ShakeOutcome::classify(const ShakeAdvModel& model, unsigned randomBit) {
  ShakeOutcome out;
  const QList<ShakeAdvModelItem> awards = model.data();
  bool ok = false;
  const int position = model.winprize().trimmed().toInt(&ok);
  int type = -1;
  // Example: winprize " 2 " with three entries picks awards.at(1). A winprize of "0", "4" or a
  // non-number leaves type at -1.
  if (ok && position >= 1 && position <= awards.size()) {
    bool typed = false;
    const ShakeAdvModelItem& entry = awards.at(position - 1);
    type = entry.advtype().trimmed().toInt(&typed);
    // An entry without a name says nothing the panel could show.
    if (!typed || type < 0 || type > 9 || entry.tuntablename().trimmed().isEmpty()) type = -1;
  }
  if (type < 0) {
    out.kind = Kind::Refused;
    out.animeType = kCrying;
    out.prizeName = model.msg();
    return out;
  }
  // A non-negative type is reached only when the position check above passed, so this is the same
  // entry.
  const ShakeAdvModelItem& won = awards.at(position - 1);
  const QString mom = won.tuntablenameMom();
  switch (type) {
    case 0:
      out.kind = Kind::Lost;
      out.headlineImage = QStringLiteral("shake_nextTimeLuck");
      out.animeType = kHeartBroken;
      out.prizeName = kLostText;
      // A lost shake always offers the pair, whatever is left.
      out.showAgainPair = true;
      return out;
    case 1:
    case 5:
      out.kind = Kind::Coins;
      out.headlineImage = QStringLiteral("shake_getcaisheng");
      out.animeType = kGold;
      out.prizeName = kCoinTitle;
      // The coin count is findNumFromStr applied to the entry's name. The multiplier is
      // tuntablenameMom, or kOneTimes when that is empty.
      out.prizeCount = QStringLiteral("%1 个 x%2")
                           .arg(NSStringFindNumber::findNumFromStr(won.tuntablename()))
                           .arg(mom.isEmpty() ? kOneTimes : mom);
      break;
    case 3:
    case 4:
      out.kind = Kind::Goods;
      out.headlineImage = QStringLiteral("shake_littleSp");
      out.animeType = kPackage;
      break;
    default:
      out.kind = Kind::Goods;
      out.headlineImage =
          (randomBit & 1u) ? QStringLiteral("shake_getSt") : QStringLiteral("shake_luckly");
      out.animeType = kPackage;
      break;
  }
  if (out.kind == Kind::Goods) {
    out.prizeName = won.tuntablename();
    out.prizeCount = mom.isEmpty() ? kOneShare : mom;
  }
  out.showAgainPair = remainsShakes(model);
  return out;
}
