/*
 * Checks how RankListModel fetches the rank boards under /wlp/moabout_618/ and keeps each board in
 * FLLocalCache under its key. After the first fetch of a key, a later call without reset is
 * answered straight from the cache, before the call returns and with no request. A reset fetches
 * again into the same object; a failure leaves the cached board as it was. The friends board also
 * uploads the address book from the shared ContactsSource, with each name and phone encrypted
 * under the board's DES key.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "WalletTestSupport.h"
#include "api/RankListModel.h"

namespace {

class RankListModelTest : public WalletSandboxTest {
 protected:
  // Clears the shared contacts source so that one test's fixed contacts cannot leak into the next
  // test.
  void TearDown() override {
    ContactsSource::setShared(nullptr);
    WalletSandboxTest::TearDown();
  }
  // Records the last RankListBlock call; `calls` counts its calls for waitFor and for the
  // synchronous cache check below.
  struct Result {
    std::shared_ptr<RankListDataModel> list;
    QString msg;
    bool ok = false;
    int calls = 0;
    RankListModel::RankListBlock block() {
      return [this](const std::shared_ptr<RankListDataModel>& l, const QString& m, bool k) {
        list = l;
        msg = m;
        ok = k;
        ++calls;
      };
    }
  };
};

TEST_F(RankListModelTest, EveryBoardFetchesDecryptsAndCaches) {
  const struct {
    const char* key;
    const char* action;
  } boards[] = {{"kqueryintegralRank", "queryintegralRank.do"},
                {"kqueryRichIntegralRank", "queryRichIntegralRank.do"},
                {"kqueryWinningIntegralRank", "queryWinningIntegralRank.do"},
                {"kqueryDrawingIntegralRank", "queryDrawingIntegralRank.do"},
                {"kqueryTradingIntegralRank", "queryTradingIntegralRank.do"}};
  for (const auto& b : boards) {
    SCOPED_TRACE(b.key);
    const QString path = QStringLiteral("/wlp/moabout_618/") + b.action;
    // The board's configured url is its request path without the leading "/".
    EXPECT_EQ(RankListModel::getNetData(b.key).url, path.mid(1));
    Result first;
    RankListModel::getRankListWithCacheKey(b.key, false, first.block());
    ASSERT_TRUE(waitFor(first.calls));
    ASSERT_TRUE(first.ok);
    ASSERT_TRUE(first.list);
    // The sandbox's default board holds 10 other entries.
    ASSERT_EQ(first.list->othersItem().size(), 10);
    const RankListModelItem& top = first.list->othersItem().first();
    EXPECT_EQ(top.accountid(), "30001");
    EXPECT_EQ(top.phoneaccount(), "13500000001");
    EXPECT_TRUE(top.headportrait().endsWith("/images/rank_avatar_1.svg"));
    ASSERT_TRUE(first.list->selfItem());
    // The signed-in account's own place on the board.
    bool placed = false;
    // The self entry's rn must parse as an integer of at least 1; `placed` rejects text that is
    // not a number, which toInt would read as 0.
    EXPECT_GE(first.list->selfItem()->rn().toInt(&placed), 1);
    EXPECT_TRUE(placed) << first.list->selfItem()->rn().toStdString();
    EXPECT_EQ(first.list->selfItem()->nickname(), "摇一摇达人");

    // From the cache: before the call returns, "" and no request.
    Result cached;
    // A cache hit calls the block at once: `calls` is already 1 without waiting, with the same
    // shared object, an empty message and no second request.
    RankListModel::getRankListWithCacheKey(b.key, false, cached.block());
    EXPECT_EQ(cached.calls, 1);
    EXPECT_EQ(cached.list, first.list);
    EXPECT_EQ(cached.msg, "");
    EXPECT_TRUE(cached.ok);
    EXPECT_EQ(requestsTo(path), 1);
  }
}

TEST_F(RankListModelTest, ResetRefetchesInPlaceAndFailureIsAFailure) {
  const QString key = "kqueryRichIntegralRank";
  const QString path = "/wlp/moabout_618/queryRichIntegralRank.do";
  Result first;
  RankListModel::getRankListWithCacheKey(key, false, first.block());
  ASSERT_TRUE(waitFor(first.calls));

  Result again;
  // A reset refetches even though the key is cached.
  RankListModel::getRankListWithCacheKey(key, true, again.block());
  ASSERT_TRUE(waitFor(again.calls));
  // The cached object is updated in place, so anyone holding first.list sees the new board; the
  // count staying 10 shows the entries were replaced, not appended.
  EXPECT_EQ(again.list, first.list);               // the same object, changed in place
  EXPECT_EQ(first.list->othersItem().size(), 10);  // replaced, not added to

  const struct {
    const char* name;
    HttpResponse reply;
  } failures[] = {{"server refusal", SandboxServer::failure("排行榜维护中")},
                  {"transport", HttpResponse{500, "text/plain", "down"}}};
  for (const auto& f : failures) {
    // Covers both a server refusal and a 500. Each gives no list and a non-empty message, and
    // leaves the cache entry as the same object with its 10 entries.
    server().script(path, f.reply);
    Result failed;
    RankListModel::getRankListWithCacheKey(key, true, failed.block());
    ASSERT_TRUE(waitFor(failed.calls)) << f.name;
    EXPECT_FALSE(failed.ok) << f.name;
    EXPECT_FALSE(failed.list) << f.name;
    EXPECT_FALSE(failed.msg.isEmpty()) << f.name;
    // The cache keeps what it held.
    EXPECT_EQ(FLLocalCache::notCreateGetDataWithKey(key), first.list) << f.name;
    EXPECT_EQ(first.list->othersItem().size(), 10) << f.name;
  }
}

// A board asked for an account that signs out before its reply arrives is
// not kept: the next account is never answered from it.
TEST_F(RankListModelTest, ABoardAskedBeforeASignOutIsNotKept) {
  Result r;
  RankListModel::getRankListWithCacheKey("kqueryRichIntegralRank", false, r.block());
  // The account changes and the cache is emptied while the request is in flight. The reply that
  // arrives after this must not be stored under the key.
  UserInfoItem::sharedUser().setAccountId(QVariant());  // signed out meanwhile
  FLLocalCache::defaultCache().resetCache();
  ASSERT_TRUE(waitFor(r.calls));
  EXPECT_EQ(FLLocalCache::notCreateGetDataWithKey("kqueryRichIntegralRank"), nullptr);
}

TEST_F(RankListModelTest, ReplyWithoutRankOrMyrank) {
  // An empty data map still succeeds: the board has no other entries, and the self entry exists
  // but has no rn.
  server().script("/wlp/moabout_618/queryWinningIntegralRank.do",
                  SandboxServer::success(QVariantMap{}));
  Result r;
  RankListModel::getRankListWithCacheKey("kqueryWinningIntegralRank", false, r.block());
  ASSERT_TRUE(waitFor(r.calls));
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.list->othersItem().isEmpty());
  ASSERT_TRUE(r.list->selfItem());
  EXPECT_FALSE(r.list->selfItem()->isSet("rn"));
}

TEST_F(RankListModelTest, FriendsBoardUploadsOnlyEncryptedNamesAndPhones) {
  // Two contacts, of whom only the first number has a sandbox account.
  ContactsSource::setShared(std::make_shared<FixedContactsSource>(QList<Contact>{
      Contact::named("张三", "13900139000"), Contact::named("李四", "18600000000")}));
  Result r;
  RankListModel::getJuniorRankInfo(true, r.block());
  ASSERT_TRUE(waitFor(r.calls));
  ASSERT_TRUE(r.ok);
  // The user and the one contact who has an account, by coins.
  ASSERT_EQ(r.list->othersItem().size(), 2);
  EXPECT_EQ(r.list->othersItem()[0].nickname(), "摇一摇达人");
  EXPECT_EQ(r.list->othersItem()[1].phoneaccount(), "13900139000");
  EXPECT_EQ(FLLocalCache::notCreateGetDataWithKey("kqueryJuniorIntegralRank"), r.list);

  const QVariantMap form = lastForm("/wlp/moabout_618/queryJuniorIntegralRank.do");
  const QVariantList book =
      QJsonDocument::fromJson(form.value("userbook").toString().toUtf8()).toVariant().toList();
  ASSERT_EQ(book.size(), 2);
  // The board's own DES key decrypts each uploaded entry, which holds only a name and a phone; the
  // raw phone never appears in the form.
  const QString des = RankListModel::getNetData("kqueryJuniorIntegralRank").k8_des;
  const QVariantMap first = book.first().toMap();
  EXPECT_EQ(first.keys(), (QStringList{"name", "phone"}));
  EXPECT_EQ(FLEncrypt::desDecrypt(first.value("name").toString(), des), "张三");
  EXPECT_EQ(FLEncrypt::desDecrypt(first.value("phone").toString(), des), "13900139000");
  EXPECT_FALSE(form.value("userbook").toString().contains("13900139000"));

  // The friends board is asked with reset YES on every visit.
  Result again;
  // A second visit with reset sends a second request instead of using the cache.
  RankListModel::getJuniorRankInfo(true, again.block());
  ASSERT_TRUE(waitFor(again.calls));
  EXPECT_EQ(requestsTo("/wlp/moabout_618/queryJuniorIntegralRank.do"), 2);
}

TEST_F(RankListModelTest, EmptyAddressBookAndUnknownKey) {
  Result empty;
  // An empty address book is still sent, as the JSON array "[]", and the call succeeds.
  RankListModel::getJuniorRankInfo(true, empty.block());  // the default source has no contacts
  ASSERT_TRUE(waitFor(empty.calls));
  EXPECT_TRUE(empty.ok);
  const QString book =
      lastForm("/wlp/moabout_618/queryJuniorIntegralRank.do").value("userbook").toString();
  const QJsonDocument doc = QJsonDocument::fromJson(book.toUtf8());
  EXPECT_TRUE(doc.isArray());
  EXPECT_TRUE(doc.array().isEmpty());

  Result other;
  // An unknown key is still fetched and cached under that key. The latest form on the friends path
  // has no userbook, which shows this request used that path without an upload, and its board
  // holds only the user.
  RankListModel::getRankListWithCacheKey("kSomethingElse", false, other.block());
  ASSERT_TRUE(waitFor(other.calls));
  EXPECT_TRUE(other.ok);
  EXPECT_FALSE(lastForm("/wlp/moabout_618/queryJuniorIntegralRank.do").contains("userbook"));
  EXPECT_EQ(FLLocalCache::notCreateGetDataWithKey("kSomethingElse"), other.list);
  EXPECT_EQ(other.list->othersItem().size(), 1);  // only the user
}

// The first fetch fills the cache, and the second is served from it with a null block. The wait
// then shows that the friends board is fetched and cached even though nobody is listening.
TEST_F(RankListModelTest, EmptyBlocksAreNeverCalled) {
  RankListModel::getRankListWithCacheKey("kqueryRichIntegralRank", false, nullptr);
  settle("/wlp/moabout_618/queryRichIntegralRank.do");
  RankListModel::getRankListWithCacheKey("kqueryRichIntegralRank", false, nullptr);  // cached
  RankListModel::getJuniorRankInfo({}, true, nullptr);
  EXPECT_TRUE(sandboxWaitUntil([] {
    MainQueue::main().drain();
    return FLLocalCache::notCreateGetDataWithKey("kqueryJuniorIntegralRank") != nullptr;
  }));
}

}  // namespace
