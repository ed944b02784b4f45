/*
 * Drives FLLocaltionManager through a positioning source the test controls and a small city table
 * written to the app root. It covers start-up authorization and the distance filter, how
 * getCurrentLocation keeps and calls its completion, area-id lookup by province and district name,
 * and the fallbacks for a malformed, missing or shipped table. The fixture installs a source
 * factory before each test. It resets the shared manager, the factory and the table path
 * afterwards. Every table change is followed by resetShareManager, so the next shareManager() call
 * builds a manager from that table.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>

#include "TestEnv.h"
#include "community/FLLocaltionManager.h"

namespace {

// A positioning source the test drives by hand.
class FakeSource : public LocationSource {
 public:
  // These counters record how often the manager called each source method, and enabled is what
  // locationServicesEnabled reports.
  bool enabled = true;
  int starts = 0;
  int stops = 0;
  int authorizations = 0;
  int filter = 0;
  // Reverse-geocode completions are stored in call order, so a test answers the nth lookup itself
  // by invoking geocodes[n].
  std::vector<GeocodeDone> geocodes;

  bool locationServicesEnabled() const override { return enabled; }
  void requestAuthorization() override { ++authorizations; }
  void startUpdatingLocation() override { ++starts; }
  void stopUpdatingLocation() override { ++stops; }
  void setDistanceFilter(int metres) override { filter = metres; }
  void reverseGeocode(const GeoLocation&, GeocodeDone done) override {
    geocodes.push_back(std::move(done));
  }
};

// Keeps the last placemark and message a LocationBlock delivered and counts the calls. The block
// captures this, so the Answer must outlive any call the manager makes.
struct Answer {
  std::optional<Placemark> place;
  QString msg;
  int calls = 0;
  FLLocaltionManager::LocationBlock block() {
    return [this](const std::optional<Placemark>& p, const QString& m) {
      place = p;
      msg = m;
      ++calls;
    };
  }
};

class LocationManagerTest : public AppFilesTest {
 protected:
  void SetUp() override {
    AppFilesTest::SetUp();
    // The factory gives ownership of a new FakeSource to the manager and keeps a raw pointer in
    // source. That pointer is only valid while the owning manager lives, and it is replaced
    // whenever a new manager builds its source.
    FLLocaltionManager::setSourceFactory([this](FLLocaltionManager&) {
      auto s = std::make_unique<FakeSource>();
      source = s.get();
      return s;
    });
    // The table holds the cases the lookups need: 朝阳区 under three provinces, an entry without an
    // id under 北京市, and a province with no subs.
    useTable(R"({
      "广东省": {"id": "44", "name": "广东省", "subs": {
        "深圳市": {"id": "4403", "name": "深圳市", "subs": {
          "南山区": {"id": "440305", "name": "南山区"},
          "朝阳区": {"id": "440399", "name": "朝阳区"}}}}},
      "北京市": {"id": "11", "name": "北京市", "subs": {
        "朝阳区": {"id": "110105", "name": "朝阳区"},
        "海淀区": {"name": "海淀区"}}},
      "吉林省": {"id": "22", "name": "吉林省", "subs": {
        "长春市": {"id": "2201", "name": "长春市", "subs": {
          "朝阳区": {"id": "220104", "name": "朝阳区"},
          "海淀区": {"id": "220199", "name": "海淀区"}}}}},
      "空省": {"id": "99", "name": "空省"}
    })");
  }
  // Every global the fixture changed is undone here, including the compiled-in table path, so
  // later tests start from the default manager.
  void TearDown() override {
    FLLocaltionManager::resetShareManager();
    FLLocaltionManager::setSourceFactory({});
    FLLocaltionManager::setTablePath(":/data/citys.json");
    AppFilesTest::TearDown();
  }
  void useTable(const QByteArray& json) {
    const QString path = TestEnv::appRoot() + "/citys.json";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(json);
    file.close();
    FLLocaltionManager::setTablePath(path);
    // Without this reset the existing singleton would keep the table it already loaded.
    FLLocaltionManager::resetShareManager();
  }
  FLLocaltionManager& manager() { return FLLocaltionManager::shareManager(); }
  FakeSource* source = nullptr;
};

}  // namespace

// Building the manager sets a 100 filter on the source and asks for authorization once. A status
// change to authorized asks again; a change to not authorized does not.
TEST_F(LocationManagerTest, InitSetsTheFilterAndAsksForAuthorization) {
  FLLocaltionManager& m = manager();
  EXPECT_EQ(m.distanceFilter(), 100);
  EXPECT_EQ(source->filter, 100);
  EXPECT_EQ(source->authorizations, 1);
  m.setDistanceFilter(250);
  EXPECT_EQ(source->filter, 250);
  m.didChangeAuthorizationStatus(false);
  EXPECT_EQ(source->authorizations, 1);
  m.didChangeAuthorizationStatus(true);
  EXPECT_EQ(source->authorizations, 2);
}

// With services off, the completion runs at once with no place and the fixed text, and updating
// never starts. The completion is not kept, so a later update starts no geocode.
TEST_F(LocationManagerTest, ServicesOffAnswerAtOnceWithTheFixedText) {
  FLLocaltionManager& m = manager();
  source->enabled = false;
  Answer a;
  m.getCurrentLocation(a.block());
  EXPECT_EQ(a.calls, 1);
  EXPECT_FALSE(a.place);
  EXPECT_EQ(a.msg, "定位失败\n请在 偏好设置->隐私->定位服务 中打开定位设置");
  EXPECT_EQ(source->starts, 0);
  // The completion was dropped: a stray update calls nothing.
  m.didUpdateLocations({GeoLocation{22.5, 113.9}});
  EXPECT_TRUE(source->geocodes.empty());
}

// A second request replaces the first completion, and an error from the source leaves the request
// waiting. One update carrying two locations starts one reverse geocode and stops the source once.
// The completion gets the first placemark of the result.
TEST_F(LocationManagerTest, OnlyTheLastCompletionIsCalledAndStaysPending) {
  FLLocaltionManager& m = manager();
  Answer first, second;
  m.getCurrentLocation(first.block());
  m.getCurrentLocation(second.block());
  EXPECT_EQ(source->starts, 2);
  m.didFailWithError("kCLErrorDomain");  // keeps waiting
  m.didUpdateLocations({GeoLocation{39.9, 116.4}, GeoLocation{22.5, 113.9}});
  EXPECT_EQ(source->stops, 1);
  ASSERT_EQ(source->geocodes.size(), 1u);
  source->geocodes[0]({Placemark{"广东省", "深圳市", "南山区"}, Placemark{}}, QString());
  EXPECT_EQ(first.calls, 0);
  ASSERT_EQ(second.calls, 1);
  EXPECT_EQ(second.place->subLocality, "南山区");
  EXPECT_TRUE(second.msg.isNull());

  // A later update calls the same completion again; an error gives its domain;
  // no placemark calls nothing.
  m.didUpdateLocations({GeoLocation{22.5, 113.9}});
  source->geocodes[1]({}, "kCLErrorDomain");
  EXPECT_EQ(second.calls, 2);
  EXPECT_FALSE(second.place);
  EXPECT_EQ(second.msg, "kCLErrorDomain");
  m.didUpdateLocations({GeoLocation{22.5, 113.9}});
  source->geocodes[2]({}, QString());
  EXPECT_EQ(second.calls, 2);
}

// Worked against the fixture table: 吉林省 + 朝阳区 searches only 吉林省's subtree, through 长春市, and finds
// 220104. 火星 is not a key, so the whole table is searched in the order the search walks it, which
// here puts 北京市 ahead of 吉林省 and 广东省. That is why 朝阳区 gives 110105, and why 海淀区 skips 北京市's
// id-less entry and ends at 220199.
TEST_F(LocationManagerTest, AreaIdLookup) {
  const FLLocaltionManager& m = manager();
  struct Case {
    const char* province;
    const char* district;
    std::optional<QString> id;
  };
  const Case cases[] = {
      // The located province's subtree wins over the same name elsewhere.
      {"吉林省", "朝阳区", QString("220104")},
      {"北京市", "朝阳区", QString("110105")},
      // Unknown province: the whole table, first match in the table's order.
      {"火星", "朝阳区", QString("110105")},
      // A province without "subs": the whole table.
      {"空省", "南山区", QString("440305")},
      // A matching key without an id does not end the search.
      {"火星", "海淀区", QString("220199")},
      // Whole names only: no allowance for a missing suffix, no trimming.
      {"广东省", "南山", std::nullopt},
      {"广东省", "南山区 ", std::nullopt},
      {"广东省", "不存在区", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(m.getAutoCityID(c.province, c.district), c.id) << c.district;
}

// A file whose JSON is an array and a path with no file behave the same: an empty area list and no
// id, with no failure.
TEST_F(LocationManagerTest, MissingOrDamagedTableIsEmpty) {
  useTable("[1, 2]");
  EXPECT_TRUE(manager().localAreas().isEmpty());
  FLLocaltionManager::setTablePath(TestEnv::appRoot() + "/nothing.json");
  FLLocaltionManager::resetShareManager();
  EXPECT_TRUE(manager().localAreas().isEmpty());
  EXPECT_FALSE(manager().getAutoCityID("广东省", "南山区"));
}

// Walks the table shipped in the source tree recursively. Every entry at every depth needs a
// non-empty id and a name equal to its key. The test then loads that file and checks one known
// lookup.
TEST_F(LocationManagerTest, TheAppsCityTableHasEveryEntryWithIdAndName) {
  QFile file(qEnvironmentVariable("FL_SOURCE_DIR") + "/resources/data/citys.json");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QVariantMap table = QJsonDocument::fromJson(file.readAll()).toVariant().toMap();
  ASSERT_GT(table.size(), 10);
  // check is a std::function so the lambda can call itself through the captured reference.
  std::function<void(const QVariantMap&)> check = [&](const QVariantMap& level) {
    for (auto it = level.begin(); it != level.end(); ++it) {
      const QVariantMap entry = it.value().toMap();
      EXPECT_FALSE(entry.value("id").toString().isEmpty()) << it.key().toStdString();
      EXPECT_EQ(entry.value("name").toString(), it.key());
      if (entry.contains("subs")) check(entry.value("subs").toMap());
    }
  };
  check(table);
  FLLocaltionManager::setTablePath(file.fileName());
  FLLocaltionManager::resetShareManager();
  EXPECT_EQ(manager().getAutoCityID("广东省", "南山区"), QString("150203"));
}

// This is the same resource path TearDown restores. The compiled-in table must have more than ten
// top-level entries.
TEST_F(LocationManagerTest, TheCompiledInTableIsTheDefault) {
  FLLocaltionManager::setTablePath(":/data/citys.json");
  FLLocaltionManager::resetShareManager();
  EXPECT_GT(manager().localAreas().size(), 10);
  EXPECT_EQ(manager().getAutoCityID("吉林省", "朝阳区"), QString("220103"));
}
