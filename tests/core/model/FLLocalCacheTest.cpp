/*
 * These tests exercise the process-wide default cache: typed lookup that creates on a miss, lookup
 * that never creates, replacing a stored object with one of another class, and removal by key or
 * by value. ModelTest's SetUp empties the cache before each test, so counts start at zero.
 * PagedList and SpecialPagedList form a base and derived QObject pair, so the class-matching rules
 * on overwrite and typed lookup can be checked.
 */
#include <gtest/gtest.h>

#include <QTimer>

#include "ModelTestSupport.h"

namespace {

class PagedList : public QObject {
  Q_OBJECT
 public:
  // Starts at -1 so a freshly created object can be told apart from the one whose page was set to
  // 3.
  int page = -1;
};

class SpecialPagedList : public PagedList {
  Q_OBJECT
};

using FLLocalCacheTest = ModelTest;

// A typed lookup hands back the same pointer until resetCache empties the cache. After that, the
// untyped lookup finds nothing and a typed lookup builds a new default object, with page back at
// -1.
TEST_F(FLLocalCacheTest, AutoCreateReturnsTheSameObjectUntilReset) {
  auto first = FLLocalCache::autoCreateGetDataWithKey<PagedList>("list");
  first->page = 3;
  EXPECT_EQ(FLLocalCache::autoCreateGetDataWithKey<PagedList>("list"), first);
  EXPECT_TRUE(FLLocalCache::defaultCache().resetCache());
  EXPECT_FALSE(FLLocalCache::notCreateGetDataWithKey("list"));
  auto again = FLLocalCache::autoCreateGetDataWithKey<PagedList>("list");
  EXPECT_NE(again, first);
  EXPECT_EQ(again->page, -1);
}

TEST_F(FLLocalCacheTest, NotCreateStoresNothing) {
  EXPECT_FALSE(FLLocalCache::notCreateGetDataWithKey("never"));
  EXPECT_FALSE(FLLocalCache::defaultCache().getDataWithKey("never", true));  // no factory
  EXPECT_EQ(FLLocalCache::defaultCache().count(), 0);
  // Storing a null object is refused with false and adds no entry.
  EXPECT_FALSE(FLLocalCache::defaultCache().setObjectForCache(nullptr, "k"));
  EXPECT_EQ(FLLocalCache::defaultCache().count(), 0);
}

TEST_F(FLLocalCacheTest, OverwriteWithAnotherClassWarnsAndReplaces) {
  FLLocalCache& cache = FLLocalCache::defaultCache();
  // In these cases a warning is expected only when the old object is neither of the replacement's
  // class nor a subclass of it. Either way, the replacement ends up stored.
  const struct {
    const char* what;
    FLLocalCache::Value old, replacement;
    bool warns;
  } cases[] = {
      {"unrelated class", std::make_shared<QTimer>(), std::make_shared<PagedList>(), true},
      {"same class", std::make_shared<PagedList>(), std::make_shared<PagedList>(), false},
      {"old is a subclass", std::make_shared<SpecialPagedList>(), std::make_shared<PagedList>(),
       false},
      {"old is a base class", std::make_shared<PagedList>(), std::make_shared<SpecialPagedList>(),
       true},
  };
  for (const auto& c : cases) {
    cache.setObjectForCache(c.old, "k");
    int warnings = 0;
    // A QtMessageHandler must be a plain function pointer, so the lambda cannot capture anything;
    // it reaches this loop's counter through a static pointer instead.
    static int* counter = nullptr;
    counter = &warnings;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
          if (type == QtWarningMsg && msg.contains("FLLocalcache overwrite")) ++*counter;
        });
    cache.setObjectForCache(c.replacement, "k");
    // The previous handler is restored right after the one call under test, so only warnings from
    // that overwrite are counted.
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, c.warns ? 1 : 0) << c.what;
    EXPECT_EQ(cache.getDataWithKey("k", false), c.replacement) << c.what;
  }
}

// The key holds a QTimer, but a lookup typed as PagedList returns a new PagedList, and that new
// object then sits under the key.
TEST_F(FLLocalCacheTest, TypedLookupOfAnotherClassGivesANewObjectOfThatClass) {
  FLLocalCache::defaultCache().setObjectForCache(std::make_shared<QTimer>(), "k");
  auto list = FLLocalCache::autoCreateGetDataWithKey<PagedList>("k");
  ASSERT_TRUE(list);
  EXPECT_EQ(FLLocalCache::notCreateGetDataWithKey("k"), list);
}

// The same object is stored under "a" and "b". Removing by value drops both keys and leaves "c",
// which holds a different object.
TEST_F(FLLocalCacheTest, RemoveByValueRemovesEveryKeyHoldingIt) {
  FLLocalCache& cache = FLLocalCache::defaultCache();
  auto shared = std::make_shared<PagedList>();
  auto other = std::make_shared<PagedList>();
  cache.setObjectForCache(shared, "a");
  cache.setObjectForCache(shared, "b");
  cache.setObjectForCache(other, "c");
  EXPECT_TRUE(cache.removeCacheValue(shared));
  EXPECT_FALSE(cache.getDataWithKey("a", false));
  EXPECT_FALSE(cache.getDataWithKey("b", false));
  EXPECT_EQ(cache.getDataWithKey("c", false), other);
  EXPECT_TRUE(cache.removeCacheValueWithKey("c"));
  EXPECT_EQ(cache.count(), 0);
}

}  // namespace

#include "FLLocalCacheTest.moc"
