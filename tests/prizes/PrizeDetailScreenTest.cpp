/*
 * Drives the prize detail screen against the sandbox through openDetail, which takes a source, a
 * status and the ids, then waits for the fetch. Each test then reads back the record, the bottom
 * bar, the bar container, the posted notifications and the sheets or alerts on screen. Source and
 * status decide how the prize is fetched and which bar class is built. The official source puts
 * the hotline into the record, while the posted dictionary stays the reply's own. Cases share one
 * fixture, so each clears posts or opened before its own screen, and the shared settings are reset
 * at the end.
 */
#include <gtest/gtest.h>

#include "PrizeTestSupport.h"
#include "core/model/FLNotificationNames.h"
#include "core/net/OfficialSettings.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Pasteboard.h"
#include "prizes/PrizeADPayBottomView.h"
#include "prizes/PrizeExchangedBottomView.h"
#include "prizes/PrizeLableTableViewCell.h"
#include "prizes/PrizeMerchantTableViewCell.h"
#include "prizes/PrizeNameTableViewCell.h"
#include "prizes/PrizeNotExchangedBottomView.h"
#include "prizes/PrizeNotPayBottomView.h"
#include "prizes/PrizePhoneTableViewCell.h"
#include "prizes/PrizeUserDealBottomView.h"

namespace {

// Uses the prize fixture, which supplies openDetail, the sandbox, the posted notifications and the
// alert helpers.
class PrizeDetailScreenTest : public PrizeUiTest {};

// The bar kinds a detail screen can build; None also covers a bar of a class not listed here.
enum class Bar { None, Pay, NotPay, NotExchanged, Exchanged, UserDeal };

// Resolves the bar's concrete class by dynamic_cast in a fixed order; a null bar, or a class not
// listed, gives None.
Bar barOf(PrizeDetailsViewController* s) {
  BasePrizeBottomView* b = s->bottomBar();
  if (!b) return Bar::None;
  if (dynamic_cast<PrizeADPayBottomView*>(b)) return Bar::Pay;
  if (dynamic_cast<PrizeNotPayBottomView*>(b)) return Bar::NotPay;
  if (dynamic_cast<PrizeNotExchangedBottomView*>(b)) return Bar::NotExchanged;
  if (dynamic_cast<PrizeExchangedBottomView*>(b)) return Bar::Exchanged;
  if (dynamic_cast<PrizeUserDealBottomView*>(b)) return Bar::UserDeal;
  return Bar::None;
}

}  // namespace

// Each source fetches its own way, each status picks its bar, the bar
// container hides by the stock and trade rules, and a successful fetch posts
// the reply's data once.
TEST_F(PrizeDetailScreenTest, SourceAndStatusPickFetchBarAndHiding) {
  // from is the source and status the prize status passed to the screen; fetched is whether a
  // record should arrive; hidden is the expected state of the bar container.
  struct Case {
    const char* what;
    int from, status;
    QString prizeId, exchangeId, payId;
    bool fetched;
    Bar bar;
    bool hidden;
    QString name;
  };
  // The "no coins" rows differ only in the sandbox prize: the first two hide the pay bar, while
  // stock 3 with money keeps it shown. The treasure room has no bar at all and a hidden container.
  // Source 9 fetches nothing.
  const QList<Case> cases{
      {"official", 0, 0, "8001", "", "", true, Bar::Pay, false, "官方·电影票兑换券"},
      {"held", 1, 4, "EX10001", "EX10001", "", true, Bar::NotExchanged, false, "小米充电宝"},
      {"exchanged lottery", 1, 5, "", "EX10022", "", true, Bar::Exchanged, false, "双色球彩票"},
      {"on sale", 1, 6, "", "EX10020", "", true, Bar::UserDeal, false, "话费充值卡"},
      {"trade exchanged", 1, 6, "", "EX10012", "", true, Bar::UserDeal, true, "小米充电宝"},
      {"treasure room", 2, 0, "PM500", "PM500", "", true, Bar::None, true, "iPhone 6 手机"},
      {"ad prize in stock", 3, 0, "10011", "10011", "", true, Bar::Pay, false, "味道小馆代金券"},
      {"no coins, no money way", 3, 0, "10082", "10082", "", true, Bar::Pay, true, ""},
      {"no coins, no money stock", 3, 0, "10072", "10072", "", true, Bar::Pay, true, ""},
      {"no coins, money stock 3", 3, 0, "10062", "10062", "", true, Bar::Pay, false, ""},
      {"unpaid", 4, 2, "", "", "PAY7001", true, Bar::NotPay, false, "蓝牙耳机"},
      {"unpaid with goods", 5, 3, "", "", "PAY7001", true, Bar::NotPay, false, ""},
      {"unknown source", 9, 7, "", "", "", false, Bar::None, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared per case so that the count below belongs to this screen alone.
    posts.clear();
    PrizeDetailsViewController* s =
        openDetail(c.from, c.status, c.prizeId, c.exchangeId, c.payId, c.fetched);
    EXPECT_EQ(s->prizeInfo().has_value(), c.fetched);
    EXPECT_EQ(barOf(s), c.bar);
    EXPECT_EQ(s->buttomView()->isHidden(), c.hidden);
    // One post per successful fetch; a screen that fetched nothing posts nothing.
    EXPECT_EQ(postsNamed(kNotificationPrizeInfoUpdate), c.fetched ? 1 : 0);
    if (!c.name.isEmpty()) {
      EXPECT_EQ(s->prizeInfo()->name(), c.name);
    }
    // None of these cases may raise an alert; its text is printed if one does.
    EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty()) << alertText().toStdString();
  }
}

// The posted dictionary is the reply's; only the record takes the official
// substitutions (coins, stock, the service number as merchant phone). The
// service number is the deployment's hotline, in whatever form it is set.
TEST_F(PrizeDetailScreenTest, OfficialPrizeTakesTheServiceNumber) {
  struct Case {
    const char* hotline;
    const char* undashed;
    const char* dashed;
  };
  // Every form of the hotline is reduced to its digits, and ten-digit numbers are also dashed
  // 3-3-4, so the first three rows expect the same pair. The short number has no dashed form and
  // passes through unchanged.
  const Case cases[] = {
      {"400-123-4567", "4001234567", "400-123-4567"},
      {"4001234567", "4001234567", "400-123-4567"},
      {" 400 123 4567 ", "4001234567", "400-123-4567"},
      {"95588", "95588", "95588"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotline);
    // Installed as the shared settings before each open, so the screen reads this case's hotline.
    OfficialSettings official;
    official.hotline = c.hotline;
    OfficialSettings::setShared(official);
    posts.clear();
    PrizeDetailsViewController* s = openDetail(0, 0, "8002", "EXO1");
    ASSERT_TRUE(s->prizeInfo());
    EXPECT_EQ(s->prizeInfo()->msisdn(), c.dashed);
    EXPECT_EQ(s->prizeInfo()->excount(), "1");
    EXPECT_EQ(s->prizeInfo()->exchangeid(), "EXO1");
    ASSERT_EQ(postsNamed(kNotificationPrizeInfoUpdate), 1);
    for (const Notification& n : posts)
      if (n.name == kNotificationPrizeInfoUpdate) {
        // The posted dictionary is the reply's own, so it must not carry the dashed hotline that
        // the record was given.
        EXPECT_NE(n.userInfo.value("msisdn").toString(), c.dashed);
        EXPECT_EQ(n.object, s);
      }
    auto* merchantPhone =
        dynamic_cast<PrizePhoneTableViewCell*>(s->tableView()->cellForRow(IndexPath{2, 1}));
    auto* servicePhone =
        dynamic_cast<PrizePhoneTableViewCell*>(s->tableView()->cellForRow(IndexPath{2, 2}));
    // The section 2 rows may lie below the visible area and have no cell yet, so the table is
    // scrolled to them and allowed to lay out.
    if (!merchantPhone) {
      s->tableView()->scrollToRow(IndexPath{2, 2}, TableView::Bottom, false);
      advance(0.1);
      merchantPhone =
          dynamic_cast<PrizePhoneTableViewCell*>(s->tableView()->cellForRow(IndexPath{2, 1}));
      servicePhone =
          dynamic_cast<PrizePhoneTableViewCell*>(s->tableView()->cellForRow(IndexPath{2, 2}));
    }
    ASSERT_NE(merchantPhone, nullptr);
    ASSERT_NE(servicePhone, nullptr);
    // The merchant row shows the dashed form and the service row the undashed one, for example
    // "400-123-4567" against "4001234567".
    EXPECT_EQ(merchantPhone->phoneLabel()->text(), QStringLiteral("商家电话:") + c.dashed);
    EXPECT_EQ(servicePhone->phoneLabel()->text(), QStringLiteral("客服电话:") + c.undashed);
    // Sources 0 and 1 name the prize in the label cell, the others in the name cell.
    EXPECT_NE(dynamic_cast<PrizeLableTableViewCell*>(s->tableView()->cellForRow(IndexPath{0, 0})),
              nullptr);
  }
  // Restores default settings so that no later test sees this hotline.
  OfficialSettings::setShared(OfficialSettings());
}

TEST_F(PrizeDetailScreenTest, AdPrizeNamesItWithMarksAndHeldPrizeShowsItsBadge) {
  PrizeDetailsViewController* ad = openDetail(3, 0, "10012", "10012");
  auto* name = dynamic_cast<PrizeNameTableViewCell*>(ad->tableView()->cellForRow(IndexPath{0, 0}));
  ASSERT_NE(name, nullptr);
  // For the ad source, the name cell marks which ways the prize can be bought.
  EXPECT_TRUE(name->isPayLogHighlighted());  // isrmbbuy "0"
  EXPECT_FALSE(name->isExchangeLogHighlighted());

  PrizeDetailsViewController* held = openDetail(1, 4, "", "EX10001");
  auto* merchant =
      dynamic_cast<PrizeMerchantTableViewCell*>(held->tableView()->cellForRow(IndexPath{0, 1}));
  ASSERT_NE(merchant, nullptr);
  // For a held prize, the merchant cell shows its badge, with isexchange "1" giving "未兑".
  EXPECT_FALSE(merchant->stateView()->isHidden());
  EXPECT_EQ(merchant->stateLabel()->text(), "未兑");
}

// A failed fetch says why under "提示" and changes nothing; bar actions then
// do nothing.
TEST_F(PrizeDetailScreenTest, FailedFetchShowsTheMessageAndKeepsTheScreen) {
  // The sandbox has no prize EX99999, so the fetch fails and no record is kept.
  PrizeDetailsViewController* s = openDetail(1, 4, "", "EX99999");
  EXPECT_FALSE(s->prizeInfo());
  ASSERT_NE(newestAlert(), nullptr);
  EXPECT_EQ(newestAlert()->titleLabel()->text(), "提示");
  EXPECT_EQ(alertText(), "奖品不存在");
  EXPECT_EQ(postsNamed(kNotificationPrizeInfoUpdate), 0);
  pressAlert(0);
  // With no record, both bar actions must neither push a screen nor raise an alert.
  s->notExchangedBottomExchangeAction(nullptr);
  s->exchangedBottomCopyAction(nullptr);
  advance(0.5);
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());
  EXPECT_EQ(nav->topViewController(), s);
}

// The cheapest offer is the first with the least points; a missing value
// counts as 0; an empty list posts nothing.
TEST_F(PrizeDetailScreenTest, CheapestOfferIsPostedToTheBuyBar) {
  // The other users' offers for this prize; the sandbox is scripted to reply to it per case.
  const QString path = "/wlp/modeal_618/queryAccountPrizeList.do";
  struct Case {
    const char* what;
    QVariantList offers;
    QString cheapest;
  };
  // The tie at 20 goes to the first, "b" before "c"; the offer missing dealpoints counts as 0 and
  // wins; an empty list posts nothing.
  const QList<Case> cases{
      {"30, 20, 20",
       {QVariantMap{{"dealpoints", "30"}, {"userphone", "a"}},
        QVariantMap{{"dealpoints", "20"}, {"userphone", "b"}},
        QVariantMap{{"dealpoints", "20"}, {"userphone", "c"}}},
       "b"},
      {"missing",
       {QVariantMap{{"dealpoints", "30"}, {"userphone", "a"}}, QVariantMap{{"userphone", "m"}}},
       "m"},
      {"empty", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server->script(path, SandboxServer::json(QVariantMap{{"status", "0"}, {"data", c.offers}}));
    posts.clear();
    PrizeDetailsViewController* s = openDetail(1, 1, "9001", "EX10001");
    // Waits for the offers to be stored and for more than the detail request to have reached the
    // sandbox, so the offers query has been answered.
    Settle::until([&] {
      return s->otherUserSellData().size() == c.offers.size() && server->received().size() > 1;
    });
    EXPECT_EQ(s->otherUserSellData().size(), c.offers.size());
    int sellPosts = 0;
    for (const Notification& n : posts)
      if (n.name == kNotificationUserSellPrizeInfoUpdate) {
        ++sellPosts;
        EXPECT_EQ(n.userInfo.value("userphone").toString(), c.cheapest);
      }
    // At most one post, carrying the cheapest offer's fields.
    EXPECT_EQ(sellPosts, c.cheapest.isEmpty() ? 0 : 1);
    auto* bar = dynamic_cast<PrizeADPayBottomView*>(s->bottomBar());
    ASSERT_NE(bar, nullptr);
    // The pay bar shows a lowest price only after a cheapest offer was posted.
    EXPECT_EQ(bar->hasMinPrice(), !c.cheapest.isEmpty());
  }
}

// Two detail screens, one over the other: each bar shows its own prize.
TEST_F(PrizeDetailScreenTest, BarsListenOnlyToTheirOwnScreen) {
  PrizeDetailsViewController* lottery = openDetail(1, 5, "", "EX10022");
  auto* under = dynamic_cast<PrizeExchangedBottomView*>(lottery->bottomBar());
  ASSERT_NE(under, nullptr);
  EXPECT_EQ(under->exchangedInfoLabel()->text(), "彩票:\n03,09,12,20,27,31:07");

  // Pushed by hand over the first screen so that both stay open and both listen.
  auto* other = new PrizeDetailsViewController;
  other->setPrizeFromType(1);
  other->setPrizeStatusType(5);
  other->setExchangeID("EX10012");
  nav->pushViewController(other, false);
  advance(0.1);
  waitForDetail(other);
  auto* top = dynamic_cast<PrizeExchangedBottomView*>(other->bottomBar());
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->exchangedInfoLabel()->text(), "兑换码:\nFL880000");
  EXPECT_EQ(under->exchangedInfoLabel()->text(), "彩票:\n03,09,12,20,27,31:07");
  // A purchase anywhere refetches every open detail, each into its own bar.
  NotificationCenter::defaultCenter().post("kNotificationPrizeListNeedUpdate");
  // Two fetches on opening plus one refetch for each of the two screens makes four posts; the
  // labels must still show their own prize.
  Settle::until([&] { return postsNamed(kNotificationPrizeInfoUpdate) >= 4; });
  EXPECT_EQ(under->exchangedInfoLabel()->text(), "彩票:\n03,09,12,20,27,31:07");
  EXPECT_EQ(top->exchangedInfoLabel()->text(), "兑换码:\nFL880000");
}

// The phone sheet: "呼叫" opens tel: only for a real number, "复制" copies it.
TEST_F(PrizeDetailScreenTest, PhoneSheetCallsOnlyRealNumbersAndCopies) {
  PrizeDetailsViewController* s = openDetail(1, 4, "", "EX10001");
  struct Case {
    QString phone;
    bool dialled;
  };
  // The first two are dialled; an empty value, one with a semicolon and a non-number are refused.
  const QList<Case> cases{{"0755-86001234", true},
                          {"+86 138 0013 8000", true},
                          {"", false},
                          {"123;rm", false},
                          {"javascript:1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phone.toStdString());
    // Cleared so that each case counts only its own opened URL.
    opened.clear();
    s->showPhoneSheet("商家电话", c.phone);
    advance(0.5);
    auto sheets = window->findChildren<ActionSheet*>();
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0]->title(), "商家电话:" + c.phone);
    EXPECT_EQ(sheets[0]->buttonTitle(0), "呼叫");
    EXPECT_EQ(sheets[0]->buttonTitle(1), "复制");
    EXPECT_EQ(sheets[0]->buttonTitle(sheets[0]->cancelButtonIndex()), "取消");
    // The call button is index 0 and is also the destructive one; the cancel index is read from
    // the sheet.
    EXPECT_EQ(sheets[0]->destructiveButtonIndex(), 0);
    sheets[0]->buttonAtIndex(0)->sendActionsForControlEvents(Button::TouchUpInside);
    advance(0.5);
    ASSERT_EQ(opened.size(), c.dialled ? 1 : 0);
    if (c.dialled) {
      EXPECT_EQ(opened[0].scheme(), "tel");
      QString digits = c.phone;
      // Spaces are stripped before dialling, so "+86 138 0013 8000" opens "+8613800138000".
      EXPECT_EQ(opened[0].path(), digits.remove(' '));
    }
  }
  s->showPhoneSheet("客服电话", "4008826688");
  advance(0.5);
  auto sheets = window->findChildren<ActionSheet*>();
  ASSERT_EQ(sheets.size(), 1);
  // Index 1 is "复制", which copies the number without the label and confirms it in an alert.
  sheets[0]->buttonAtIndex(1)->sendActionsForControlEvents(Button::TouchUpInside);
  advance(0.5);
  EXPECT_EQ(Pasteboard::string(), "4008826688");
  EXPECT_EQ(alertText(), "已成功复制电话:\n4008826688");
}
