/*
 * Tests the location chooser screens built from the FLLocation storyboard. There is a top list of
 * provinces sorted by numeric id, a header with the located-place button and up to three recent
 * places, and nested lists for sub-places. A small table is written to the app root, and the
 * source factory installs a PlacemarkSource. That source copies servicesOn and located at the
 * moment the manager builds it, so a test must set them before open(). Choosing a place sets the
 * user's area id, records it among the client's recent locations and dismisses the chooser.
 */
#include <QFile>

#include "CommunityTestSupport.h"
#include "community/CommunityScreens.h"
#include "community/FLLocaltionViewController.h"
#include "community/LocaltionHeadView.h"
#include "community/LocationSubsTableViewController.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/model/UserInfoItem.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace {

// A positioning source that, once started, finds a place (or nothing).
class PlacemarkSource : public LocationSource {
 public:
  explicit PlacemarkSource(FLLocaltionManager& manager) : m_manager(manager) {}
  bool enabled = true;
  std::optional<Placemark> place;

  bool locationServicesEnabled() const override { return enabled; }
  void requestAuthorization() override {}
  // The fixed location is posted to the main queue, so the manager receives the update only after
  // startUpdatingLocation has returned.
  void startUpdatingLocation() override {
    MainQueue::main().post([this] { m_manager.didUpdateLocations({GeoLocation{22.5, 113.9}}); });
  }
  void stopUpdatingLocation() override {}
  void setDistanceFilter(int) override {}
  // The placemark is copied when the lookup starts. The posted answer is that place, or an empty
  // list with an error string when none is set.
  void reverseGeocode(const GeoLocation&, GeocodeDone done) override {
    const auto found = place;
    MainQueue::main().post([found, done] {
      done(found ? QList<Placemark>{*found} : QList<Placemark>{},
           found ? QString() : "kCLErrorDomain");
    });
  }

 private:
  // This is the manager that built the source, and the source must not outlive it.
  FLLocaltionManager& m_manager;
};

// Ids make string order and numeric order differ (9 vs 10). 澳门 has empty subs, 台湾省 has no subs,
// and 空省 has an empty subs one level down.
constexpr char kTable[] = R"({
  "广东省": {"id": "10", "name": "广东省", "subs": {
    "深圳市": {"id": "1001", "name": "深圳市", "subs": {
      "南山区": {"id": "100101", "name": "南山区"},
      "福田区": {"id": "100102", "name": "福田区"}}}}},
  "北京市": {"id": "9", "name": "北京市", "subs": {"朝阳区": {"id": "901", "name": "朝阳区"}}},
  "澳门": {"id": "2", "name": "澳门", "subs": {}},
  "台湾省": {"id": "11", "name": "台湾省"},
  "空省": {"id": "12", "name": "空省", "subs": {"空市": {"id": "1201", "name": "空市", "subs": {}}}}
})";

// Builds a recent-location entry with the name and code keys the client stores.
QVariantMap entry(const QString& name, const QString& code) {
  return {{SYSTEM_SELECTED_LOCATION_CityName, name}, {SYSTEM_SELECTED_LOCATION_CityCode, code}};
}

class LocationChoiceTest : public CommunityScreenTest {
 protected:
  void SetUp() override {
    CommunityScreenTest::SetUp();
    FLClient::resetCurrentClient();
    const QString path = TestEnv::appRoot() + "/citys.json";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kTable);
    file.close();
    FLLocaltionManager::setTablePath(path);
    FLLocaltionManager::setSourceFactory([this](FLLocaltionManager& manager) {
      auto made = std::make_unique<PlacemarkSource>(manager);
      source = made.get();
      made->enabled = servicesOn;
      made->place = located;
      return made;
    });
    FLLocaltionManager::resetShareManager();
    CommunityScreens::registerScreens();
    root = new ViewController;
    window->setRootViewController(root);
    advance(0.1);
    // "5" is no id in kTable, so any change to the area id shows that a choice was applied.
    UserInfoItem::sharedUser().setUserAreaID("5");
  }
  void TearDown() override {
    closeAlerts();
    window.reset();
    FLLocaltionManager::resetShareManager();
    FLLocaltionManager::setSourceFactory({});
    FLLocaltionManager::setTablePath(":/data/citys.json");
    FLClient::resetCurrentClient();
    CommunityScreenTest::TearDown();
  }
  // Presents the storyboard's navigation controller, then drains the main queue twice. The first
  // drain delivers the posted location update, and the second delivers the posted geocode answer,
  // so any located-place alert is up when open() returns.
  FLLocaltionViewController* open() {
    auto* nav =
        dynamic_cast<NavigationController*>(Storyboard::instantiate("FLLocation", "FLLocationNav"));
    EXPECT_NE(nav, nullptr);
    root->presentViewController(nav, false);
    advance(0.5);
    MainQueue::main().drain();
    MainQueue::main().drain();
    advance(0.5);
    return dynamic_cast<FLLocaltionViewController*>(nav->topViewController());
  }
  // This is the chooser's navigation controller while it is presented, and null once it has been
  // dismissed.
  NavigationController* nav() const {
    return dynamic_cast<NavigationController*>(root->presentedViewController());
  }
  // Taps the button at index on the newest alert, then lets half a second pass so its effects run.
  void pressAlertButton(int index) {
    ASSERT_FALSE(FLAlertView::alertsOnScreen().isEmpty());
    FLAlertView::alertsOnScreen().last()->buttons().at(index)->sendActionsForControlEvents(
        Button::TouchUpInside);
    advance(0.5);
  }
  // Names of the stored recent locations, in stored order.
  QStringList recentNames() const {
    QStringList names;
    for (const QVariant& v : FLClient::currentClient().selectedLocations())
      names << v.toMap().value(SYSTEM_SELECTED_LOCATION_CityName).toString();
    return names;
  }

  PlacemarkSource* source = nullptr;
  bool servicesOn = false;
  std::optional<Placemark> located;
  ViewController* root = nullptr;
};

}  // namespace

// The top level sorts by id as numbers: 9 before 10.
TEST_F(LocationChoiceTest, TopLevelSortedByNumericId) {
  FLLocaltionViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->citys(), (QStringList{"澳门", "北京市", "广东省", "台湾省", "空省"}));
  // Besides the plain 9 < 10, the cases show several things. A leading zero does not make 010
  // smaller than 9. A letter prefix does not stop a2 from coming before a10. An empty id sorts
  // first.
  const struct {
    const char *a, *b;
    bool less;
  } cases[] = {{"9", "10", true},   {"10", "9", false},  {"2", "2", false},
               {"010", "9", false}, {"a2", "a10", true}, {"", "1", true}};
  for (const auto& c : cases)
    EXPECT_EQ(FLLocaltionViewController::numericLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

// On these machines location is off: the button reads "定位失败" and the
// refusal is explained; the lists still work.
TEST_F(LocationChoiceTest, LocationOff) {
  FLLocaltionViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->tableHeadView()->autoLocalButton()->title(), "定位失败");
  EXPECT_EQ(alertMessage(), FLLocaltionViewController::kRefusedText);
  // The refusal alert has only a message; its title is empty.
  EXPECT_TRUE(FLAlertView::alertsOnScreen().last()->titleLabel()->text().isEmpty());
  closeAlerts();
  // Recent places are added after the screen opened, and updateSelectedLocation refreshes the
  // header so the render shows them.
  FLClient::currentClient().addNewLocal("南山区", "100101");
  FLClient::currentClient().addNewLocal("朝阳区", "901");
  screen->updateSelectedLocation();
  render("location_top");
}

// History buttons by the number of recent locations: newest first, at most
// three, each tagged with its entry's index.
TEST_F(LocationChoiceTest, HistoryTags) {
  for (int n = 0; n <= 5; ++n) {
    LocaltionHeadView head(375);
    QVariantList list;
    for (int i = 0; i < n; ++i)
      list << entry(QString("地%1").arg(i), QString::number(i));
    head.setHistoryLocaltions(list);
    // For n entries, button c shows entry n-c-1. With n = 5 the buttons are tagged 4, 3 and 2, and
    // entries 0 and 1 are not shown. With n = 1 only button 0 shows, tagged 0.
    for (int c = 0; c < 3; ++c) {
      Button* button = head.historyButtons().at(c);
      EXPECT_EQ(button->isHidden(), c >= n) << n << "/" << c;
      if (c < n) {
        EXPECT_EQ(button->tag(), n - c - 1) << n << "/" << c;
        EXPECT_EQ(button->title(), QString("地%1").arg(n - c - 1));
      }
    }
  }
}

// The located district, accepted: area set, recent location added, closed.
// Declined: "定位失败".
TEST_F(LocationChoiceTest, LocatedDistrict) {
  servicesOn = true;
  located = Placemark{"广东省", "深圳市", "南山区"};
  FLLocaltionViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), "定位到【南山区】,是否切换!");
  pressAlertButton(0);
  EXPECT_EQ(screen->tableHeadView()->autoLocalButton()->title(), "定位失败");
  EXPECT_EQ(UserInfoItem::sharedUser().userAreaID(), "5");
  root->dismissViewController(false);
  advance(1);

  // Opening again builds a new screen that locates again, so a fresh alert asks. Button 1 accepts.
  screen = open();
  ASSERT_TRUE(waitForAlert());
  pressAlertButton(1);
  advance(1);
  EXPECT_EQ(UserInfoItem::sharedUser().userAreaID(), "100101");
  EXPECT_EQ(recentNames(), QStringList{"南山区"});
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

// A located district the table lacks keeps the area, adds nothing and stays
// open with our message.
TEST_F(LocationChoiceTest, MissingDistrictKeepsTheArea) {
  servicesOn = true;
  located = Placemark{"广东省", "深圳市", "前海区"};
  FLLocaltionViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(waitForAlert());
  pressAlertButton(1);
  // Accepting looks up 前海区 under 广东省, finds no id, and reports that in a new alert instead of
  // closing.
  EXPECT_EQ(alertMessage(), "未找到【前海区】，请手动选择地区");
  EXPECT_EQ(UserInfoItem::sharedUser().userAreaID(), "5");
  EXPECT_TRUE(recentNames().isEmpty());
  EXPECT_NE(root->presentedViewController(), nullptr);
}

// Drilling down: a top-level entry with sub-places opens them, a leaf sets
// the area and closes; an empty top-level "subs" is chosen at once, a deeper
// one opens an empty list; the same place twice adds one recent location.
TEST_F(LocationChoiceTest, DrillDownAndRepeatedChoice) {
  FLLocaltionViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  closeAlerts();
  // Row 2 is 广东省 because the rows are sorted by id: 2, 9, 10, 11, 12.
  screen->didSelectRow(screen->tableView(), IndexPath{0, 2});  // 广东省
  advance(1);
  auto* city = dynamic_cast<LocationSubsTableViewController*>(nav()->topViewController());
  ASSERT_NE(city, nullptr);
  EXPECT_EQ(city->title(), "广东省");
  city->didSelectRow(city->tableView(), IndexPath{0, 0});  // 深圳市
  advance(1);
  auto* district = dynamic_cast<LocationSubsTableViewController*>(nav()->topViewController());
  ASSERT_NE(district, nullptr);
  ASSERT_NE(district, city);
  EXPECT_EQ(district->citys().size(), 2);
  render("location_sub");
  // The test does not rely on the order of the district rows, so 福田区's row is found by name.
  const int futian = int(district->citys().indexOf("福田区"));
  district->didSelectRow(district->tableView(), IndexPath{0, futian});
  advance(1);
  EXPECT_EQ(UserInfoItem::sharedUser().userAreaID(), "100102");
  EXPECT_EQ(root->presentedViewController(), nullptr);

  // Choosing 澳门 twice sets the area both times but stores it only once, after 福田区.
  for (int i = 0; i < 2; ++i) {
    screen = open();
    closeAlerts();
    screen->didSelectRow(screen->tableView(), IndexPath{0, 0});  // 澳门: empty subs
    advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(UserInfoItem::sharedUser().userAreaID(), "2");
  }
  EXPECT_EQ(recentNames(), (QStringList{"福田区", "澳门"}));

  screen = open();
  closeAlerts();
  // Row 4 is 空省 (id 12). Its only city has empty subs, which at this depth opens an empty list
  // instead of choosing.
  screen->didSelectRow(screen->tableView(), IndexPath{0, 4});  // 空省
  advance(1);
  city = dynamic_cast<LocationSubsTableViewController*>(nav()->topViewController());
  ASSERT_NE(city, nullptr);
  city->didSelectRow(city->tableView(), IndexPath{0, 0});  // 空市: empty subs
  advance(1);
  auto* empty = dynamic_cast<LocationSubsTableViewController*>(nav()->topViewController());
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->citys().isEmpty());
}

// A history pick posts the chosen entry, sets the area and closes, leaving
// the order of the recent locations alone; the back item stores nothing.
TEST_F(LocationChoiceTest, HistoryPickAndBack) {
  FLClient::currentClient().addNewLocal("南山区", "100101");
  FLClient::currentClient().addNewLocal("朝阳区", "901");
  FLLocaltionViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  closeAlerts();
  QList<QVariantMap> posted;
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(
      &owner, kFLNotificationLocationChanged,
      [&](const Notification& note) { posted << note.userInfo; });
  // Recent buttons show newest first: button 0 is 朝阳区, which was added last, and button 1 is 南山区.
  Button* newest = screen->tableHeadView()->historyButtons().at(0);
  Button* older = screen->tableHeadView()->historyButtons().at(1);
  EXPECT_EQ(newest->title(), "朝阳区");
  older->sendActionsForControlEvents(Button::TouchUpInside);
  advance(1);
  EXPECT_EQ(posted, QList<QVariantMap>{entry("南山区", "100101")});
  EXPECT_EQ(UserInfoItem::sharedUser().userAreaID(), "100101");
  EXPECT_EQ(recentNames(), (QStringList{"南山区", "朝阳区"}));
  EXPECT_EQ(root->presentedViewController(), nullptr);

  screen = open();
  closeAlerts();
  // The left bar item is a Button. Tapping it dismisses the chooser without changing the area or
  // the recent list.
  auto* back = dynamic_cast<Button*>(screen->navigationItem()->leftBarButtonItem());
  ASSERT_NE(back, nullptr);
  back->sendActionsForControlEvents(Button::TouchUpInside);
  advance(1);
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(UserInfoItem::sharedUser().userAreaID(), "100101");
  EXPECT_EQ(recentNames(), (QStringList{"南山区", "朝阳区"}));
}
