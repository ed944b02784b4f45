/*
 * Tests the wallet's coin and bonus history screens and their parts: the type-to-icon tables, the
 * row cell's fallback texts and amount colours, the collapsing headers, and both screens against
 * the sandbox with the signed-in user from WalletScreenTest. Screen tests open a storyboard screen
 * and wait until its table has sections. They then page with explicit calls and read back each
 * request's form through lastForm and requestsTo. Failures are scripted on a sandbox path and
 * cleared again to show that rows survive an error. The last test drives the top-up popup through
 * to an answer from the scripted payment app.
 */
#include <gtest/gtest.h>

#include "WalletScreenTest.h"
#include "api/CoinDetailModel.h"
#include "api/UserRmbDetailModel.h"
#include "core/model/FLLocalCache.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Settle.h"
#include "platform/ui/TextField.h"
#include "usercentre/CoinDetailHeaderView.h"
#include "usercentre/FLRechargeRMBAlertView.h"
#include "usercentre/RewardViewController.h"
#include "usercentre/RewardViewHeader.h"
#include "usercentre/RirCoinDetailTableViewCell.h"
#include "usercentre/RirCoinDetailViewController.h"

namespace {

// Exact request paths the sandbox records, used both to script failures and to read back forms.
const QString kCoinPath = "/wlp/moabout_618/pointDateilByMonth.do";
const QString kBonusPath = "/wlp/moabout_618/bonusByMonth.do";

// Builds the item the way a server array is parsed, from a one-element list, so the getters see
// the same parsing as real data.
CoinDetailItem coinItem(const QVariantMap& entry) {
  return recordsFromArray<CoinDetailItem>(QVariantList{entry}).first();
}

}  // namespace

TEST(WalletIconsTest, CoinAndBonusIconTables) {
  // The string "9" must map like a number. Types 10, 18 and a missing type fall back to one
  // default icon, and each icon named must exist as an image.
  const struct {
    QVariant type;
    const char* icon;
  } coins[] = {
      {1, "wdyb_0013_n"},
      {2, "wdyb_0013_n"},
      {3, "icon_0004_bojiang"},
      {4, "wdyb_0010_k"},
      {5, "wdyb_0011_l"},
      {6, "wdyb_0007_h"},
      {7, "wdyb_0004_e"},
      {8, "wdyb_0005_f"},
      {"9", "wdyb_0003_d"},
      {11, "wdyb_0003_d"},
      {12, "wdyb_0003_d"},
      {13, "icon_0002_jifenqiang"},
      {14, "icon_0003_playerCharge"},
      {15, "wdyb_0008_i"},
      {16, "wdyb_0006_g"},
      {17, "wdyb_0009_j"},
      {10, "icon_0001_defaultAdd"},
      {18, "icon_0001_defaultAdd"},
      {QVariant(), "icon_0001_defaultAdd"},
  };
  for (const auto& c : coins) {
    QVariantMap entry{{"points", "+5"}};
    // An invalid QVariant leaves pointstype out of the entry entirely, which covers the
    // missing-key path rather than an empty value.
    if (c.type.isValid()) entry.insert("pointstype", c.type);
    EXPECT_EQ(coinItem(entry).itemIcon(), c.icon) << c.type.toString().toStdString();
    EXPECT_TRUE(Image::exists(c.icon)) << c.icon;
  }
  // Bonus types are looked up as strings. Unlisted types, including the empty one, give an empty
  // name, and only non-empty names are checked for an image.
  const struct {
    const char* type;
    const char* icon;
  } bonus[] = {
      {"11", "jj_0004_hb"},
      {"12", "jj_0001_hb2"},
      {"14", "jj_0002_chejb"},
      {"15", "jj_0015_bojiang"},
      {"98", "jj_0005_refund"},
      {"99", "jj_0005_refund"},
      {"1301", "jj_0003_chejp"},
      {"1304", "jj_0003_chejp"},
      {"13", ""},
      {"1305", ""},
      {"", ""},
  };
  for (const auto& c : bonus) {
    EXPECT_EQ(UserRmbDetailModelItem::iconForPointsType(c.type), c.icon) << c.type;
    if (*c.icon) {
      EXPECT_TRUE(Image::exists(c.icon)) << c.icon;
    }
  }
}

TEST(WalletIconsTest, RowDefaultsAndAmountColours) {
  // An item parsed from an empty entry supplies the cell's fallbacks, and that unknown count is
  // coloured as income.
  const CoinDetailItem bare = coinItem({});
  RirCoinDetailTableViewCell cell;
  cell.fill(bare.itemIcon(), bare.itemFromtype(), bare.itemTime(), bare.itemPoints());
  EXPECT_EQ(cell.getWays()->text(), "未知来源/用途");
  EXPECT_EQ(cell.getTimes()->text(), "00:00:00");
  EXPECT_EQ(cell.getCount()->text(), "数量未知");
  EXPECT_EQ(cell.getCount()->textColor(), UIColorHexBinary::walletIncomeColor());
  // A leading minus turns the amount black while a leading plus keeps the income colour. An empty
  // icon name leaves the image unset.
  cell.fill("", "消费", "12:00:00", "-30");
  EXPECT_EQ(cell.getCount()->textColor(), QColor(Qt::black));
  EXPECT_TRUE(cell.getIcon()->image().isNull());  // no picture named: none set
  cell.fill("jj_0004_hb", "红包", "12:00:00", "+3.50");
  EXPECT_EQ(cell.getCount()->textColor(), UIColorHexBinary::walletIncomeColor());
  EXPECT_FALSE(cell.getIcon()->image().isNull());
}

TEST(WalletIconsTest, HeadersCollapse) {
  CoinDetailHeaderView coin(375);
  RewardViewHeader reward(375);
  // At 0 the large parts are fully shown; at 0.5 they are at half alpha while the small count is
  // still hidden; at 1 only the small count shows. The coin total stays fully visible throughout.
  const struct { double p, big, small; } cases[] = {{0, 1, 0}, {0.5, 0.5, 0}, {1, 0, 1}};
  for (const auto& c : cases) {
    coin.updateWithPercentage(c.p);
    EXPECT_DOUBLE_EQ(coin.titleLabel()->alpha(), c.big) << c.p;
    EXPECT_DOUBLE_EQ(coin.coinIcon()->alpha(), c.big) << c.p;
    EXPECT_DOUBLE_EQ(coin.titleBk()->alpha(), c.big) << c.p;
    EXPECT_DOUBLE_EQ(coin.coinCountSmall()->alpha(), c.small) << c.p;
    EXPECT_DOUBLE_EQ(coin.coinCount()->alpha(), 1) << c.p;
    reward.updateWithPercentage(c.p);
    EXPECT_DOUBLE_EQ(reward.iconImage()->alpha(), c.big) << c.p;
    EXPECT_DOUBLE_EQ(reward.rewardCount()->alpha(), c.big) << c.p;
    EXPECT_DOUBLE_EQ(reward.rewardCountSmall()->alpha(), c.small) << c.p;
  }
}

class WalletDetailTest : public WalletScreenTest {};

TEST_F(WalletDetailTest, CoinDetailPagesByMonthAndJumpsToTheExchangeCentre) {
  auto* screen =
      dynamic_cast<RirCoinDetailViewController*>(open("RirCoinDetail", "RirCoinDetailNav"));
  ASSERT_NE(screen, nullptr);
  // Waits on the table filling rather than on the HUD, since the table is what the checks read.
  ASSERT_TRUE(
      Settle::until([&] { return screen->rirCoinDetailTableView()->numberOfSections() > 0; }));
  TableView* table = screen->rirCoinDetailTableView();
  EXPECT_EQ(lastForm(kCoinPath).value("currpage"), "0");
  EXPECT_EQ(table->numberOfSections(), 2);
  EXPECT_EQ(screen->headView()->coinCount()->text(), "1280");
  EXPECT_EQ(screen->headView()->titleLabel()->text(), "摇一摇达人");
  EXPECT_TRUE(screen->headView()->earnButton()->isHidden());  // no offer-wall switch
  EXPECT_TRUE(screen->alertText()->isHidden());
  // Three pages: load-more stays on after pages 0 and 1, off after page 2.
  EXPECT_TRUE(screen->isLoadMoreOn());
  shoot("coin_detail");
  // false asks for the next page rather than a reload. Waiting on the model's currentPage confirms
  // the reply was applied.
  screen->getCoinDetailByMonth(false);
  ASSERT_TRUE(waitFor([&] { return CoinDetailModel::shareModel().currentPage() == 1; }));
  EXPECT_TRUE(screen->isLoadMoreOn());
  EXPECT_EQ(table->numberOfSections(), 3);  // November went on from page 0
  screen->getCoinDetailByMonth(false);
  ASSERT_TRUE(waitFor([&] { return CoinDetailModel::shareModel().currentPage() == 2; }));
  EXPECT_FALSE(screen->isLoadMoreOn());
  // Counted so the notification's reload can be seen as exactly one further request.
  const int sent = requestsTo(kCoinPath);

  // A refreshed user record reloads from the first page.
  NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoUpdate);
  ASSERT_TRUE(waitFor([&] { return requestsTo(kCoinPath) == sent + 1; }));
  EXPECT_EQ(lastForm(kCoinPath).value("currpage"), "0");
  ASSERT_TRUE(waitFor([&] { return CoinDetailModel::shareModel().currentPage() == 0; }));

  // Half a second lets the jump go out as a notification, which the fixture's observer collects
  // into jumps. Nothing is presented.
  screen->exchangePrizes();
  advance(0.5);
  ASSERT_EQ(jumps.size(), 1);
  EXPECT_EQ(jumps.first().value("kMenuTypeIdentify"), 0);
  EXPECT_EQ(jumps.first().value("kMenuStoryboardid"), "ExchangeCenterNav");
  EXPECT_EQ(presented(), nullptr);
}

TEST_F(WalletDetailTest, AFailedCoinListShowsTheMessageAndNoSection) {
  // Scripted before opening so the very first page fails. The screen must then show the server's
  // message, keep zero sections, show its alertText label and turn load-more off.
  server->script(kCoinPath, SandboxServer::failure("服务器繁忙"));
  auto* screen =
      dynamic_cast<RirCoinDetailViewController*>(open("RirCoinDetail", "RirCoinDetailNav"));
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), "服务器繁忙");
  EXPECT_EQ(screen->rirCoinDetailTableView()->numberOfSections(), 0);
  EXPECT_FALSE(screen->alertText()->isHidden());
  EXPECT_FALSE(screen->isLoadMoreOn());
}

TEST_F(WalletDetailTest, BonusDetailPagesAndKeepsRowsWhenAPageFails) {
  auto* screen = dynamic_cast<RewardViewController*>(open("RewardDetail", "RewardDetailNav"));
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Settle::until([&] { return screen->tableView()->numberOfSections() > 0; }));
  EXPECT_EQ(screen->rewardHeader()->rewardCount()->text(), "56.50");
  EXPECT_EQ(screen->tableView()->numberOfSections(), 2);
  EXPECT_TRUE(screen->isLoadMoreOn());
  // The screen works on the cached model, the same instance autoCreateGetDataWithKey returns for
  // its cache key.
  EXPECT_EQ(screen->currentModel(), FLLocalCache::autoCreateGetDataWithKey<UserRmbDetailModel>(
                                        RewardViewController::kCacheKey));
  shoot("bonus_detail");

  // A failing second page must leave the two sections from the first page in place.
  server->script(kBonusPath, SandboxServer::failure("服务器繁忙"));
  screen->loadData(false);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), "服务器繁忙");
  EXPECT_EQ(screen->tableView()->numberOfSections(), 2);
  closeAlerts();
  // With the alert closed and the script cleared, the same call retries the page. currpage
  // reaching 1 after one success shows the failed attempt did not move the page on.
  server->clearScripts();
  screen->loadData(false);
  ASSERT_TRUE(waitFor([&] { return screen->currentModel()->currpage() == 1; }));
  EXPECT_FALSE(screen->isLoadMoreOn());
  EXPECT_EQ(screen->tableView()->numberOfSections(), 3);
}

TEST_F(WalletDetailTest, BonusTopUpPaysTheTypedAmountThroughThePaymentApp) {
  auto* screen = dynamic_cast<RewardViewController*>(open("RewardDetail", "RewardDetailNav"));
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Settle::until([&] { return screen->tableView()->numberOfSections() > 0; }));
  screen->rechargeRMB();
  // Advancing by the popup's own show duration completes its fade-in, which contentView's alpha of
  // 1 confirms.
  advance(FLRechargeRMBAlertView::kShowDuration);
  FLRechargeRMBAlertView* popup = nullptr;
  // Keeps the last FLRechargeRMBAlertView found under the window.
  for (auto* v : window->findChildren<FLRechargeRMBAlertView*>())
    popup = v;
  ASSERT_NE(popup, nullptr);
  EXPECT_DOUBLE_EQ(popup->contentView()->alpha(), 1);
  // Zero is refused: the warning label shows and the popup stays up.
  popup->rechargeCount()->setText("0");
  popup->rechargeAction();
  EXPECT_FALSE(popup->alertLabel()->isHidden());
  EXPECT_FALSE(popup->isDismissing());
  shoot("bonus_recharge");
  // A valid amount starts the dismissal and sends the order. The form carries the price as typed,
  // not in cents.
  popup->rechargeCount()->setText("0.5");
  popup->rechargeAction();
  EXPECT_TRUE(popup->isDismissing());
  ASSERT_TRUE(waitFor([&] { return !alipay->paid.isEmpty(); }));
  const QVariantMap form = lastForm("/wlp/alipay/createOrder.do");
  EXPECT_EQ(form.value("price"), "0.5");
  EXPECT_EQ(form.value("isreduce"), "0");
  EXPECT_EQ(form.value("orderType"), "0");
  EXPECT_EQ(form.value("subject"), "奖金充值");
  EXPECT_TRUE(alipay->paid.first().contains("subject=\"奖金充值\""));
  // The status is passed through the captured completion. The screen then shows its message and
  // posts exactly one user-info change, which the fixture counts.
  alipay->answer("9000");
  advance(0.5);
  EXPECT_EQ(alertMessage(), "订单支付成功");
  EXPECT_EQ(userInfoChanged, 1);
}
