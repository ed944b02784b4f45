/*
 * Shared journey steps that drive the app through taps, drags, waits and screenshots. They return
 * false as soon as a tap or wait fails, while softer checks go through gtest expectations and let
 * the journey continue. Several steps build on others: chooseCoinRecharge on openCoinRecharge,
 * switchToSecondAccount on signOutThroughMenu and signInAtGate, buyPrizeWithMoney on
 * openPrizePurchase, payUnpaidOrder on openPrizePool, and prizeUnitsAfterPurchase on
 * prizeUnitsShown. The contrast helpers read pixels from the app's picture, and requestsTo and
 * expectSettledPrizeTrades read the sandbox server's received requests and ledger.
 */
#include "JourneySteps.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPointF>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "JourneyApp.h"
#include "platform/ui/View.h"

namespace JourneySteps {

namespace {

// WCAG relative luminance: each sRGB channel is linearised (linear below 0.03928, a 2.4 power
// above) and weighted, so white gives 1 and black gives 0.
double luminance(const QColor& c) {
  const auto channel = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

}  // namespace

// The lighter luminance goes on top, so argument order does not matter; black on white gives (1 +
// 0.05) / (0 + 0.05) = 21, and equal colours give 1.
double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double textContrast(JourneyApp& app, const View* view) {
  const QImage picture = app.picture();
  // Inside the outline a bordered control draws.
  const QRect area =
      (JourneyApp::shownFrameOf(view).adjusted(2, 2, -2, -2).toAlignedRect() & picture.rect());
  // The frame is clipped to the picture, so a view wholly off the screen leaves an empty area and
  // returns 0.
  if (area.isEmpty()) return 0;
  // Alpha is forced to opaque, so pixels that differ only in alpha count as one colour.
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      ++counts[picture.pixel(x, y) | 0xff000000u];
  // The ground is the most frequent colour; with the strict comparison, a tie keeps whichever
  // colour the hash yields first.
  QRgb ground = 0;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) std::tie(ground, most) = std::pair(it.key(), it.value());
  // Starting at 1 (a colour against itself) makes a single-colour area return 1, not 0; otherwise
  // the result is the strongest contrast any present colour has with the ground, however few
  // pixels carry it.
  double farthest = 1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    farthest = std::max(farthest, contrast(QColor(ground), QColor(it.key())));
  return farthest;
}

int coinsShown(JourneyApp& app) {
  // The figure is read at a fixed window point; toInt yields 0 when the text there is not a plain
  // integer, e.g. "1,000" with its comma.
  return app.textNear(QPointF(72, 130)).toInt();
}

bool openPrizePool(JourneyApp& app) {
  if (!app.tapText("奖品")) return false;
  app.run(2);
  app.shot("pool");
  // The greeting only appears when new prizes have arrived; once it is closed, the list beneath is
  // shot as well.
  if (app.shows("恭喜你获得新奖品")) {
    if (!app.tapText("确定")) return false;
    app.run(1);
    app.shot("pool-list");
  }
  return true;
}

bool openCoinRecharge(JourneyApp& app) {
  if (!app.tapText("摇币")) return false;
  app.run(2);
  app.shot("coins");
  if (!app.tapText("充值") || !app.waitForText("充1,000个")) return false;
  // The screen has slid in: its options lie whole on the screen.
  if (!app.waitFor([&] { return JourneyApp::wholeInSight(app.find("￥ 100.00")); })) return false;
  app.shot("recharge");
  return true;
}

bool chooseCoinRecharge(JourneyApp& app, const QString& row) {
  if (!openCoinRecharge(app)) return false;
  if (!app.tapText(row)) return false;
  app.run(1.5);
  app.shot("chosen");
  if (!app.tapText("马上支付")) return false;
  app.run(1.5);
  app.shot("ways");
  return true;
}

bool signOutThroughMenu(JourneyApp& app) {
  if (!app.openMenu() || !app.tapText("我的") || !app.tapText("个人资料")) return false;
  if (!app.waitForText("修改密码")) return false;
  // Up to four upward drags, each followed by up to 2 seconds of waiting; if the button is still
  // not whole, the tapText below decides.
  for (int i = 0; i < 4 && !JourneyApp::wholeInSight(app.find("注销登录")); ++i) {
    app.drag({40, 600}, {40, 250}, 0.3, 10);
    app.waitFor([&] { return JourneyApp::wholeInSight(app.find("注销登录")); }, 2);
  }
  if (!app.tapText("注销登录") || !app.waitForText("注销成功") || !app.tapText("确定") ||
      !app.waitForTextGone("注销成功"))
    return false;
  // The profile goes; the menu shows the guest's header; a tap beside it
  // closes it.
  if (!app.waitUntilSettled()) return false;
  app.shot("signed-out");
  // The menu may still be open (showing "设置"); if it is not, it is reopened so the guest's "登录"
  // header can be checked.
  if (!app.waitFor([&] { return app.shows("设置"); }, 3) && !app.openMenu()) return false;
  if (!app.waitForText("登录")) return false;
  // A tap to the right of the menu closes it; two tries are made before the final wait.
  for (int i = 0; i < 2 && app.shows("设置"); ++i) {
    app.tap(QPointF(330, 400));
    app.waitFor([&] { return !app.shows("设置"); }, 2);
  }
  return app.waitForTextGone("设置");
}

bool signInAtGate(JourneyApp& app, const QString& phone, const QString& password) {
  if (!app.waitForText("登    录")) return false;
  app.shot("gate");
  // The last account's number may be there already.
  app.waitFor([&] { return app.shows(phone) || app.shows("请输入手机号码"); }, 3);
  // The phone number is typed only when the field does not already show it.
  if (!app.shows(phone) && !app.fill("请输入手机号码", phone)) return false;
  if (!app.fill("请输入密码", password) || !app.tapText("登    录")) return false;
  return app.waitForLoginGone();
}

bool switchToSecondAccount(JourneyApp& app) {
  if (!signOutThroughMenu(app) || !app.openMenu() || !app.tapText("登录") ||
      !app.waitForText("登    录"))
    return false;
  const QString first = QStringLiteral("13800138000");
  // Whichever text the field shows (the first account's number or the placeholder) is the one to
  // fill, so the number is replaced; signInAtGate then sees the second number and skips typing it.
  if (!app.fill(app.shows(first) ? first : QStringLiteral("请输入手机号码"), "13900139000") ||
      !signInAtGate(app, "13900139000", "sandbox456"))
    return false;
  if (!app.shows("设置") && !app.openMenu()) return false;
  return app.waitForText("幸运星");
}

QPointF topMost(JourneyApp& app, const QString& text, const QRectF& area) {
  // The area is scanned in 6-pixel strips from the top, and only a strip holding the text is
  // searched in 6×6 cells; e.g. a hit in the cell at (24, 106) returns (27, 109). A strip whose
  // cells miss the text moves the scan on to the next strip.
  for (double y = area.top(); y < area.bottom(); y += 6) {
    if (!app.textsIn(QRectF(area.left(), y, area.width(), 6)).contains(text)) continue;
    for (double x = area.left(); x < area.right(); x += 6)
      if (app.textsIn(QRectF(x, y, 6, 6)).contains(text)) return {x + 3, y + 3};
  }
  return {};
}

bool pickSampleAddressBook(JourneyApp& app) {
  QFileDialog* dialog = nullptr;
  // Polls for up to 3 seconds; if several file dialogs are visible, the last one listed is taken.
  const bool open = app.waitFor(
      [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
        return dialog != nullptr;
      },
      3);
  if (!open) {
    ADD_FAILURE() << "no file dialog for the address book";
    return false;
  }
  // The field is looked up by the object name Qt's widget-based dialog gives it; a dialog without
  // that child fails the step.
  auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
  if (!name) {
    ADD_FAILURE() << "the file dialog has no file name field";
    return false;
  }
  const QString vcard =
      QString::fromUtf8(qgetenv("FL_SOURCE_DIR")) + "/sandbox/data/contacts/sample.vcf";
  QTest::keyClicks(name, vcard);
  QTest::keyClick(name, Qt::Key_Return);
  return true;
}

bool payWithBoundCard(JourneyApp& app, const QString& paidShot) {
  if (!app.waitForText("下一步", 10)) return false;
  app.run(1.5);
  app.shot("cashier");
  // The cashier must show the bound card's masked ending; a miss records every visible text, but
  // the payment still goes on.
  EXPECT_TRUE(app.findContaining("**1234"))
      << "visible: " << app.visibleTexts().join(" | ").toStdString();
  if (!app.tapText("下一步") || !app.waitForText("请输入支付密码", 10)) return false;
  app.run(2);
  app.shot("verify");
  if (!app.fill("请输入支付密码", "123456") || !app.fill("请输入短信验证码", "123456"))
    return false;
  app.shot("typed");
  if (!app.tapText("确认支付")) return false;
  // The cashier's own word first, then the app's.
  EXPECT_TRUE(app.waitForText("支付成功", 20));
  app.shot(paidShot);
  if (!app.tapText("确认")) return false;
  app.run(2);
  return true;
}

bool openPrizePurchase(JourneyApp& app, const QString& way) {
  // The tap beside the side menu closes it before the home list is dragged to the second ad.
  app.tap(QPointF(330, 400));
  app.run(1);
  app.drag({187, 420}, {187, 180}, 0.25, 8);
  if (!app.waitForText("商家商品/奖品")) return false;
  app.run(1);
  app.shot("detail");
  if (!app.waitUntilSettled()) return false;
  View* name = app.find("星河手机代金券");
  EXPECT_TRUE(name);
  if (!name) return false;
  // The row's buy button, right of its prices.
  app.tap(QPointF(300, JourneyApp::frameOf(name).center().y() + 10));
  app.run(1.5);
  app.shot("prize");
  if (!app.tapText("立即购买")) return false;
  app.run(1.5);
  app.shot("ways");
  if (!app.tapText(way)) return false;
  app.run(1.5);
  app.shot("purchase");
  EXPECT_TRUE(app.shows("合计"));
  return true;
}

bool buyPrizeWithMoney(JourneyApp& app, const QString& way) {
  if (!openPrizePurchase(app, QStringLiteral("现金购买"))) return false;
  if (!app.tapText("确认支付")) return false;
  app.run(1.5);
  app.shot("sheet");
  if (!app.tapText(way)) return false;
  app.run(1.5);
  return true;
}

bool payUnpaidOrder(JourneyApp& app, const QString& name, const QString& way) {
  if (!openPrizePool(app)) return false;
  if (!app.waitForText("未兑换") || !app.waitUntilSettled()) return false;
  // Drags continue until "马上支付" exists among the views, not until it lies whole on the screen.
  for (int i = 0; i < 4 && !app.find("马上支付"); ++i) {
    app.drag({187, 600}, {187, 300}, 0.3, 10);
    app.waitFor([&] { return app.find("马上支付") != nullptr; }, 2);
  }
  if (!app.waitForText("马上支付") || !app.tapText(name)) return false;
  if (!app.waitForText("立即支付")) return false;
  app.shot("detail-unpaid");
  if (!app.tapText("立即支付") || !app.waitForText("确认支付")) return false;
  app.shot("pay");
  return app.tapText("确认支付") && app.tapText(way);
}

int prizeUnitsShown(JourneyApp& app) {
  EXPECT_TRUE(app.waitFor([&] { return app.find("星河手机代金券"); }, 5))
      << "visible: " << app.visibleTexts().join(" | ").toStdString();
  int units = 0;
  const QStringList texts = app.visibleTexts();
  // Each badge is the text just before its card's name, so scanning starts at 1; e.g. "3", name,
  // "1", name gives 4, and a name preceded by anything non-numeric fails an expectation and counts
  // as 1.
  for (qsizetype i = 1; i < texts.size(); ++i) {
    if (texts[i] != "星河手机代金券") continue;
    bool ok = false;
    const int badge = texts[i - 1].toInt(&ok);
    EXPECT_TRUE(ok) << "no count before the card: " << texts.join(" | ").toStdString();
    units += ok ? badge : 1;
  }
  return units;
}

int prizeUnitsAfterPurchase(JourneyApp& app) {
  EXPECT_TRUE(app.waitForText("购买成功，请到我的奖池里查看", 20))
      << "visible: " << app.visibleTexts().join(" | ").toStdString();
  if (!app.tapText("去奖池")) return 0;
  app.run(2);
  app.shot("pool");
  // The pool greets with its newest prizes.
  for (int i = 0; i < 3 && app.shows("恭喜你获得新奖品"); ++i) {
    EXPECT_TRUE(app.tapText("确定"));
    app.waitUntilSettled();
    app.shot("pool-list");
  }
  const int units = prizeUnitsShown(app);
  // The back button is tapped up to five times until the home's menu button shows; the loop stops
  // early when no back button is found.
  for (int i = 0; i < 5 && !app.shows("home_left_menu"); ++i) {
    if (!app.tapText("back_btn_w")) break;
    app.waitUntilSettled();
  }
  return units;
}

void expectSettledPrizeTrades(JourneyApp& app, int count) {
  // The ledger is read afresh on every call, so the wait below sees entries as they arrive.
  const auto prizeTrades = [&] {
    QList<QVariantMap> trades;
    for (const QVariant& e : app.ledger())
      if (e.toMap().value("kind") == "prize") trades.append(e.toMap());
    return trades;
  };
  const auto settled = [&] {
    const QList<QVariantMap> trades = prizeTrades();
    // The number of prize trades must match exactly and all must be settled; with count 0 and no
    // prize trades, the wait passes at once.
    return trades.size() == count &&
           std::all_of(trades.begin(), trades.end(),
                       [](const QVariantMap& t) { return t.value("status") == "settled"; });
  };
  EXPECT_TRUE(app.waitFor(settled, 10));
  const QList<QVariantMap> trades = prizeTrades();
  EXPECT_EQ(trades.size(), count);
  for (const QVariantMap& trade : trades) {
    const std::string id = trade.value("id").toString().toStdString();
    // 1000 cents is ¥10.00, and exactly one settlement means the trade was never credited twice.
    EXPECT_EQ(trade.value("amountCents").toLongLong(), 1000) << id;
    EXPECT_EQ(trade.value("settlements").toInt(), 1) << id;
    EXPECT_EQ(trade.value("status").toString(), "settled") << id;
  }
}

bool enterPaidRoom(JourneyApp& app, int pages) {
  if (!app.waitForText("进入房间") || !app.waitUntilSettled()) return false;
  for (int page = 0; page < pages; ++page) {
    // Each right-to-left drag across the lobby moves it on one page.
    app.drag({330, 300}, {40, 300}, 0.25, 8);
    if (!app.waitUntilSettled()) return false;
  }
  app.shot("lobby-paid-room");
  // The line break in the text matches the way the room's price label splits it.
  if (!app.shows("需支付\n1.00元")) {
    ADD_FAILURE() << "visible: " << app.visibleTexts().join(" | ").toStdString();
    return false;
  }
  return app.tapText("进入房间") && app.waitForText("博奖房间") && app.waitUntilSettled();
}

bool orderSeatFromBonus(JourneyApp& app) {
  // "使用账户余额" marks the pay pop-up; ticking "login_clause_no" brings up "还需支付" before the confirm.
  if (!app.tapText("bo_room_shake_again") || !app.waitForText("使用账户余额")) return false;
  if (!app.tapText("login_clause_no") || !app.waitForText("还需支付")) return false;
  app.shot("pay");
  return app.tapText("确定");
}

int requestsTo(JourneyApp& app, const QString& action) {
  int n = 0;
  for (const HttpRequest& request : app.server().received())
    n += request.path.endsWith(action) ? 1 : 0;
  return n;
}

}  // namespace JourneySteps
