/*
 * Drives the About screen, the milestone timeline and the merchant sign-up form against the
 * sandbox in a shown window. The fixture installs shared official settings and points the client's
 * URL opener at UrlOpener, whose handler records each URL in `opened` and reports it accepted
 * instead of opening it. TearDown undoes this in reverse order (opener, handler, settings) before
 * the base teardown. Helpers tap an alert button by index and open the timeline once its first
 * page has arrived. The tests check alert texts, the pasteboard, and the request counts and last
 * forms sent to the news and sign-up paths, and save renders.
 */
#include <gtest/gtest.h>

#include "CommunityTestSupport.h"
#include "community/AboutUsTableViewCell.h"
#include "community/AboutUsTableViewController.h"
#include "community/BigThingsViewController.h"
#include "community/CommunityScreens.h"
#include "community/FeedBackTableViewController.h"
#include "community/MerchantsSettledInViewController.h"
#include "core/model/FLClient.h"
#include "core/net/OfficialSettings.h"
#include "platform/SocialKit.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextField.h"

namespace {

// The timeline tests read request counts and the last form sent to this path; the sign-up test
// reads them for the next one.
const QString kNewsPath = "/wlp/molive_618/newsList.do";
const QString kShopInPath = "/wlp/moprize_618/shopIn.do";

class AboutUsTest : public CommunityScreenTest {
 protected:
  void SetUp() override {
    CommunityScreenTest::SetUp();
    // The About rows read these shared values: the WeChat account goes into the alert text and the
    // pasteboard, and the website becomes the first opened URL.
    OfficialSettings official;
    official.wechatAccount = "FernLight蕨光灯";
    official.website = "http://www.fernlight.cn";
    official.hotline = "400-800-0000";
    official.qqGroup = "100200300";
    official.qqGroupKey = QString(64, QLatin1Char('a'));
    OfficialSettings::setShared(official);
    // The shell's opener: accepted links are recorded, not opened.
    UrlOpener::setHandler([this](const QUrl& url) {
      opened << url;
      return true;
    });
    // Links the client opens go through UrlOpener::open and so reach the recording handler above.
    FLClient::setUrlOpener([](const QUrl& url) { return UrlOpener::open(url); });
  }
  void TearDown() override {
    closeAlerts();
    FLClient::setUrlOpener({});
    UrlOpener::setHandler({});
    OfficialSettings::setShared(OfficialSettings());
    CommunityScreenTest::TearDown();
  }
  // Taps button `index` of the newest alert, then advances the manual clock half a second so the
  // tap's action and the dismissal run. A failed ASSERT here returns from this helper only, not
  // from the calling test.
  static void press(int index) {
    const auto alerts = FLAlertView::alertsOnScreen();
    ASSERT_FALSE(alerts.isEmpty());
    alerts.last()->buttons().at(index)->sendActionsForControlEvents(Button::TouchUpInside);
    advance(0.5);
  }
  // Uses EXPECT rather than ASSERT, so the caller still gets the screen if the first page never
  // fills the data source.
  BigThingsViewController* openTimeline() {
    auto* screen = show(new BigThingsViewController);
    EXPECT_TRUE(Settle::until([&] { return !screen->dataSource().isEmpty(); }));
    return screen;
  }

  // URLs the handler accepted, in order of opening.
  QList<QUrl> opened;
};

using Row = AboutUsTableViewController::Row;

}  // namespace

TEST_F(AboutUsTest, AboutShowsTheVersionAndActsOnItsRows) {
  auto* screen = show(new AboutUsTableViewController);
  EXPECT_EQ(screen->versionNum()->text(), "v" + FLClient::getAppVersion());
  EXPECT_EQ(screen->content()->text(), AboutUsTableViewController::kDescription);
  render("about");

  // WeChat: "取消" copies nothing; "复制微信号" copies and says so for 2 s.
  Pasteboard::setString("before");
  screen->perform(Row::WeiXin);
  EXPECT_EQ(alertMessage(), "关注蕨光灯官方微信号\nFernLight蕨光灯");
  press(0);
  EXPECT_EQ(Pasteboard::string(), "before");
  screen->perform(Row::WeiXin);
  press(1);
  EXPECT_EQ(Pasteboard::string(), "FernLight蕨光灯");
  EXPECT_EQ(alertMessage(), "复制成功");
  // The 2.5 s step outlasts the 2 s the success alert stays up.
  advance(2.5);
  EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty());

  screen->perform(Row::WebSite);
  screen->perform(Row::CallServers);
  // The website and call rows each add one URL and no alert, so a count of 2 shows that both
  // reached the handler.
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[0], QUrl("http://www.fernlight.cn"));
  EXPECT_EQ(opened[1].scheme(), "tel");

  // The group card's scheme is refused by the desktop's opener.
  screen->perform(Row::QGroup);
  EXPECT_EQ(alertMessage(), "添加群失败！");
  // Still 2: the refused group-card URL never reaches the recording handler.
  EXPECT_EQ(opened.size(), 2);
  closeAlerts();
  // The URL builder is checked directly with a short group and key, because the refused open
  // leaves no URL to inspect.
  EXPECT_TRUE(AboutUsTableViewController::groupCardUrl("1", "k").startsWith(
      "mqqapi://card/show_pslcard?src_type=internal&version=1&uin=1&key=k&card_type=group"));

  // Following on the desktop kit is not available; the feedback form comes
  // up over the screen and its back button closes it.
  screen->perform(Row::SinaWeibo);
  // The short advance lets the failure alert appear before its text is read.
  advance(0.1);
  EXPECT_EQ(alertMessage(), "关注失败:" + DesktopSocialKit::kNotAvailableText);
  closeAlerts();
  // Screens are registered here, before the rows that open other screens (feedback and timeline).
  CommunityScreens::registerScreens();
  screen->perform(Row::Feedback);
  advance(1);
  // Feedback is presented modally in its own navigation controller, so the form is that
  // controller's top screen.
  auto* presented = dynamic_cast<NavigationController*>(
      screen->navigationController()->presentedViewController());
  ASSERT_NE(presented, nullptr);
  auto* feedback = dynamic_cast<FeedBackTableViewController*>(presented->topViewController());
  ASSERT_NE(feedback, nullptr);
  feedback->backPressed();
  advance(1);
  EXPECT_EQ(screen->navigationController()->presentedViewController(), nullptr);

  // The timeline is pushed onto the About screen's own stack rather than presented.
  screen->perform(Row::BigThings);
  advance(1);
  EXPECT_NE(
      dynamic_cast<BigThingsViewController*>(screen->navigationController()->topViewController()),
      nullptr);
}

// The timeline opens on 2015 with the other years dimmed; tapping the chosen
// year sends nothing, another year empties the list and asks for its page 0.
TEST_F(AboutUsTest, TimelineSelectsAYear) {
  BigThingsViewController* screen = openTimeline();
  EXPECT_EQ(screen->selectedYear(), "2015");
  // The first request asks for 2015, page 0.
  EXPECT_EQ(lastForm(kNewsPath).value("year"), "2015");
  EXPECT_EQ(lastForm(kNewsPath).value("currpage"), "0");
  // Unchosen years are dimmed by alpha and shrunk by scale: 2014 is checked for the first, and
  // 2016 for the transform's m11 (horizontal scale).
  EXPECT_DOUBLE_EQ(screen->yearButton("2014")->alpha(), BigThingsViewController::kDimAlpha);
  EXPECT_DOUBLE_EQ(screen->yearButton("2016")->transform().m11(),
                   BigThingsViewController::kDimScale);
  EXPECT_DOUBLE_EQ(screen->yearButton("2015")->alpha(), 1.0);
  auto* cell = dynamic_cast<AboutUsTableViewCell*>(screen->tableView()->cellForRow({0, 0}));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->month()->text(), "12月");
  render("timeline");

  // Tapping the already chosen year, then settling, leaves the count at 1: no new request.
  screen->selectedWithButton(screen->yearButton("2015"));
  settle(kNewsPath);
  EXPECT_EQ(requestsTo(kNewsPath), 1);

  screen->selectedWithButton(screen->yearButton("2014"));
  // Another year clears the list at once, before its reply arrives.
  EXPECT_TRUE(screen->dataSource().isEmpty());
  ASSERT_TRUE(Settle::until([&] { return !screen->dataSource().isEmpty(); }));
  EXPECT_EQ(lastForm(kNewsPath).value("year"), "2014");
  EXPECT_DOUBLE_EQ(screen->yearButton("2015")->alpha(), BigThingsViewController::kDimAlpha);
}

// A reply for a year no longer chosen is dropped.
TEST_F(AboutUsTest, TimelineDropsAReplyForAnotherYear) {
  BigThingsViewController* screen = openTimeline();
  // Two quick switches send requests for 2016 and 2014, which makes three with the first 2015
  // request.
  screen->selectedWithButton(screen->yearButton("2016"));
  screen->selectedWithButton(screen->yearButton("2014"));
  ASSERT_TRUE(until([&] { return requestsTo(kNewsPath) == 3 && !screen->dataSource().isEmpty(); }));
  // Waiting for all three replies gives a late 2016 reply its chance to land before the check.
  settle(kNewsPath, 3);
  EXPECT_EQ(screen->selectedYear(), "2014");
  // Every item dated 2014 shows that the 2015 and 2016 replies added nothing.
  for (const AboutUsBigThingItem& item : screen->dataSource())
    EXPECT_TRUE(item.issuetime().startsWith("2014")) << item.issuetime().toStdString();
}

// A "data" that is no list holds no milestones: "暂无事记!".
TEST_F(AboutUsTest, TimelineYearWithoutMilestones) {
  // The scripted reply has "status" "0" but a string in "data", which the screen must treat as
  // empty.
  server().script(kNewsPath, SandboxServer::json(
                                 QVariantMap{{"status", "0"}, {"currpage", 0}, {"data", "none"}}));
  auto* screen = show(new BigThingsViewController);
  ASSERT_TRUE(Settle::until([&] { return !screen->alertText()->isHidden(); }));
  EXPECT_EQ(screen->alertText()->text(), BigThingsViewController::kEmptyText);
  render("timeline_empty");
}

// The first exactly empty field is named (blanks are content), for 1 s; a
// full form is sent as typed and kept.
TEST_F(AboutUsTest, SettleInChecksTheFieldsInOrder) {
  auto* screen = show(new MerchantsSettledInViewController);
  render("settle_in");
  TextField* fields[] = {screen->sellerName(), screen->sellerType(), screen->sellerConnectName(),
                         screen->sellerConnectWay()};
  const char* messages[] = {"请输入贵公司名称", "请输入贵公司类型", "请输入联系人姓名",
                            "请输入联系方式"};
  const char* values[] = {"  ", "餐饮", "王经理", "13800138000"};
  // Round i: with field i the first empty one, ensureIn names it; 1.5 s outlasts the 1 s alert;
  // then field i is filled. Field 0 gets two spaces, which count as filled.
  for (int i = 0; i < 4; ++i) {
    screen->ensureIn();
    EXPECT_EQ(alertMessage(), messages[i]);
    advance(1.5);
    EXPECT_TRUE(FLAlertView::alertsOnScreen().isEmpty()) << i;
    fields[i]->setText(values[i]);
  }
  // No request goes out while any field is empty.
  EXPECT_EQ(requestsTo(kShopInPath), 0);
  // Blanks go out as typed; this server refuses them with its message.
  screen->ensureIn();
  ASSERT_TRUE(waitForAlert());
  // The two spaces are sent untrimmed as the shop name.
  EXPECT_EQ(lastForm(kShopInPath).value("shopname"), "  ");
  EXPECT_EQ(alertMessage(), "请填写完整的商户信息");
  EXPECT_EQ(screen->sellerName()->text(), "  ");
  closeAlerts();

  screen->sellerName()->setText("蕨光餐饮");
  screen->ensureIn();
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), "恭喜您,申请成功!");
  // Two requests: the refused one and the accepted one.
  EXPECT_EQ(requestsTo(kShopInPath), 2);
  EXPECT_EQ(screen->sellerType()->text(), "餐饮");
  closeAlerts();

  // The server's failure message is shown verbatim, and the fields are kept.
  server().script(kShopInPath, SandboxServer::failure("今日申请次数已满"));
  screen->ensureIn();
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), "今日申请次数已满");
  EXPECT_EQ(screen->sellerConnectWay()->text(), "13800138000");
}
