#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

class JourneyApp;
class View;

// Steps several journeys take the same way. Each reports what went wrong
// (through the app's waits and taps) and returns false when the journey
// cannot go on.
namespace JourneySteps {

// The coins the menu's header shows, above "摇币".
int coinsShown(JourneyApp& app);

// From the open menu: "奖品", its new-prize greeting closed when it shows.
bool openPrizePool(JourneyApp& app);

// From the open menu: "摇币" (the coin detail), then its "充值"; the options show.
bool openCoinRecharge(JourneyApp& app);
// From the open menu: the recharge, the option `row` ("充1,000个"), "马上支付";
// the pay ways show.
bool chooseCoinRecharge(JourneyApp& app, const QString& row = QStringLiteral("充1,000个"));

// Signed out as a user does: the menu's "我的", "个人资料", its last button
// "注销登录" scrolled into reach, and "注销成功" answered. Ends with the side
// menu closed over the root screen it was opened on.
bool signOutThroughMenu(JourneyApp& app);

// The login screen, up now (the menu's or a screen's sign-in gate): the
// account's number and password, "登    录", and the screen gone.
bool signInAtGate(JourneyApp& app, const QString& phone = QStringLiteral("13800138000"),
                  const QString& password = QStringLiteral("sandbox123"));

// From the home or another root screen of the first sample account: signed
// out through the menu, then signed in from the menu's login as the second
// (the login keeps the last account's number: replaced). Ends with the menu
// open on the second account's header.
bool switchToSecondAccount(JourneyApp& app);

// The window point of the top-most visible text `text` inside `area`, found
// strip by strip as the eye reads a list; a null point when none shows.
QPointF topMost(JourneyApp& app, const QString& text, const QRectF& area);

// The address book's file dialog, open now: the sandbox's sample vCard picked.
bool pickSampleAddressBook(JourneyApp& app);

// From the treasure-room lobby on its first page: `pages` pages on (the paid
// rooms "小米充电宝" two on, "蓝牙耳机" four on), and into that room, which
// the account has joined before ("进入房间").
bool enterPaidRoom(JourneyApp& app, int pages = 2);
// In a paid room: "再来一发", the seat paid from the bonus ticked on the pay
// pop-up, "确定".
bool orderSeatFromBonus(JourneyApp& app);

// The requests to a path ending in `action` the sandbox has handled.
int requestsTo(JourneyApp& app, const QString& action);

// WCAG 2 contrast between two colours (1 to 21).
double contrast(const QColor& a, const QColor& b);

// The contrast a view's text has against what lies behind it, read from the
// screen's pixels inside the view's shown frame: the colour most of them
// show is the ground, the one farthest from it the ink. 0 when nothing of the
// view is on the screen.
double textContrast(JourneyApp& app, const View* view);

// The card plugin's cashier with the account's bound card: the pay password
// and the SMS code, paid, and the app's own alert closed with "确认".
bool payWithBoundCard(JourneyApp& app, const QString& paidShot);

// From the home: the second ad's detail, its prize "星河手机代金券",
// "立即购买" and the way to pay (`way`: "摇币购买", "现金购买"); the purchase
// screen shows.
bool openPrizePurchase(JourneyApp& app, const QString& way);
// The purchase screen of openPrizePurchase() with "现金购买", its "确认支付"
// and the payment sheet's `way` ("维克付", "支付宝").
bool buyPrizeWithMoney(JourneyApp& app, const QString& way);
// The units of "星河手机代金券" the prize pool on screen shows: the counts on
// the badges of its cards (each badge sits just before its card's name).
int prizeUnitsShown(JourneyApp& app);
// From the open menu: the prize pool, its unpaid row (below the prizes held)
// scrolled into sight, its name `name` (its button would pay at once), the
// order's detail and its "立即支付", the unpaid-order screen's "确认支付" and
// the payment sheet's `way` ("维克付", "支付宝").
bool payUnpaidOrder(JourneyApp& app, const QString& name, const QString& way);
// After a paid purchase: the success alert's "去奖池", the units the pool
// shows, then back to the home.
int prizeUnitsAfterPurchase(JourneyApp& app);
// Waits until the sandbox's ledger holds `count` settled prize trades, then
// checks each: ¥10.00, settled once.
void expectSettledPrizeTrades(JourneyApp& app, int count);

}  // namespace JourneySteps
