/*
 * Turns hex text into opaque colours and gives the app's palette by name. The theme colour is read
 * from the user defaults on each defineGlobalColor call, falling back to the light red;
 * updateDefineGlobalColor stores new text, posts the change notification so listeners can restyle,
 * and returns the parsed colour. The other functions return fixed values.
 */
#include "core/ui/UIColorHexBinary.h"

#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

namespace UIColorHexBinary {

QColor colorWithHexBinary(const QString& hex) {
  QString text = hex;
  // remove drops every '#', not only the leading one.
  if (text.startsWith('#')) text.remove('#');
  // Read hex digits from the start; stop at the first other character.
  quint32 value = 0;
  for (const QChar c : text) {
    bool ok = false;
    const int d = QString(c).toInt(&ok, 16);
    if (!ok) break;
    // Each digit shifts in four bits: "29b06e" gives 0x29b06e, red 41, green 176, blue 110; "fff"
    // gives 0x000fff, so red 0 and blue 255; text with no leading hex digit gives black.
    value = (value << 4) | quint32(d);
  }
  // Only the low 24 bits are used and alpha is always 255, so eight digits such as "80ff0000" keep
  // only the last six.
  return QColor((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
}

QColor defineGlobalColor() {
  const QVariant stored =
      UserDefaults::standard().object(FLLiteralDefaultsKeys::kDefineGlobalColor);
  // Only a stored non-empty string is parsed; a missing key or a value of another type falls back
  // to the light red.
  if (stored.typeId() == QMetaType::QString && !stored.toString().isEmpty())
    return colorWithHexBinary(stored.toString());
  return defineLightRedColor();
}

QColor updateDefineGlobalColor(const QString& hex) {
  // The colour follows the page in view: written once the paging settles,
  // never in the frame that shows it.
  UserDefaults::standard().setSoon(FLLiteralDefaultsKeys::kDefineGlobalColor, hex);
  NotificationCenter::defaultCenter().post(kFLNotificationForDefineGlobalColorChanged);
  // The colour is parsed from the argument rather than read back from the defaults.
  return colorWithHexBinary(hex);
}

QColor backgroundLightGrayColor() {
  return colorWithHexBinary("F1F1F1");
}
QColor defineLightGreenColor() {
  return colorWithHexBinary("29b06e");
}
QColor defineGreenColor() {
  return colorWithHexBinary("6cb792");
}
QColor defineLightYellowColor() {
  return colorWithHexBinary("e5ca17");
}
QColor defineYellowColor() {
  return colorWithHexBinary("ceab2b");
}
QColor defineLightOrangeColor() {
  return colorWithHexBinary("ff8124");
}
QColor defineOrangeColor() {
  return colorWithHexBinary("d3561f");
}
QColor defineLightBrownColor() {
  return colorWithHexBinary("a93f2d");
}
QColor defineBrownColor() {
  return colorWithHexBinary("b25e4d");
}
QColor defineLightRedColor() {
  return colorWithHexBinary("df4038");
}
QColor defineRedColor() {
  return colorWithHexBinary("c51f16");
}
QColor defineLightPurpleColor() {
  return colorWithHexBinary("7e33b6");
}
QColor definePurpleColor() {
  return colorWithHexBinary("935abd");
}

QColor secondaryTextGrayColor() {
  return colorWithHexBinary("999999");
}
QColor menuHighlightColor() {
  // QColor alpha here runs 0–255: 56 is about 22%, 128 about 50%, 204 about 80%.
  return QColor(255, 255, 255, 56);
}
QColor menuDividerColor() {
  return QColor(255, 255, 255, 90);
}
QColor menuCoinTextColor() {
  return colorWithHexBinary("ffe678");
}
QColor prizeBadgeColor() {
  return colorWithHexBinary("ffcc00");
}
QColor pageDotColor() {
  return QColor(0, 0, 0, 60);
}
QColor bootAdButtonColor() {
  return QColor(255, 255, 255, 128);
}
QColor bootAdButtonTitleColor() {
  return colorWithHexBinary("780905");
}
QColor taskClaimedTitleColor() {
  return QColor(255, 255, 255, 128);
}
QColor taskReadyTitleColor() {
  return QColor::fromRgbF(0.16f, 0.78f, 0.07f);
}
QColor taskOpenTitleColor() {
  return QColor::fromRgbF(0.9f, 0.15f, 0.19f);
}
QColor roomFillColor() {
  return colorWithHexBinary(QStringLiteral("25d911"));
}

QColor roomFillLightColor() {
  return colorWithHexBinary(QStringLiteral("9af07f"));
}

QColor roomResultRedColor() {
  return QColor(Qt::red);
}

QColor roomCodeTextColor() {
  return colorWithHexBinary(QStringLiteral("ffe678"));
}

QColor swipeHintBackdropColor() {
  return QColor(0, 0, 0, 204);
}

QColor darkTextGrayColor() {
  return colorWithHexBinary("555555");
}
QColor rowSeparatorColor() {
  return QColor::fromRgbF(0.9f, 0.9f, 0.9f);
}
QColor prizeHintTextColor() {
  return QColor::fromRgbF(0.753f, 0.769f, 0.804f, 1.0f);
}
QColor lotteryRedBallColor() {
  return colorWithHexBinary("e8383d");
}
QColor lotteryBlueBallColor() {
  return colorWithHexBinary("2f7fd8");
}
QColor walletMonthHeaderColor() {
  return colorWithHexBinary("f3f3f3");
}
QColor walletIncomeColor() {
  return colorWithHexBinary("e62630");
}
QColor walletGiftColor() {
  return colorWithHexBinary("fa696d");
}
QColor prizeBarColor() {
  return QColor(0, 0, 0, 128);
}
QColor prizeActionBarColor() {
  return colorWithHexBinary("3b3b3b");
}

QColor commentBackgroundColor() {
  return QColor(233, 233, 233);
}
QColor commentTextColor() {
  return QColor(100, 100, 100);
}
QColor replySenderColor() {
  return QColor(150, 150, 150);
}
QColor replyTargetColor() {
  return QColor(255, 181, 181);
}
QColor officialReplyBandColor() {
  return QColor(255, 235, 232);
}
QColor officialReplyLabelColor() {
  return QColor(255, 99, 99);
}
QColor detailWantButtonColor() {
  return QColor(59, 59, 59, 204);
}
QColor detailTopBarSolidColor() {
  return QColor(0, 0, 0, 179);
}
QColor groupTableBackgroundColor() {
  return QColor(239, 239, 244);
}
QColor refreshBorderGrayColor() {
  return colorWithHexBinary("cccccc");
}
QColor refreshPlateColor() {
  // 230 of 255 leaves the plate about 10% transparent.
  return QColor(255, 255, 255, 230);
}

}  // namespace UIColorHexBinary
