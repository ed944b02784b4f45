/*
 * Test support for the rooms lobby: a payment-app double, a counting sound player and a fixture
 * that signs a sandbox user in and replaces shared services with test doubles. SetUp installs the
 * doubles and hooks (payment app, seeded dice generator, sound factory, missing-screen handlers,
 * user-info observer), each of which records into the fixture's fields. TearDown dismisses alerts
 * and the HUD and drops the window, then unhooks them one by one, so nothing is left pointing into
 * a finished fixture. Helpers scroll the lobby's pages, press alerts, count and find the requests
 * the sandbox received, edit its state and save screenshots.
 */
#pragma once

#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "api/PrizeTestSupport.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLSimpleAudio.h"
#include "payments/LostAnswerCheck.h"
#include "platform/AlipayService.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Settle.h"
#include "platform/ui/UiTestSupport.h"
#include "prizes/PrizeScreens.h"
#include "rooms/BoAwardDiceView.h"
#include "rooms/BoAwardJoin.h"
#include "rooms/BoAwardViewController.h"
#include "rooms/RoomsScreens.h"
#include "usercentre/PaymentTestKeys.h"

// A sound player that counts its plays.
class CountingPlayer : public SoundPlayer {
 public:
  // The counter belongs to the fixture, so the player must not outlive it; that is why TearDown
  // resets the local cache.
  explicit CountingPlayer(int* plays) : m_plays(plays) {}
  void prepareToPlay() override {}
  // Each play adds one, so dicePlays counts every start of the shaking sound, whichever player
  // instance made it.
  void play() override { ++*m_plays; }

 private:
  int* m_plays;
};

// The payment app double: keeps the order strings and answers when told. A
// paid answer marks the sandbox's order paid, as the payment page does.
class RoomsPaymentApp : public AlipayService {
 public:
  // Only the latest completion is kept: a second order placed before answer replaces the first,
  // which then never runs.
  void payOrder(const QString& orderString, const QString&, ResultBlock completion) override {
    orders << orderString;
    pending = std::move(completion);
  }
  // out_trade_no of the last order paid.
  QString lastOrderId() const {
    static const QRegularExpression id(QStringLiteral("out_trade_no=\"([^\"]*)\""));
    // Takes the text between the quotes after out_trade_no=, so an order string holding
    // out_trade_no="R1" gives R1; with no match the result is an empty string.
    return orders.isEmpty() ? QString() : id.match(orders.last()).captured(1);
  }
  void answer(const QString& status) {
    // The completion is moved out and pending emptied before it runs, so a completion that places
    // a new order keeps its new pending, and a second answer with no new order does nothing.
    ResultBlock done = std::move(pending);
    pending = {};
    if (done) done(QVariantMap{{"resultStatus", status}, {"memo", ""}, {"result", ""}});
  }
  QStringList orders;
  ResultBlock pending;
};

// The lobby on a phone window against the sandbox, with the user 13900139000
// (who has joined no open room) signed in, the payment app double, seeded
// dice, counted sounds and the missing screens and posts recorded.
class RoomsTest : public PrizeSandboxFixture<UiTest> {
 protected:
  void SetUp() override {
    PrizeSandboxFixture::SetUp();
    // After a fatal failure in the base SetUp none of the doubles are installed.
    if (HasFatalFailure()) return;
    LostAnswerCheck::forgetPending();
    signIn("13900139000", "sandbox456");
    UserInfoItem::sharedUser().setTotalbonus(QString());
    // Clears any pending joins left in user defaults, so each test starts with none.
    UserDefaults::standard().remove(QStringLiteral("kUserDefaultsBoAwardPendingJoins"));
    PaymentTestKeys::installSandboxPair(keys.path());
    // AlipayService owns the double; payApp is a borrowed pointer that stays valid until
    // setShared(nullptr) in TearDown.
    auto app = std::make_unique<RoomsPaymentApp>();
    payApp = app.get();
    AlipayService::setShared(std::move(app));
    RoomsScreens::registerScreens();
    PrizeScreens::setMissingScreenHandler(
        [this](const QString& s, const QString& id) { missing.append(s + "/" + id); });
    RouteRegistry::setMissingHandler(
        [this](const QString&, const QString& screen) { missing.append(screen); });
    // A fixed seed makes the dice rolls the same on every run, so outcomes and screenshots stay
    // stable.
    random.seed(7);
    BoAwardDiceView::setRandomGenerator(&random);
    FLSimpleAudio::setPlayerFactory([this](const QString& url) -> std::shared_ptr<SoundPlayer> {
      // Only the shaking sound gets a player, and only that sound is counted.
      if (!url.endsWith("shaking.wav")) return nullptr;
      return std::make_shared<CountingPlayer>(&dicePlays);
    });
    FLClient::currentClient().setBoAwardRoomTipCount(0);
    NotificationCenter::defaultCenter().addObserver(&observer, kFLNotificationForUserInfoChanged,
                                                    [this](const Notification&) { ++infoChanged; });
  }
  void TearDown() override {
    NotificationCenter::defaultCenter().removeObserver(&observer);
    for (FLAlertView* a : FLAlertView::alertsOnScreen())
      a->dismiss();
    ProgressHUD::dismiss();
    // Gives the dismissals a second of clock before the window goes.
    advance(1);
    window.reset();
    AlipayService::setShared(nullptr);
    BoAwardDiceView::setRandomGenerator(nullptr);
    FLSimpleAudio::setPlayerFactory([](const QString&) { return std::shared_ptr<SoundPlayer>(); });
    // The cache keeps the players made: a counting one points into this test.
    FLLocalCache::defaultCache().resetCache();
    PrizeScreens::setMissingScreenHandler({});
    RouteRegistry::setMissingHandler({});
    // Runs the deleteLater deletions queued so far, after the handlers are cleared and before the
    // base fixture finishes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PrizeSandboxFixture::TearDown();
  }

  // The lobby at the root of a navigation, loaded and settled.
  BoAwardViewController* openLobby() {
    auto* lobby = new BoAwardViewController;
    nav = new NavigationController(lobby);
    window->setRootViewController(nav);
    advance(0.1);
    Settle::until([&] { return !lobby->isLoading(); });
    return lobby;
  }
  void showPage(BoAwardViewController* lobby, int page) {
    ScrollView* c = lobby->adCollectionView();
    // Page n starts n collection widths in; with a 375-wide collection, page 4 sits at offset
    // 1500.
    c->setContentOffset(QPointF(c->bounds().width() * page, 0));
    advance(0.1);
  }
  int pageOf(BoAwardViewController* lobby, const QString& id) const {
    for (int i = 0; i < lobby->adListArray().size(); ++i)
      if (lobby->adListArray().at(i).prizemessageid() == id) return i;
    // -1 when no ad in the list has that id.
    return -1;
  }

  static FLAlertView* newestAlert() {
    const auto alerts = FLAlertView::alertsOnScreen();
    return alerts.isEmpty() ? nullptr : alerts.last();
  }
  static QString alertText() {
    FLAlertView* a = newestAlert();
    return a ? a->msgLabel()->text() : QString();
  }
  static QStringList alertButtons() {
    QStringList titles;
    if (FLAlertView* a = newestAlert())
      for (Button* b : a->buttons())
        titles << b->currentTitle();
    return titles;
  }
  static void pressAlert(int index) {
    FLAlertView* a = newestAlert();
    // A failed ASSERT here returns from this helper only; the calling test goes on unless it
    // checks HasFatalFailure.
    ASSERT_NE(a, nullptr);
    ASSERT_LT(index, a->buttons().size());
    a->buttons()[index]->sendActionsForControlEvents(Button::TouchUpInside);
    advance(0.5);
  }
  // An alert up and the screen settled (its fade-in over).
  bool waitForAlert() {
    return Settle::until([] { return newestAlert() != nullptr; });
  }
  int requestsTo(const QString& path) const {
    int n = 0;
    for (const HttpRequest& r : server->received())
      if (r.path == path) n += 1;
    return n;
  }
  std::optional<HttpRequest> lastRequest(const QString& path) const {
    const auto& all = server->received();
    // Searches from the end, so the newest request to that path is returned.
    for (qsizetype i = all.size() - 1; i >= 0; --i)
      if (all[i].path == path) return all[i];
    return std::nullopt;
  }
  // Marks a sandbox money order paid, as the payment page does on 9000.
  void markPaid(const QString& orderId) {
    // toMap gives copies, so the order is marked in its own copy and the whole orders map is
    // written back; an unknown id adds an entry holding only paid.
    QVariantMap orders = server->state().value("wallet/orders").toMap();
    QVariantMap order = orders.value(orderId).toMap();
    order.insert("paid", true);
    orders.insert(orderId, order);
    server->state().insert("wallet/orders", orders);
  }
  // Sums over every room with that id, and counts each entry separately, so an account that joined
  // twice gives 2.
  int entriesOf(const QString& room, const QString& account) {
    int n = 0;
    for (const QVariant& r : server->state().value("rooms").toList())
      if (r.toMap().value("prizemessageid") == room)
        for (const QVariant& e : r.toMap().value("participants").toList())
          n += e.toMap().value("accountid") == account;
    return n;
  }

  // Saves the window under build/screens/rooms/, once the screen has settled
  // (the sandbox's pictures in).
  void save(const QString& name) {
    EXPECT_TRUE(Settle::settle());
    const QString dir = TestEnv::outputDir() + "/rooms";
    QDir().mkpath(dir);
    const QImage image = window->grab().toImage();
    EXPECT_EQ(image.size(), QSize(375, 667));
    EXPECT_TRUE(image.save(dir + "/" + name + ".png")) << name.toStdString();
  }

  // Holds the sandbox key pair; the directory is removed when the fixture is destroyed.
  QTemporaryDir keys;
  RoomsPaymentApp* payApp = nullptr;
  NavigationController* nav = nullptr;
  QStringList missing;
  // Kept in the fixture because the dice view holds a pointer to it until TearDown sets it back to
  // nullptr.
  QRandomGenerator random;
  int dicePlays = 0;
  int infoChanged = 0;
  // Used only as the identity under which the observer is added and then removed.
  QObject observer;
};
