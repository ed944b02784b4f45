#pragma once

#include <QColor>
#include <QString>

// Colours from hex text, the fixed palette and the theme colour (kept under
// "DefineGlobalColor" in the user defaults; "df4038" when unset or empty).
namespace UIColorHexBinary {

QColor colorWithHexBinary(const QString& hex);
QColor defineGlobalColor();
// Stores the text as the theme colour, posts
// kFLNotificationForDefineGlobalColorChanged and returns the colour.
QColor updateDefineGlobalColor(const QString& hex);

QColor backgroundLightGrayColor();
QColor defineLightGreenColor();
QColor defineGreenColor();
QColor defineLightYellowColor();
QColor defineYellowColor();
QColor defineLightOrangeColor();
QColor defineOrangeColor();
QColor defineLightBrownColor();
QColor defineBrownColor();
QColor defineLightRedColor();
QColor defineRedColor();
QColor defineLightPurpleColor();
QColor definePurpleColor();

// Named colours of the app's screens (one place for every literal colour).
QColor secondaryTextGrayColor();  // 999999: notes and secondary text on light grey
QColor menuHighlightColor();      // white at 22%: the left menu's selection sweep
QColor menuDividerColor();        // white at 35%: dividers on the theme colour
QColor menuCoinTextColor();       // ffe678: the bonus amount in the user's menu
QColor prizeBadgeColor();         // ffcc00: the new-prize badge
QColor pageDotColor();            // black at 24%: the guide's inactive page dots
QColor bootAdButtonColor();       // white at 50%: the boot ad's buttons
QColor bootAdButtonTitleColor();  // 780905: the boot ad's button titles
QColor taskClaimedTitleColor();   // white at 50%: a claimed task's button title
QColor taskReadyTitleColor();     // 29c712: a task whose reward waits to be claimed
QColor taskOpenTitleColor();      // e62630: a task not yet done
// The treasure rooms.
QColor roomFillColor();           // 25d911: a room's fill bar and the not-drawn tag
QColor roomFillLightColor();      // 9af07f: the light end of the fill's gradient
QColor roomResultRedColor();      // ff0000: the drawn rooms' result tags
QColor roomCodeTextColor();       // ffe678: the codes in the code bar
QColor swipeHintBackdropColor();  // black at 80%: behind the lobby's white swipe hints
QColor darkTextGrayColor();       // 555555: names and numbers in list rows
QColor rowSeparatorColor();       // e6e6e6: white 0.9, thin row separators
QColor prizeHintTextColor();      // c0c4cd: the hint inside the prize pop-ups' text view
QColor lotteryRedBallColor();     // e8383d: the six red balls of a lottery ticket
QColor lotteryBlueBallColor();    // 2f7fd8: the blue ball of a lottery ticket
QColor walletMonthHeaderColor();  // f3f3f3: grey 0.953, the month headers of the wallet lists
QColor walletIncomeColor();       // e62630: an amount the wallet lists show as income
QColor walletGiftColor();         // fa696d: the given coins of a recharge option
QColor prizeBarColor();           // black at 50%: the detail's back button, the rooms' code bars
QColor prizeActionBarColor();     // 3b3b3b: the prize detail's opaque action bar
// The comments and the ad detail.
QColor commentBackgroundColor();     // e9e9e9: comment lists, input bars and fields
QColor commentTextColor();           // 646464: comment names and texts
QColor replySenderColor();           // 969696: the sender of a reply
QColor replyTargetColor();           // ffb5b5: the "@" target of a reply
QColor officialReplyBandColor();     // ffebe8: the band behind an official reply
QColor officialReplyLabelColor();    // ff6363: "官方回复:"
QColor detailWantButtonColor();      // 3b3b3b at 80%: the want button over the header
QColor detailTopBarSolidColor();     // black at 70%: the detail's solid top bar
QColor groupTableBackgroundColor();  // efeff4: grouped table rows
// The reload button of empty lists.
QColor refreshBorderGrayColor();  // cccccc: its outline
QColor refreshPlateColor();       // white at 90%: its plate where the grey title would not read

}  // namespace UIColorHexBinary
