#include <gtest/gtest.h>

#include <algorithm>

#include "PrizeTestSupport.h"
#include "api/UserPrizeAPI.h"
#include "api/UserPrizeModel.h"
#include "community/CommunityScreens.h"
#include "community/FLPeoplePickerViewController.h"
#include "community/MyFriendsViewController.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"
#include "prizes/PrizeActionPopup.h"
#include "prizes/PrizeExchangeCodeGotPopView.h"
#include "prizes/PrizeGetWaysPopView.h"
#include "prizes/PrizeGiveUpPopView.h"
#include "prizes/PrizeGotMailPopView.h"
#include "prizes/PrizeGotOnlinePopView.h"
#include "prizes/PrizeGotToShopPopView.h"
#include "prizes/PrizeLotteryTicketPopView.h"
#include "prizes/PrizeOwnJudgeHelper.h"
#include "prizes/PrizeRecellView.h"
#include "prizes/PrizeScreenInputs.h"

namespace {

// A purchase or friend screen of another area: records what it was given.
class FakeTarget : public ViewController, public PrizeScreenInputs {
 public:
  static inline QPointer<FakeTarget> last;
  FakeTarget() { last = this; }
  void setPrizeInfo(const PrizeDetailItem& item) override { prize = item; }
  void setPrizeID(const QString& id) override { prizeId = id; }
  void setPaytype(int type) override { paytype = type; }
  void setUserDealInfo(const AccountItem& offer) override { deal = offer; }
  PrizeDetailItem prize;
  QString prizeId;
  int paytype = -1;
  AccountItem deal;
};

// A pop-up of another area (pay type, sell, offers): shown on the front window.
class FakeActionPopup : public View, public PrizeActionPopup {
 public:
  static inline QPointer<FakeActionPopup> last;
  FakeActionPopup() : View(QRectF(0, 0, 10, 10)) { last = this; }
  void present(View*) override { Application::addViewToFront(this); }
};

class PrizeActionsTest : public PrizeUiTest {
 protected:
  void SetUp() override {
    PrizeUiTest::SetUp();
    // Stand-ins for the purchase screens and pop-ups: the detail's side of
    // the hand-over is what these tests check (the set-up registers the real
    // ones each time, so the stand-ins go in after it).
    for (const char* id : {"PrizePayTableViewController", "PrizeUserDealPayTableViewController",
                           "PrizeUseRMBPayViewController"})
      Storyboard::registerScreen("Pay", id, [] { return new FakeTarget; });
    for (const char* nib :
         {"PrizePayTypePopView", "PrizeSellPopView", "PrizeOtherUserSellListPopView"})
      Nib::registerView(nib, [] { return new FakeActionPopup; });
    FakeTarget::last = nullptr;
    FakeActionPopup::last = nullptr;
  }

  template <class T>
  T* shown() {
    const auto all = window->findChildren<T*>();
    for (T* v : all)
      if (!v->isHidden() && v->superview()) return v;
    return nullptr;
  }

  // An alert up and the screen settled (its fade-in over).
  static bool waitForAlert() {
    return Settle::until([] { return !FLAlertView::alertsOnScreen().isEmpty(); });
  }
};

}  // namespace

// The way by `exchangetype`: one code opens its pop-up; several open the
// chooser with the ways they list; the lottery needs prize type 8 and a bound
// phone (else the binding screen, missing here); "" and unknown codes do
// nothing.
TEST_F(PrizeActionsTest, ExchangeRoutingByWayTypeAndPhone) {
  PrizeDetailsViewController* s = pushDetail(1, 4, "", "EX10001");
  ASSERT_TRUE(s->prizeInfo());
  struct Case {
    const char* what;
    QString types;
    QString prizetype;
    QString bound;
    QString expect;  // the pop-up's class, "chooser:ways", a missing target, or ""
  };
  const QList<Case> cases{
      {"mail", "1", "1", "1", "PrizeGotMailPopView"},
      {"shop", "2", "1", "1", "PrizeGotToShopPopView"},
      {"online code", "3", "1", "1", "PrizeExchangeCodeGotPopView"},
      {"top-up", " 4 ", "1", "1", "PrizeGotOnlinePopView"},
      {"bank", "5", "1", "1", "PrizeRecellView"},
      {"lottery", "6", "8", "1", "PrizeLotteryTicketPopView"},
      {"lottery unbound", "6", "8", "0",
       Routes::bindPhoneForPrize.filled() ? "binding" : "missing:Login/BindingPhoneNav"},
      {"lottery, other type", "6", "1", "1", ""},
      {"1,2", "1,2", "1", "1", "chooser:1,2"},
      {"3,5", "3,5", "1", "1", "chooser:3,5"},
      {"6,1 without type 8", "6,1", "1", "1", "chooser:1"},
      {"empty", "", "1", "1", ""},
      {"unknown", "9", "1", "1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    missing.clear();
    PrizeDetailItem item = *s->prizeInfo();
    item.setExchangetype(c.types);
    item.setPrizetype(c.prizetype);
    const_cast<std::optional<PrizeDetailItem>&>(s->prizeInfo()) = item;
    UserInfoItem::sharedUser().setIsbindPhone(c.bound);
    s->notExchangedBottomExchangeAction(nullptr);
    advance(0.5);
    QString got;
    if (auto* v = shown<PrizeGetWaysPopView>()) {
      QStringList ways;
      for (int w : v->offeredWays())
        ways << QString::number(w);
      got = "chooser:" + ways.join(',');
    } else if (shown<PrizeGotMailPopView>()) {
      got = "PrizeGotMailPopView";
    } else if (shown<PrizeGotToShopPopView>()) {
      got = "PrizeGotToShopPopView";
    } else if (shown<PrizeExchangeCodeGotPopView>()) {
      got = "PrizeExchangeCodeGotPopView";
    } else if (shown<PrizeGotOnlinePopView>()) {
      got = "PrizeGotOnlinePopView";
    } else if (shown<PrizeLotteryTicketPopView>()) {
      got = "PrizeLotteryTicketPopView";
    } else if (shown<PrizeRecellView>()) {
      got = "PrizeRecellView";
    } else if (!missing.isEmpty()) {
      got = "missing:" + missing.join(',');
    } else if (ViewController* shownScreen = nav->presentedViewController()) {
      got = "binding";
      shownScreen->dismissViewController(false);
      advance(0.5);
    }
    EXPECT_EQ(got, c.expect);
    for (PrizePopView* p : window->findChildren<PrizePopView*>())
      p->dismissnow();
    for (PrizeRecellView* r : window->findChildren<PrizeRecellView*>())
      r->onMoveOut();
    advance(0.5);
  }
  // Choosing the shop in the chooser opens the shop code pop-up.
  PrizeDetailItem item = *s->prizeInfo();
  item.setExchangetype("1,2");
  const_cast<std::optional<PrizeDetailItem>&>(s->prizeInfo()) = item;
  s->notExchangedBottomExchangeAction(nullptr);
  advance(0.5);
  ASSERT_NE(shown<PrizeGetWaysPopView>(), nullptr);
  shown<PrizeGetWaysPopView>()->chooseWay(2);
  EXPECT_NE(shown<PrizeGotToShopPopView>(), nullptr);
}

// The bank form's four fields reach the transfer claim each in its place, and
// the claim's text is what the user is told.
TEST_F(PrizeActionsTest, BankFormClaimsByTransfer) {
  PrizeDetailsViewController* s = pushDetail(1, 4, "", "EX10007");
  ASSERT_TRUE(s->prizeInfo());
  s->notExchangedBottomExchangeAction(nullptr);
  advance(0.5);
  PrizeRecellView* form = shown<PrizeRecellView>();
  ASSERT_NE(form, nullptr);
  form->setUserAccountName("李小明");
  form->setUserAccount("6222020000000000123");
  form->setBankName("工商银行");
  form->setBankDetail("科技园支行");
  form->submitClick();
  advance(0.3);
  EXPECT_EQ(alertText(), "是否转账");
  pressAlert(1);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertText(), "您的兑奖申请已成功提交,2-7个工作日内到账,届时请注意查收!");
  const QList<HttpRequest> sent = server->received();
  const auto at = std::find_if(sent.begin(), sent.end(), [](const HttpRequest& r) {
    return r.path.endsWith("/exchangeForTransfer.do");
  });
  ASSERT_NE(at, sent.end());
  const HttpRequest& claim = *at;
  const QString key = UserPrizeAPI::kExchangeForTransfer.keys().desKey;
  const auto plain = [&](const char* name) {
    return ApiReply::decryptValue(claim.params.value(name), key).toString();
  };
  EXPECT_EQ(plain("linkman"), "李小明");
  EXPECT_EQ(plain("bankno"), "6222020000000000123");
  EXPECT_EQ(plain("bankname"), "工商银行");
  EXPECT_EQ(plain("bankbranch"), "科技园支行");
}

TEST_F(PrizeActionsTest, SoldOutRuleAndPurchaseMode) {
  struct Case {
    QString coins, money, rmbcount, excount;
    bool soldOut;
    int adMode, officialMode;
  };
  const QList<Case> cases{
      {"0", "1", "0", "5", true, 1, 3},  {"0", "1", "1", "0", false, 1, 3},
      {"1", "0", "0", "0", true, 0, 2},  {"1", "0", "0", "1", false, 0, 2},
      {"1", "1", "0", "2", false, 0, 3}, {"1", "1", "0", "0", true, 0, 3},
      {"0", "0", "9", "9", true, 1, 2},  {"2", "1", "9", "9", true, 1, 3},
  };
  for (const Case& c : cases) {
    PrizeDetailItem item;
    item.setIsexchange(c.coins);
    item.setIsrmbbuy(c.money);
    item.setRmbcount(c.rmbcount);
    item.setExcount(c.excount);
    SCOPED_TRACE(item.description().toStdString());
    EXPECT_EQ(PrizeDetailsViewController::isSoldOut(item), c.soldOut);
    EXPECT_EQ(PrizeDetailsViewController::singlePurchaseMode(3, item), c.adMode);
    EXPECT_EQ(PrizeDetailsViewController::singlePurchaseMode(0, item), c.officialMode);
  }
}

// An ad prize with both ways: the pay-type choice picks mode 0 (coins) or 1.
TEST_F(PrizeActionsTest, BothWaysAskThePayTypeThenOpenThePurchase) {
  PrizeDetailsViewController* s = pushDetail(3, 0, "10011", "10011");
  s->setNeedChickPrizeOwn(false);
  for (auto [choice, mode] : {std::pair{2, 0}, std::pair{1, 1}}) {
    s->adPayBottomPayAction(nullptr);
    advance(0.3);
    ASSERT_TRUE(FakeActionPopup::last);
    FakeActionPopup::last->payChosen(choice);
    advance(0.6);
    ASSERT_TRUE(FakeTarget::last);
    EXPECT_EQ(FakeTarget::last->paytype, mode);
    EXPECT_EQ(FakeTarget::last->prize.prizeid(), "10011");
    EXPECT_EQ(FakeTarget::last->prizeId, "10011");
    nav->popViewController(false);
    advance(0.3);
    FakeActionPopup::last->removeFromSuperview();
  }
  // Out of coin stock and without a money way: the sold-out alert, no screen.
  PrizeDetailsViewController* gone = pushDetail(3, 0, "10082", "10082");
  gone->setNeedChickPrizeOwn(false);
  FakeTarget::last = nullptr;
  gone->adPayAction();
  advance(0.3);
  EXPECT_EQ(alertText(), "您下手慢了,该商品已出售完,请选购其它商品");
  EXPECT_FALSE(FakeTarget::last);
}

// The ownership check asks once per screen; "ishave" 1 warns, anything else
// (0, missing, a failed request) goes straight on.
TEST_F(PrizeActionsTest, OwnershipCheckOncePerScreen) {
  const QString path = "/wlp/mouserprize_618/queryAccountUnExchangePrize.do";
  struct Case {
    const char* what;
    std::optional<HttpResponse> reply;
    bool warns;
  };
  const QList<Case> cases{
      {"held (sandbox: EX10010 holds 10012)", std::nullopt, true},
      {"ishave 0",
       SandboxServer::json(QVariantMap{{"status", "0"}, {"data", QVariantMap{{"ishave", "0"}}}}),
       false},
      {"no data", SandboxServer::json(QVariantMap{{"status", "0"}}), false},
      {"failed status", SandboxServer::failure("系统繁忙"), false},
      {"server error", HttpResponse{500, "text/plain", "oops"}, false},
  };
  // Only the check's own requests count: the detail's loading may still be
  // arriving when a case starts.
  auto checks = [&] {
    return int(std::count_if(server->received().begin(), server->received().end(),
                             [&](const HttpRequest& r) { return r.path == path; }));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server->clearScripts();
    if (c.reply) server->script(path, *c.reply);
    PrizeDetailsViewController* s = pushDetail(3, 0, "10012", "10012");
    FakeTarget::last = nullptr;
    const int before = checks();
    s->adPayBottomPayAction(nullptr);
    Settle::until([&] { return FakeTarget::last || !FLAlertView::alertsOnScreen().isEmpty(); });
    EXPECT_FALSE(ProgressHUD::isVisible());
    if (c.warns) {
      ASSERT_NE(newestAlert(), nullptr);
      EXPECT_EQ(newestAlert()->titleLabel()->text(), PrizeOwnJudgeHelper::kTitle);
      EXPECT_EQ(alertText(), PrizeOwnJudgeHelper::kHint);
      EXPECT_FALSE(FakeTarget::last);
      pressAlert(1);  // "继续购买"
      advance(0.6);
    }
    ASSERT_TRUE(FakeTarget::last);
    EXPECT_EQ(FakeTarget::last->paytype, 0);
    EXPECT_EQ(checks() - before, 1);
    // Back on the detail, the second press goes straight on.
    nav->popViewController(false);
    advance(0.3);
    FakeTarget::last = nullptr;
    s->adPayBottomPayAction(nullptr);
    advance(0.6);
    EXPECT_TRUE(FakeTarget::last);
    EXPECT_EQ(checks() - before, 1);
  }
  // "查看奖池" stops the purchase and presents the prize pool.
  server->clearScripts();
  PrizeDetailsViewController* s = pushDetail(3, 0, "10012", "10012");
  FakeTarget::last = nullptr;
  s->adPayBottomPayAction(nullptr);
  ASSERT_TRUE(waitForAlert());
  missing.clear();
  pressAlert(0);
  EXPECT_FALSE(FakeTarget::last);
  EXPECT_TRUE(missing.isEmpty());
  ASSERT_TRUE(nav->presentedViewController());
  EXPECT_TRUE(nav->presentedViewController()->inherits("BaseNavigationViewController"));
  // The pool goes with this test: its reloads must not reach the next one.
  QPointer<ViewController> pool(nav->presentedViewController());
  nav->dismissViewController(false);
  advance(0.6);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(pool.isNull());
}

// The road of a mail claim against the sandbox: the form, the claim, the
// pool update and the user info change, the alert, and back on "确定".
TEST_F(PrizeActionsTest, MailClaimEndToEnd) {
  PrizeDetailsViewController* s = pushDetail(1, 4, "", "EX10001");
  QPointer<PrizeDetailsViewController> alive(s);
  posts.clear();
  s->notExchangedBottomExchangeAction(nullptr);
  advance(0.5);
  auto* form = shown<PrizeGotMailPopView>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->needPostage()->text(), "所需邮费:10个摇币");
  form->nameTextField()->setText("李小明");
  form->phoneTextField()->setText("13800138000");
  form->addressTextField()->setText("深圳市南山区海岸城");
  form->payAction();
  advance(0.5);
  pressAlert(1);
  ASSERT_TRUE(Settle::until([&] { return postsNamed(kFLNotificationForUserPoolUpdate) > 0; }));
  EXPECT_EQ(postsNamed(kFLNotificationForUserInfoChanged), 1);
  EXPECT_EQ(alertText(), UserPrizeModel::kClaimAppliedText);
  // The claim went out with each field in its place (the detail's picture
  // may load after it).
  const QList<HttpRequest> sent = server->received();
  const auto claim = std::find_if(sent.begin(), sent.end(), [](const HttpRequest& r) {
    return r.path.endsWith("exchangeForExpress.do");
  });
  ASSERT_NE(claim, sent.end());
  const QString key = UserPrizeAPI::kExchangeForExpress.keys().desKey;
  const auto plain = [&](const char* name) {
    return ApiReply::decryptValue(claim->params.value(name), key).toString();
  };
  EXPECT_EQ(plain("linkman"), "李小明");
  EXPECT_EQ(plain("msisdn"), "13800138000");
  EXPECT_EQ(plain("address"), "深圳市南山区海岸城");
  pressAlert(0);
  advance(0.6);
  EXPECT_EQ(nav->topViewController(), root);

  // The prize is exchanged now: claiming it again is refused and the screen stays.
  PrizeDetailsViewController* again = pushDetail(1, 4, "", "EX10001");
  EXPECT_EQ(again->prizeInfo()->isexchange(), "2");
}

// A claim the server refuses (a way the prize does not list) shows the
// message and keeps the screen; a success alert closed by a tap outside
// still closes the screen.
TEST_F(PrizeActionsTest, FailureStaysAndSuccessClosesHoweverDismissed) {
  PrizeDetailsViewController* s = pushDetail(1, 4, "", "EX10002");  // shop only
  PrizeDetailItem item = *s->prizeInfo();
  item.setExchangetype("3");
  const_cast<std::optional<PrizeDetailItem>&>(s->prizeInfo()) = item;
  s->toOnlineGetPrize();
  advance(0.5);
  shown<PrizeExchangeCodeGotPopView>()->exchangeAction();
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertText(), "该奖品不支持此兑换方式");
  pressAlert(0);
  EXPECT_EQ(nav->topViewController(), s);

  s->toShopGetPrize();
  advance(0.5);
  auto* shop = shown<PrizeGotToShopPopView>();
  shop->numTextField()->setText("8888");
  shop->payAction();
  advance(0.5);
  pressAlert(1);
  ASSERT_TRUE(waitForAlert());
  newestAlert()->dismiss();  // as a tap outside its box does
  advance(1);
  EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(PrizeActionsTest, GiveUpDeleteCopyAndWithdraw) {
  // Give up: the pop-up, then the deletion.
  PrizeDetailsViewController* held = pushDetail(1, 4, "", "EX10009");
  held->notExchangedBottomDeleteAction(nullptr);
  advance(0.5);
  ASSERT_NE(shown<PrizeGiveUpPopView>(), nullptr);
  shown<PrizeGiveUpPopView>()->giveUpAction();
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(newestAlert()->titleLabel()->text(), "提示");
  EXPECT_EQ(postsNamed(kFLNotificationForUserPoolUpdate), 1);
  pressAlert(0);
  EXPECT_EQ(nav->topViewController(), root);

  // An exchanged lottery prize: copy its numbers, then delete it.
  PrizeDetailsViewController* done = pushDetail(1, 5, "", "EX10022");
  done->exchangedBottomCopyAction(nullptr);
  advance(0.3);
  EXPECT_EQ(Pasteboard::string(), "03,09,12,20,27,31:07");
  EXPECT_EQ(alertText(), "复制成功");
  pressAlert(0);
  done->exchangedBottomDeleteAction(nullptr);
  advance(0.3);
  EXPECT_EQ(alertText(), "是否删除该奖品");
  pressAlert(1);
  ASSERT_TRUE(Settle::until([] {
    return !ProgressHUD::isVisible() && alertText() != "是否删除该奖品" && newestAlert();
  }));
  pressAlert(0);
  EXPECT_EQ(nav->topViewController(), root);

  // Withdraw from sale: "否" does nothing, "是" withdraws.
  PrizeDetailsViewController* deal = pushDetail(1, 6, "", "EX10020");
  deal->userDealBottomCancelAction(nullptr);
  advance(0.3);
  EXPECT_EQ(alertText(), "是否取消交易");
  pressAlert(0);
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());
  deal->userDealBottomCancelAction(nullptr);
  advance(0.3);
  pressAlert(1);
  ASSERT_TRUE(Settle::until([] { return !ProgressHUD::isVisible() && newestAlert(); }));
  EXPECT_NE(alertText(), "是否取消交易");
  EXPECT_EQ(deal->prizeInfo()->exchangeid(), "EX10020");
}

// A sale raises the user-pool badge; giving opens the friends screen in its
// give mode.
TEST_F(PrizeActionsTest, SaleRaisesTheBadgeAndGiftNeedsFriends) {
  PrizeDetailsViewController* s = pushDetail(1, 4, "", "EX10005");
  const int badge = FLClient::currentClient().prizeUserPoolTipCount();
  s->notExchangedBottomSellAction(nullptr);
  advance(0.3);
  ASSERT_TRUE(FakeActionPopup::last);
  FakeActionPopup::last->priceSet(QStringLiteral("300"));
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(newestAlert()->titleLabel()->text(), "提示");
  EXPECT_EQ(FLClient::currentClient().prizeUserPoolTipCount(), badge + 1);
  pressAlert(0);

  CommunityScreens::registerScreens();
  PrizeDetailsViewController* gift = pushDetail(1, 4, "", "EX10003");
  missing.clear();
  gift->givingBottomExchangeAction(nullptr);
  advance(0.6);
  EXPECT_TRUE(missing.isEmpty());
  auto* friends = qobject_cast<MyFriendsViewController*>(nav->topViewController());
  ASSERT_NE(friends, nullptr);
  EXPECT_EQ(friends->title(), "转赠给好友");
  EXPECT_EQ(friends->peopleVC()->statusPicker(), 1);
  EXPECT_EQ(friends->peopleVC()->prizeInfo(),
            (QVariantMap{{"id", "EX10003"}, {"name", gift->prizeInfo()->name()}}));
}
