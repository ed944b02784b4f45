#pragma once

#include <QObject>

#include "PrizeTestSupport.h"
#include "api/UserPrizeModel.h"
#include "core/model/FLClient.h"
#include "payments/PrizeAmountLabel.h"
#include "platform/ui/ActionSheet.h"
#include "prizes/PrizeBuyingScreens.h"
#include "prizes/PrizePayFlow.h"
#include "prizes/PrizePayTableViewController.h"
#include "prizes/PrizeUseRMBPayViewController.h"
#include "prizes/PrizeUsedTicketPayTableViewController.h"
#include "prizes/PrizeUserDealPayTableViewController.h"

namespace buyingtest {

// Stands for the prize pool's screen on a navigation stack: the purchase
// screens know it by its class name.
class PrizePoolViewController : public ViewController {
  Q_OBJECT
};

}  // namespace buyingtest

// The purchase screens over a plain root on a navigation stack, the card
// plugin replaced by a double that records what it was asked and answers as
// told, and the user's balance under the test's control.
class PrizeBuyingTest : public PrizeUiTest {
 protected:
  struct PluginCall {
    QVariantMap params;
    QPointer<ViewController> host;
    QPointer<QObject> delegate;
  };

  void SetUp() override {
    PrizeUiTest::SetUp();
    PrizePayFlow::setPluginStarter([this](const QVariantMap& p, ViewController* h, QObject* d) {
      pluginCalls.append({p, h, d});
      return pluginStarts;
    });
    UserInfoItem::sharedUser().setTotalbonus(QString());
    FLClient::currentClient().setPrizePoolTipCount(0);
  }
  void TearDown() override {
    PrizePayFlow::setPluginStarter({});
    for (ActionSheet* sheet : window->findChildren<ActionSheet*>())
      sheet->deleteLater();
    UserInfoItem::sharedUser().setTotalbonus(QString());
    PrizeUiTest::TearDown();
  }

  static PrizeDetailItem prize(const QVariantMap& fields) {
    return PrizeDetailItem::initWithDataDic(fields);
  }
  // An official prize sold both ways, as the sandbox has "9002".
  static QVariantMap officialPrize() {
    return {{"prizeid", "9002"},
            {"name", "10元话费"},
            {"points", "1000"},
            {"rmbprice", "10.00"},
            {"rmbcount", "100"},
            {"excount", "100"},
            {"maxexcount", "1"},
            {"shopname", "摇一摇官方"},
            {"pasttime", "60"},
            {"starttime", "2024-01-01 00:00:00"},
            {"endtime", "2030-12-31 23:59:59"},
            {"isexchange", "1"},
            {"isrmbbuy", "1"},
            {"note", "官方电影票"},
            {"exchangeid", "70009"},
            {"prizeprice", "40.00"}};
  }

  // Pushes `screen` over a plain root and lets it load.
  template <class T>
  T* push(T* screen) {
    root = new ViewController;
    nav = new NavigationController(root);
    window->setRootViewController(nav);
    advance(0.1);
    nav->pushViewController(screen, false);
    advance(0.5);
    MainQueue::main().drain();
    return screen;
  }
  PrizePayTableViewController* openPurchase(int mode, const QVariantMap& fields,
                                            const QString& prizeId = QStringLiteral("9002")) {
    auto* s = new PrizePayTableViewController;
    s->setPrizeInfo(prize(fields));
    s->setPrizeID(prizeId);
    s->setPaytype(mode);
    return push(s);
  }

  // Another user's offer of "保温杯" at 700 coins (the sandbox's "80003"),
  // its purchase screen pushed.
  PrizeUserDealPayTableViewController* openOffer() {
    QVariantMap fields = officialPrize();
    fields.insert("name", "保温杯");
    auto* s = new PrizeUserDealPayTableViewController;
    s->setPrizeInfo(prize(fields));
    s->setUserDealInfo(AccountItem::initWithDataDic(QVariantMap{{"prizeid", "9003"},
                                                                {"exchangeid", "80003"},
                                                                {"dealpoints", "700"},
                                                                {"accountId", "10002"},
                                                                {"userphone", "139****9000"}}));
    return push(s);
  }

  // The last request to `path` the sandbox received, or nothing.
  std::optional<HttpRequest> lastRequest(const QString& path) const {
    const auto& all = server->received();
    for (qsizetype i = all.size() - 1; i >= 0; --i)
      if (all[i].path == path) return all[i];
    return std::nullopt;
  }
  bool waitForRequest(const QString& path) {
    return waitUntil([&] { return lastRequest(path).has_value(); });
  }
  // Waits for an alert (the end of a request behind the HUD) and the screen
  // to settle.
  static bool waitForAlert() {
    return Settle::until([] { return newestAlert() != nullptr; });
  }
  void dismissAlerts() {
    for (FLAlertView* a : FLAlertView::alertsOnScreen())
      a->dismiss();
    advance(0.5);
  }
  int badge() const { return FLClient::currentClient().prizePoolTipCount(); }

  // The names of the prizes in the user's unexchanged list (first page).
  QStringList poolNames() {
    QStringList names;
    bool done = false;
    UserPrizeModel::shareModel().queryUnExchangePrize(
        true, QStringLiteral("buyingtest"),
        [&](const std::shared_ptr<UserPrizeItemModelBase>& list, const QString&, bool) {
          for (const UserPrizeOtherItem& item : list->items<UserPrizeOtherItem>())
            names.append(item.name());
          done = true;
        });
    waitUntil([&] { return done; });
    return names;
  }

  ViewController* root = nullptr;
  QList<PluginCall> pluginCalls;
  bool pluginStarts = true;
};
