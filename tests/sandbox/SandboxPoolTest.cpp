// The prize pool as the server keeps it: a goods prize won by shaking is
// held like any other (listed, counted, named in the winner's tips, opened
// and exchanged), the tips are each account's own, an exchange is dated, the
// trades rows carry their prize's name, a share of an ad counts and every
// address handed out for a head picture shows the account's latest.
#include <gtest/gtest.h>

#include <QDate>
#include <QSet>
#include <QUrl>

#include "SandboxClient.h"
#include "SandboxServerTest.h"
#include "core/net/ApiEndpoint.h"
#include "server/SandboxUsers.h"

namespace {

const ApiEndpoint kShake{"home", "wlp/moprize_618", "getShakeData.do"};
const ApiEndpoint kAdDetail{"home", "wlp/moprize_618", "queryAdvDetail.do"};
const ApiEndpoint kShareReward{"home", "wlp/moprize_618", "addAccountShakeCount.do"};
const ApiEndpoint kHeld{"prizes", "wlp/mouserprize_618", "queryUnExchangePrize.do"};
const ApiEndpoint kExchanged{"prizes", "wlp/mouserprize_618", "queryPrizeAccount.do"};
const ApiEndpoint kTrades{"prizes", "wlp/modeal_618", "queryPrizeList.do"};
const ApiEndpoint kDetail{"prizes", "wlp/mouserprize_618", "queryPrizeDetail2.do"};
const ApiEndpoint kTips{"prizes", "wlp/mouserprize_618", "queryPrizehint.do"};
const ApiEndpoint kByMail{"prizes", "wlp/mouserprize_618", "exchangeForExpress.do"};
const ApiEndpoint kUserDetail{"user", "wlp/mouser_618", "queryUserDetail.do"};
const ApiEndpoint kUploadHead{"user", "wlp/mouser_618", "uploadhead.do"};
const ApiEndpoint kBuyWithCoins{"deal", "wlp/modeal_618", "buyExchangePrize.do"};
const ApiEndpoint kShopOrder{"deal", "wlp/modeal_618", "createShopPrizeOrder.do"};

class SandboxPoolTest : public SandboxServerTest {
 protected:
  QVariantMap user(SandboxClient& client) {
    return {{"accountId", client.accountId()}, {"appid", "1"}};
  }
  // Every item of a paged list, its listed fields decrypted.
  QVariantList all(SandboxClient& client, const ApiEndpoint& endpoint, const QString& pageKey,
                   const QVariantMap& extra = {}) {
    QVariantList items;
    for (int page = 0;; ++page) {
      QVariantMap encrypted = user(client);
      encrypted.insert(extra);
      const QVariantMap reply =
          client.encoded(endpoint, encrypted, {{pageKey, QString::number(page)}});
      EXPECT_EQ(reply.value("status"), "0") << reply.value("msg").toString().toStdString();
      for (const QVariant& v : reply.value("data").toList()) {
        QVariantMap item = v.toMap();
        for (const char* field : {"exchangeid", "imgpath"})
          item.insert(field, ApiReply::decryptValue(item.value(field), endpoint.keys().desKey));
        items.append(item);
      }
      if (page + 1 >= reply.value("totalpages").toInt()) break;
    }
    return items;
  }
  QVariantList held(SandboxClient& client) { return all(client, kHeld, "currpage"); }
  QVariantList tips(SandboxClient& client) {
    const QVariantMap reply = client.encoded(kTips, user(client));
    EXPECT_EQ(reply.value("status"), "0");
    return reply.value("data").toList();
  }
  QString prizeCount(SandboxClient& client) {
    const QVariantMap reply = client.encoded(kUserDetail, user(client));
    const auto record = ApiReply::decryptWholeData(reply.value("data"), kUserDetail.keys().desKey);
    return record ? record->toMap().value("prizecount").toString() : QString();
  }
  // Shakes the ad until it gives goods: the award won.
  QVariantMap shakeForGoods(SandboxClient& client, const QString& advid) {
    server.state().insert("home/shakesAdded/" + client.accountId() + '/' + advid, 1000);
    for (int i = 0; i < 200; ++i) {
      QVariantMap encrypted = user(client);
      encrypted.insert("advid", advid);
      const QVariantMap reply = client.encoded(kShake, encrypted, {{"kpass", ""}});
      EXPECT_EQ(reply.value("status"), "0") << reply.value("msg").toString().toStdString();
      const int won = ApiReply::decryptValue(reply.value("winprize"), kShake.keys().desKey).toInt();
      const QVariantMap award = reply.value("data").toList().value(won - 1).toMap();
      if (!QStringList{"0", "1", "5"}.contains(award.value("advtype").toString())) {
        EXPECT_EQ(reply.value("tips"), "奖品已放入您的奖池");
        return award;
      }
    }
    ADD_FAILURE() << "no goods in 200 shakes";
    return {};
  }
  QString shareCount(SandboxClient& client, const QString& advid) {
    const QVariantMap reply = client.encoded(kAdDetail, {{"appid", "1"}, {"advid", advid}},
                                             {{"wlpUserId", client.accountId()}}, false);
    return reply.value("data").toList().value(0).toMap().value("shareCount").toString();
  }
  const QString today = QDate::currentDate().toString(Qt::ISODate);
};

// A goods prize won on 味道小馆's wheel: first in "未兑换" with an exchange id of
// its own, the ad's shop and the prize's period, counted in "prizecount",
// first in the winner's tips; its detail opens as a held prize, and it can
// be exchanged, after which "已兑换" dates it today.
TEST_F(SandboxPoolTest, AGoodsPrizeWonByShakingIsHeldLikeAnyOther) {
  SandboxClient client(server);
  ASSERT_TRUE(client.signIn("13800138000", "sandbox123"));
  const QVariantList before = held(client);
  const int countBefore = prizeCount(client).toInt();

  const QVariantMap award = shakeForGoods(client, "1001");
  ASSERT_FALSE(award.isEmpty());
  const QVariantList after = held(client);
  ASSERT_EQ(after.size(), before.size() + 1);
  const QVariantMap won = after.first().toMap();
  EXPECT_EQ(won.value("name"), award.value("tuntablename"));
  const QString exchangeid = won.value("exchangeid").toString();
  EXPECT_FALSE(exchangeid.isEmpty());
  for (const QVariant& p : before)
    EXPECT_NE(p.toMap().value("exchangeid"), exchangeid);
  EXPECT_EQ(won.value("advid"), "1001");
  EXPECT_EQ(won.value("shopname"), "味道小馆");
  EXPECT_EQ(won.value("validtime"), "2030-12-31 23:59:59");
  EXPECT_TRUE(won.value("exchangetime").toString().startsWith(today));
  EXPECT_TRUE(won.value("payid").toString().isEmpty());
  EXPECT_EQ(prizeCount(client).toInt(), countBefore + 1);
  const QVariantList sections = tips(client);
  ASSERT_EQ(sections.size(), 1);
  const QVariantMap newest = sections.first().toMap().value("contents").toList().value(0).toMap();
  EXPECT_EQ(newest.value("prizename"), award.value("tuntablename"));

  QVariantMap ask = user(client);
  ask.insert("exchangeid", exchangeid);
  const QVariantMap detail = client.encoded(kDetail, ask);
  ASSERT_EQ(detail.value("status"), "0") << detail.value("msg").toString().toStdString();
  const QVariantMap shown = detail.value("data").toMap();
  EXPECT_EQ(shown.value("name"), award.value("tuntablename"));
  EXPECT_EQ(shown.value("isexchange"), "1");
  EXPECT_EQ(shown.value("adress"), "深圳市南山区科技园南路18号");
  EXPECT_FALSE(shown.value("msisdn").toString().isEmpty());
  EXPECT_FALSE(shown.value("pasttime").toString().isEmpty());

  const QVariantMap claimed = client.encoded(
      kByMail, ask,
      {{"msisdn", "13800138000"}, {"linkman", "王小明"}, {"address", "深圳市南山区科技园1号"}});
  ASSERT_EQ(claimed.value("status"), "0") << claimed.value("msg").toString().toStdString();
  EXPECT_EQ(prizeCount(client).toInt(), countBefore);
  const QVariantMap exchanged =
      all(client, kExchanged, "currpage", {{"type", "2"}}).value(0).toMap();
  EXPECT_EQ(exchanged.value("exchangeid"), exchangeid);
  EXPECT_TRUE(exchanged.value("exchangetime").toString().startsWith(today));
}

// A prize bought from an ad, with coins or with money, names its shop on the
// held prize's detail as a won one does: "商家电话" and "兑换地址" are the ad's
// shop's.
TEST_F(SandboxPoolTest, ABoughtPrizeNamesTheShopOfItsAd) {
  SandboxClient client(server);
  ASSERT_TRUE(client.signIn("13800138000", "sandbox123"));
  const struct {
    const char* name;
    const ApiEndpoint* endpoint;
    QVariantMap encrypted;
    QVariantMap plain;
    QString shop, phone, address;
  } cases[] = {
      {"味道小馆's own prize, with coins",
       &kBuyWithCoins,
       {{"advid", "1001"}, {"prizeid", "10011"}},
       {{"buycount", "1"}},
       "味道小馆",
       "0755-26001001",
       "深圳市南山区科技园南路18号"},
      {"味道小馆's own prize, with money (the bonus pays it)",
       &kShopOrder,
       {{"prizeid", "10011"}},
       {{"buycount", "1"}, {"isreduce", "1"}, {"buytype", "0"}},
       "味道小馆",
       "0755-26001001",
       "深圳市南山区科技园南路18号"},
      {"an exchange prize of 星河数码旗舰店, with coins",
       &kBuyWithCoins,
       {{"advid", "1002"}, {"prizeid", "7003"}},
       {{"buycount", "1"}},
       "星河数码旗舰店",
       "0755-26001002",
       "深圳市福田区华强北路1002号"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QSet<QString> before;
    for (const QVariant& p : held(client))
      before.insert(p.toMap().value("exchangeid").toString());
    QVariantMap encrypted = user(client);
    encrypted.insert(c.encrypted);
    const QVariantMap bought = client.encoded(*c.endpoint, encrypted, c.plain);
    ASSERT_EQ(bought.value("status"), "0") << bought.value("msg").toString().toStdString();
    if (c.endpoint == &kShopOrder) {
      ASSERT_EQ(bought.value("data").toMap().value("tradepayid"), "0");
    }

    QString exchangeid;
    for (const QVariant& p : held(client))
      if (!before.contains(p.toMap().value("exchangeid").toString()))
        exchangeid = p.toMap().value("exchangeid").toString();
    ASSERT_FALSE(exchangeid.isEmpty());
    // A purchase with coins names the unit it put in the pool.
    if (c.endpoint == &kBuyWithCoins) {
      EXPECT_EQ(bought.value("data").toMap().value("exchangeid"), exchangeid);
    }
    QVariantMap ask = user(client);
    ask.insert("exchangeid", exchangeid);
    const QVariantMap detail = client.encoded(kDetail, ask);
    ASSERT_EQ(detail.value("status"), "0") << detail.value("msg").toString().toStdString();
    const QVariantMap shown = detail.value("data").toMap();
    EXPECT_EQ(shown.value("shopname"), c.shop);
    EXPECT_EQ(shown.value("msisdn"), c.phone);
    EXPECT_EQ(shown.value("adress"), c.address);
  }
}

// The tips name each account's own wins: the sample account's, none for an
// account registered now until it wins, and a win of one account is not
// named to another.
TEST_F(SandboxPoolTest, NewPrizeTipsAreEachAccountsOwn) {
  SandboxClient first(server), fresh(server);
  ASSERT_TRUE(first.signIn("13800138000", "sandbox123"));
  SandboxUsers::of(server).add(
      {{"phoneaccount", "13700000001"}, {"password", "fresh123"}, {"allpoints", "0"}});
  ASSERT_TRUE(fresh.signIn("13700000001", "fresh123"));
  const QVariantList sampled = tips(first);
  ASSERT_EQ(sampled.size(), 1);
  EXPECT_EQ(sampled.first().toMap().value("contents").toList().size(), 2);
  EXPECT_TRUE(tips(fresh).isEmpty());

  const QVariantMap award = shakeForGoods(fresh, "1002");
  ASSERT_FALSE(award.isEmpty());
  const QVariantList won = tips(fresh);
  ASSERT_EQ(won.size(), 1);
  const QVariantList rows = won.first().toMap().value("contents").toList();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows.first().toMap().value("prizename"), award.value("tuntablename"));
  EXPECT_EQ(tips(first), sampled);
  EXPECT_EQ(held(fresh).size(), 1);
  EXPECT_EQ(prizeCount(fresh), "1");
}

// "我的交易" rows name their prize as the trades screen reads it ("prizename").
TEST_F(SandboxPoolTest, TradeRowsCarryThePrizeName) {
  SandboxClient client(server);
  ASSERT_TRUE(client.signIn("13800138000", "sandbox123"));
  const QVariantList rows = all(client, kTrades, "pages", {{"type", "2"}});
  ASSERT_FALSE(rows.isEmpty());
  for (const QVariant& v : rows) {
    EXPECT_FALSE(v.toMap().value("prizename").toString().isEmpty());
    EXPECT_EQ(v.toMap().value("prizename"), v.toMap().value("name"));
  }
}

// A share reported for an ad counts on its detail from then on, also when
// the day's extra shake was already given.
TEST_F(SandboxPoolTest, ASharedAdCountsItsShares) {
  SandboxClient client(server);
  ASSERT_TRUE(client.signIn("13800138000", "sandbox123"));
  EXPECT_EQ(shareCount(client, "1002"), "23");
  QVariantMap share = user(client);
  share.insert("advid", "1002");
  EXPECT_EQ(client.encoded(kShareReward, share).value("status"), "0");
  EXPECT_EQ(shareCount(client, "1002"), "24");
  EXPECT_EQ(client.encoded(kShareReward, share).value("status"), "1");  // no second shake today
  EXPECT_EQ(shareCount(client, "1002"), "25");
  EXPECT_EQ(shareCount(client, "1001"), "20");
}

// Room rows and comments copy the head picture's address when they are made:
// after a new upload, every address handed out shows the latest picture.
TEST_F(SandboxPoolTest, EveryAddressOfAHeadPictureShowsTheLatest) {
  SandboxClient client(server);
  ASSERT_TRUE(client.signIn("13800138000", "sandbox123"));
  const auto upload = [&](const QByteArray& bytes) {
    const QVariantMap reply =
        client.encoded(kUploadHead, user(client), {{"headportrait", QString(bytes.toHex())}});
    EXPECT_EQ(reply.value("status"), "0") << reply.value("msg").toString().toStdString();
    const auto data = ApiReply::decryptWholeData(reply.value("data"), kUploadHead.keys().desKey);
    return QUrl(data ? data->toMap().value("headportrait").toString() : QString());
  };
  const auto shown = [&](const QUrl& url) { return client.get(url.path() + '?' + url.query()); };

  const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a01");
  const QByteArray jpeg = QByteArray::fromHex("ffd8ffe00102");
  const QUrl first = upload(png);
  EXPECT_EQ(shown(first), png);
  const QUrl second = upload(jpeg);
  EXPECT_NE(second, first);  // a cached picture is not reused
  EXPECT_EQ(shown(first), jpeg);
  EXPECT_EQ(shown(second), jpeg);
}

}  // namespace
