// Home ads, ad and shop details, shakes, shake codes and ad types. The ads of
// data/home/ads.json carry everything the endpoints serve: list fields, the
// shop's detail, the wheel's awards and the awards on sale ("small").
// Collections, "want" marks, shares and shakes used are kept per server; a
// goods prize won by shaking joins the winner's pool (SandboxWins).
#include <QDate>
#include <QRegularExpression>
#include <optional>

#include "server/SandboxActivity.h"
#include "server/SandboxCatalogue.h"
#include "server/SandboxPurchases.h"
#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"
#include "server/SandboxWallet.h"
#include "server/SandboxWins.h"

namespace {

// Sent whenever an ad id is not in the sample list.
const QString kAdEndedText = QStringLiteral("该活动已结束");
// Sent when a user reports another share of the same ad on the same server day.
const QString kShareRewardUsedText = QStringLiteral("今天已领取过该广告的分享奖励，明天再来吧");

// The ad list is read from the sample data on every call, and nothing here changes it.
QVariantList ads(SandboxServer& server) {
  return server.sampleData("home/ads.json").toList();
}

// Linear search returning the first ad with that id, or an empty map, which every caller treats as
// an ended ad.
QVariantMap adById(SandboxServer& server, const QString& advid) {
  for (const QVariant& v : ads(server))
    if (v.toMap().value("advid").toString() == advid) return v.toMap();
  return {};
}

// Ids of the ads the account collected, in the order collected, under the state key
// home/collected/<accountId>; an unknown account yields an empty list.
QStringList collectedBy(SandboxServer& server, const QString& accountId) {
  return server.state().value("home/collected/" + accountId).toStringList();
}

// Overwrites the whole list, so callers pass the full updated list.
void setCollectedBy(SandboxServer& server, const QString& accountId, const QStringList& ids) {
  server.state().insert("home/collected/" + accountId, ids);
}

// Adds `step` to a counter kept in the server's state; returns the new value.
int bump(SandboxServer& server, const QString& key, int step = 1) {
  // A missing key counts as 0, so the first bump returns 1; the want and share-reward endpoints
  // treat a result above 1 as a repeat.
  const int value = server.state().value(key).toInt() + step;
  server.state().insert(key, value);
  return value;
}

// The shares of the ad: the sample's count and every share reported since.
int shareCount(SandboxServer& server, const QVariantMap& ad) {
  // The state part counts every addAccountShakeCount call for this ad, including those refused a
  // reward.
  return ad.value("shareCount").toInt() +
         server.state().value("home/shares/" + ad.value("advid").toString()).toInt();
}

int collectCount(SandboxServer& server, const QVariantMap& ad) {
  // The sample count plus the net of collects and uncollects since; e.g. a sample count of 10 with
  // two collects and one uncollect gives 11.
  return ad.value("countAllCollect").toInt() +
         server.state().value("home/collectDelta/" + ad.value("advid").toString()).toInt();
}

// One ad as the lists send it, "advid" and "imgpath" still in clear.
QVariantMap listItem(SandboxServer& server, const QVariantMap& ad, const QString& accountId,
                     bool smallImage) {
  // A guest, with no account id, always sees "0".
  const bool collected =
      !accountId.isEmpty() && collectedBy(server, accountId).contains(ad.value("advid").toString());
  return QVariantMap{{"advid", ad.value("advid")},
                     {"advname", ad.value("advname")},
                     {"imgpath", ad.value(smallImage ? "imgpath_small" : "imgpath")},
                     {"points", ad.value("points")},
                     {"backgroundcolor", ad.value("backgroundcolor")},
                     {"isgethongbao", ad.value("isgethongbao")},
                     {"accountIsCollect", collected ? "1" : "0"},
                     {"countAllCollect", QString::number(collectCount(server, ad))},
                     {"type", ad.value("type")}};
}

bool inArea(const QVariantMap& ad, const QString& areaid) {
  const QStringList areas = ad.value("areas").toStringList();
  // An ad that lists area "0" shows in every area.
  return areas.contains(QStringLiteral("0")) || areas.contains(areaid);
}

bool ofType(const QVariantMap& ad, const QString& typeId) {
  // An empty or "0" type id matches every ad type.
  return typeId.isEmpty() || typeId == QLatin1String("0") || ad.value("type").toString() == typeId;
}

// The awards on sale with the stock left and the days left, their ids and
// pictures encrypted.
QVariantList encryptedSmall(SandboxServer& server, const QVariantMap& ad,
                            const EndpointKeyPair& keys) {
  // Each award first gets its stock, then its days left, before its id and picture are encrypted
  // item by item.
  QVariantList small;
  for (const QVariant& award : ad.value("small").toList())
    small.append(
        SandboxCatalogue::withDaysLeft(SandboxPurchases::withStock(server, award.toMap())));
  return SandboxServer::encryptFields(small, {"prizeid", "prizeimgpath"}, keys).toList();
}

QVariantMap detailItem(SandboxServer& server, const QVariantMap& ad, const EndpointKeyPair& keys) {
  QVariantMap item;
  // Keys missing from the ad are still inserted, with an empty value, rather than left out.
  for (const char* key : {"shopid", "advid", "advname", "points", "shopname", "shopphone",
                          "shopaddress", "logo", "bigimg", "shakecount", "viewcount", "imgpath",
                          "wechatno", "url", "countAdvWant", "shareCount"})
    item.insert(QString::fromLatin1(key), ad.value(QString::fromLatin1(key)));
  item.insert("small", encryptedSmall(server, ad, keys));
  // Overwrites the sample shareCount copied above with the sample count plus the reported shares,
  // sent as text.
  item.insert("shareCount", QString::number(shareCount(server, ad)));
  return item;
}

int shakesLeft(SandboxServer& server, const QString& accountId, const QVariantMap& ad) {
  const QString id = ad.value("advid").toString();
  // Sample allowance minus shakes used plus shakes earned by sharing; e.g. allcount 3 with three
  // used and one share reward leaves 1. The result can be zero or below, which shake treats as
  // none left.
  return ad.value("allcount").toInt() -
         server.state().value("home/shakesUsed/" + accountId + '/' + id).toInt() +
         server.state().value("home/shakesAdded/" + accountId + '/' + id).toInt();
}

// The coins a coin award credits: what the result shows, "%d 个 x%@" with the
// number the digits of its text make ("50摇币": 50) and its multiplier ("2倍";
// none shows "1倍"). A multiplier without a leading whole number would count
// once; the sample's all have one.
qint64 coinsOf(const QVariantMap& award) {
  QString digits;
  for (const QChar c : award.value("tuntablename").toString())
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
  // The multiplier is the leading digits of the trimmed tuntablenameMom text; e.g. "50摇币" with
  // "2倍" credits 50 × 2 = 100. A name with no digits credits 0, since an empty string converts to
  // 0.
  static const QRegularExpression times(QStringLiteral("^(\\d+)"));
  const QRegularExpressionMatch multiplier =
      times.match(award.value("tuntablenameMom").toString().trimmed());
  return digits.toLongLong() * (multiplier.hasMatch() ? multiplier.captured(1).toLongLong() : 1);
}

// Draws one award of the ad for the user, charges one shake, and credits coins or a goods prize.
// The reply lists the ad's awards without their prize ids, so the client can show the wheel.
HttpResponse shake(SandboxRequest& r, QVariantMap& user) {
  const QVariantMap ad = adById(r.server, r.value("advid"));
  // An unknown ad fails before anything is counted.
  if (ad.isEmpty()) return SandboxServer::failure(kAdEndedText, QStringLiteral("2"));
  const QString accountId = user.value("accountId").toString();
  QVariantList awards;
  for (const QVariant& v : ad.value("awards").toList()) {
    QVariantMap award = v.toMap();
    award.remove("prizeid");
    awards.append(award);
  }
  QVariantMap reply{
      {"shakestyle", ad.value("shakestyle")}, {"allcount", ad.value("allcount").toString()},
      {"shopname", ad.value("shopname")},     {"sharedtitle", ad.value("sharedtitle")},
      {"sharednote", ad.value("sharednote")}, {"sharedurl", ad.value("sharedurl")},
      {"siteurl", ad.value("siteurl")},       {"data", awards}};
  const int left = shakesLeft(r.server, accountId, ad);
  // With no shakes left the reply reports status "1", and nothing is drawn or counted.
  if (left <= 0) {
    reply.insert("status", "1");
    reply.insert("msg", QStringLiteral("您在该活动的摇奖次数已用完,分享后可以再摇一次"));
    reply.insert("remaincount", "0");
    return SandboxServer::json(reply);
  }
  // The shake is charged and recorded as activity before the draw, so every drawn result has used
  // one.
  bump(r.server, "home/shakesUsed/" + accountId + '/' + ad.value("advid").toString());
  SandboxActivity::shook(r.server, accountId);

  const QVariantList all = ad.value("awards").toList();
  // The server's own decision, the same from run to run of the sandbox.
  const int index =
      int((r.server.nextDraw(QStringLiteral("shakeSeed"), 11) >> 16) % quint32(all.size()));
  const QVariantMap won = all.at(index).toMap();
  const QString type = won.value("advtype").toString();
  qint64 coins = 0;
  // Types "1" and "5" credit coins to the wallet, "0" is a miss, and any other type is goods added
  // to the winner's pool.
  if (type == QLatin1String("1") || type == QLatin1String("5")) {
    coins = coinsOf(won);
    SandboxWallet::changeCoins(r.server, accountId, coins, SandboxWallet::CoinRow::kShake,
                               QStringLiteral("摇一摇中奖"));
  } else if (type != QLatin1String("0")) {
    // Goods: the prize the award names joins the winner's pool.
    SandboxWins::awardGoods(r.server, accountId, ad, won.value("prizeid").toString());
  }
  // Encrypts one value by wrapping it in a one-field map, so encryptFields can be reused with the
  // request's keys.
  const auto encrypt = [&](const QString& text) {
    return SandboxServer::encryptFields(QVariantMap{{"v", text}}, {"v"}, r.keys).toMap().value("v");
  };
  const bool nothing = type == QLatin1String("0");
  reply.insert("status", "0");
  reply.insert("msg", nothing ? QStringLiteral("很遗憾,没有摇中") : QStringLiteral("恭喜您摇中了"));
  // The winning position is 1-based in the ad's award list, and it is sent encrypted along with
  // the won prize id that the listed awards leave out.
  reply.insert("winprize", encrypt(QString::number(index + 1)));
  reply.insert("winprizeid", encrypt(won.value("prizeid").toString()));
  // One less than before the draw, since this shake was charged above.
  reply.insert("remaincount", QString::number(left - 1));
  reply.insert("wintitle", won.value("tuntablename"));
  reply.insert("tips", nothing ? QStringLiteral("换个姿势再摇一次吧")
                       : coins ? QStringLiteral("摇币已存入您的账户")
                               : QStringLiteral("奖品已放入您的奖池"));
  reply.insert("allpoints", user.value("allpoints").toInt());
  // The coins this shake credited, or 0 for a miss or for goods.
  reply.insert("remainpoints", coins);
  return SandboxServer::json(reply);
}

}  // namespace

// Registers every home endpoint on the server. The handlers read the sample ads and keep their
// counters in the server's state, so counts carry over from request to request.
void registerHomeRoutes(SandboxServer& server) {
  server.addEndpoint(
      {.area = "home", .path = "wlp/moprize_618/queryAdvList.do", .encrypted = {"appid", "areaid"}},
      [](SandboxRequest& r) {
        // imgtype "2" selects imgpath_small for each item.
        const bool small = r.value("imgtype") == QLatin1String("2");
        // Without pagecount the list is in effect unlimited; a pagecount of "0" or of non-numeric
        // text converts to 0 and yields an empty list.
        const int limit = r.params.contains("pagecount") ? r.value("pagecount").toInt() : 1 << 30;
        QVariantList items;
        for (const QVariant& v : ads(r.server)) {
          const QVariantMap ad = v.toMap();
          // The limit counts only ads that passed the area and type filters, so pagecount 5 gives
          // up to five matching ads in file order.
          if (items.size() >= limit) break;
          // wlpUserId is optional; without it no item shows as collected.
          if (inArea(ad, r.value("areaid")) && ofType(ad, r.value("typeid")))
            items.append(listItem(r.server, ad, r.value("wlpUserId"), small));
        }
        return SandboxServer::success(
            SandboxServer::encryptFields(items, {"advid", "imgpath"}, r.keys));
      });

  server.addEndpoint({.area = "home",
                      .path = "wlp/mouserprize_618/queryCollectAdvList.do",
                      .encrypted = {"appid", "accountId", "areaid"},
                      .sign = SandboxSign::User,
                      .method = "GET"},
                     [](SandboxRequest& r) {
                       const auto check = sandboxRequireUser(r);
                       if (check.failure) return *check.failure;
                       const QString accountId = r.value("accountId");
                       const bool small = r.value("imgtype") == QLatin1String("2");
                       QVariantList items;
                       // Items follow the order the user collected them; ids no longer in the
                       // sample list are skipped but stay in the saved list.
                       for (const QString& id : collectedBy(r.server, accountId)) {
                         const QVariantMap ad = adById(r.server, id);
                         if (!ad.isEmpty() && ofType(ad, r.value("typeid")))
                           items.append(listItem(r.server, ad, accountId, small));
                       }
                       return SandboxServer::success(
                           SandboxServer::encryptFields(items, {"advid", "imgpath"}, r.keys));
                     });

  server.addEndpoint(
      {.area = "home",
       .path = "wlp/mouserprize_618/collectAdv.do",
       .encrypted = {"accountId", "advId"},
       .sign = SandboxSign::User},
      [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (check.failure) return *check.failure;
        const QVariantMap ad = adById(r.server, r.value("advId"));
        if (ad.isEmpty()) return SandboxServer::failure(kAdEndedText);
        const QString id = ad.value("advid").toString();
        QStringList collected = collectedBy(r.server, r.value("accountId"));
        // Only type "2" collects; any other value uncollects.
        const bool collect = r.value("type") == QLatin1String("2");
        const QString deltaKey = "home/collectDelta/" + id;
        // The shared delta moves only when membership changes, so repeated collects or uncollects
        // leave the public count unchanged.
        if (collect && !collected.contains(id)) {
          collected.append(id);
          bump(r.server, deltaKey);
        } else if (!collect && collected.contains(id)) {
          collected.removeAll(id);
          bump(r.server, deltaKey, -1);
        }
        // The list is written back even when nothing changed.
        setCollectedBy(r.server, r.value("accountId"), collected);
        QVariantMap item = listItem(r.server, ad, r.value("accountId"), false);
        // This reply names the id advId, unlike the list endpoints' advid, and encrypts it under
        // that name.
        item.insert("advId", item.take("advid"));
        const QString text = collect ? QStringLiteral("收藏成功") : QStringLiteral("已取消收藏");
        return SandboxServer::json(QVariantMap{
            {"status", "0"},
            {"code", "SUCCESS"},
            {"msg", text},
            {"message", text},
            {"data",
             SandboxServer::encryptFields(QVariantList{item}, {"advId", "imgpath"}, r.keys)}});
      });

  server.addEndpoint({.area = "home",
                      .path = "wlp/iWant_618/add.do",
                      .encrypted = {"accountId", "advId"},
                      .sign = SandboxSign::User,
                      .settingsName = "add.do"},
                     [](SandboxRequest& r) {
                       const auto check = sandboxRequireUser(r);
                       if (check.failure) return *check.failure;
                       if (adById(r.server, r.value("advId")).isEmpty())
                         return SandboxServer::failure(kAdEndedText);
                       const QString key =
                           "home/want/" + r.value("accountId") + '/' + r.value("advId");
                       // The counter rises on every call, so only the first call for a user and ad
                       // succeeds; later calls report that the ad was wanted already.
                       if (bump(r.server, key) > 1) {
                         const QString text = QStringLiteral("您已经想要过这个奖品了");
                         return SandboxServer::json(QVariantMap{
                             {"status", "1"}, {"code", "FAIL"}, {"msg", text}, {"message", text}});
                       }
                       const QString text = QStringLiteral("已收到您的心愿,奖品上架时会通知您");
                       return SandboxServer::json(QVariantMap{
                           {"status", "0"}, {"code", "SUCCESS"}, {"msg", text}, {"message", text}});
                     });

  server.addEndpoint({.area = "home",
                      .path = "wlp/moprize_618/queryAdvDetail.do",
                      .encrypted = {"appid", "advid"}},
                     [](SandboxRequest& r) {
                       const QVariantMap ad = adById(r.server, r.value("advid"));
                       if (ad.isEmpty()) return SandboxServer::failure(kAdEndedText);
                       QVariantMap item = detailItem(r.server, ad, r.keys);
                       const QString want =
                           "home/want/" + r.value("wlpUserId") + '/' + ad.value("advid").toString();
                       // userCountWant is "1" once the requesting user has marked this ad through
                       // add.do, which bumps the same key.
                       item.insert("userCountWant", r.server.state().value(want).toInt() > 0
                                                        ? QStringLiteral("1")
                                                        : QStringLiteral("0"));
                       return SandboxServer::success(SandboxServer::encryptFields(
                           QVariantList{item}, {"advid", "logo", "bigimg"}, r.keys));
                     });

  server.addEndpoint(
      {.area = "home",
       .path = "wlp/moprize_618/queryAdvPrizeDetail2.do",
       .encrypted = {"appid", "prizeid"}},
      [](SandboxRequest& r) {
        // "flag" "1": the prize of a treasure room, named by the room.
        const QVariantMap prize =
            r.value("flag") == QLatin1String("1")
                ? SandboxCatalogue::roomPrize(r.server, r.value("prizeid"))
                : SandboxPurchases::withStock(
                      r.server, SandboxCatalogue::adPrize(r.server, r.value("prizeid")));
        // Room prizes are returned as the catalogue gives them; only ad prizes get their stock
        // added. An unknown prize of either kind fails here.
        if (prize.isEmpty()) return SandboxServer::failure(QStringLiteral("该奖品不存在"));
        return SandboxServer::success(SandboxServer::encryptFields(prize, {"imgpath"}, r.keys));
      });

  server.addEndpoint({.area = "home",
                      .path = "wlp/moprize_618/queryShopDetail.do",
                      .encrypted = {"appid", "shopid"}},
                     [](SandboxRequest& r) {
                       QVariantMap shop;
                       QVariantList small;
                       for (const QVariant& v : ads(r.server)) {
                         const QVariantMap ad = v.toMap();
                         // Every ad of the shop adds its awards on sale, in file order, while the
                         // first such ad alone supplies the shop's detail fields.
                         if (ad.value("shopid").toString() != r.value("shopid")) continue;
                         if (shop.isEmpty()) shop = detailItem(r.server, ad, r.keys);
                         small += encryptedSmall(r.server, ad, r.keys);
                       }
                       // No ad names this shop id.
                       if (shop.isEmpty())
                         return SandboxServer::failure(QStringLiteral("该商家不存在"));
                       // Replaces the first ad's own small list with the awards of all the shop's
                       // ads.
                       shop.insert("small", small);
                       return SandboxServer::success(SandboxServer::encryptFields(
                           QVariantList{shop}, {"shopid", "logo", "bigimg"}, r.keys));
                     });

  server.addEndpoint({.area = "home",
                      .path = "wlp/moprize_618/getShakeData.do",
                      .encrypted = {"appid", "advid", "accountId"},
                      .sign = SandboxSign::User},
                     [](SandboxRequest& r) {
                       const auto check = sandboxRequireUser(r);
                       if (check.failure) return *check.failure;
                       // The user record from the sign check is passed on so the reply can report
                       // the user's allpoints.
                       return shake(r, *check.user);
                     });

  server.addEndpoint({.area = "home",
                      .path = "wlp/moprize_618/queryAdvbyId.do",
                      .encrypted = {"appid", "advid", "accountId"},
                      .sign = SandboxSign::User},
                     [](SandboxRequest& r) {
                       const auto check = sandboxRequireUser(r);
                       if (check.failure) return *check.failure;
                       const QVariantMap ad = adById(r.server, r.value("advid"));
                       if (ad.isEmpty()) return SandboxServer::failure(kAdEndedText);
                       QVariantMap item = detailItem(r.server, ad, r.keys);
                       // This endpoint sends the ad's detail without its awards on sale.
                       item.remove("small");
                       // imgtype "2" swaps in the small picture, as the lists do.
                       if (r.value("imgtype") == QLatin1String("2"))
                         item.insert("imgpath", ad.value("imgpath_small"));
                       return SandboxServer::successEncrypted(item, r.keys);
                     });

  server.addEndpoint(
      {.area = "home",
       .path = "wlp/moprize_618/getAccountPoints.do",
       .encrypted = {"appid", "accountId"},
       .sign = SandboxSign::User},
      [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (check.failure) return *check.failure;
        // Both values come straight from the signed-in user's record.
        return SandboxServer::success(QVariantMap{{"allpoints", check.user->value("allpoints")},
                                                  {"totalbonus", check.user->value("totalbonus")}});
      });

  server.addEndpoint({.area = "home",
                      .path = "wlp/moprize_618/addAccountShakeCount.do",
                      .encrypted = {"appid", "advid", "accountId"},
                      .sign = SandboxSign::User},
                     [](SandboxRequest& r) {
                       const auto check = sandboxRequireUser(r);
                       if (check.failure) return *check.failure;
                       const QVariantMap ad = adById(r.server, r.value("advid"));
                       if (ad.isEmpty()) return SandboxServer::failure(kAdEndedText);
                       // The client reports a share of the ad: it counts,
                       // whether or not it still earns a shake.
                       bump(r.server, "home/shares/" + ad.value("advid").toString());
                       // The reward rests on the client's word that it shared:
                       // one extra shake per user, ad and day.
                       const QString today = SandboxActivity::today(r.server).toString(Qt::ISODate);
                       // The key ends in the server's current day as an ISO date, e.g.
                       // home/shareRewards/<accountId>/<advid>/<day>, so the reward counter starts
                       // afresh each day.
                       if (bump(r.server, "home/shareRewards/" + r.value("accountId") + '/' +
                                              ad.value("advid").toString() + '/' + today) > 1)
                         return SandboxServer::failure(kShareRewardUsedText);
                       // Only the first share of the day adds a shake and records the share as
                       // activity.
                       bump(r.server, "home/shakesAdded/" + r.value("accountId") + '/' +
                                          ad.value("advid").toString());
                       SandboxActivity::shared(r.server, r.value("accountId"));
                       // remaincount is recomputed after the added shake, so a user who had none
                       // left now sees 1.
                       return SandboxServer::success(
                           QVariantMap{{"remaincount", QString::number(shakesLeft(
                                                           r.server, r.value("accountId"), ad))}},
                           QStringLiteral("分享成功,获得一次摇奖机会"));
                     });

  server.addEndpoint({.area = "home",
                      .path = "wlp/moother_618/queryshakecode.do",
                      .encrypted = {"appid", "shakecode", "accountId"},
                      .sign = SandboxSign::User},
                     [](SandboxRequest& r) {
                       const auto check = sandboxRequireUser(r);
                       if (check.failure) return *check.failure;
                       // The shake codes file maps each code to an ad id.
                       const QString advid = r.server.sampleData("home/shakecodes.json")
                                                 .toMap()
                                                 .value(r.value("shakecode"))
                                                 .toString();
                       const QVariantMap ad = adById(r.server, advid);
                       // An unknown code, or one whose ad is no longer listed, fails.
                       if (ad.isEmpty())
                         return SandboxServer::failure(QStringLiteral("摇奖码无效"));
                       // Every code answers with type "1", and the ad id is sent under both id and
                       // advid.
                       return SandboxServer::successEncrypted(
                           QVariantMap{{"type", QStringLiteral("1")},
                                       {"id", ad.value("advid")},
                                       {"advid", ad.value("advid")},
                                       {"advname", ad.value("advname")},
                                       {"imgpath", ad.value("imgpath")},
                                       {"points", ad.value("points")},
                                       {"shopname", ad.value("shopname")},
                                       {"shakestyle", ad.value("shakestyle")}},
                           r.keys);
                     });

  server.addEndpoint(
      {.area = "home", .path = "wlp/moprize_618/queryAdvType.do", .encrypted = {"appid"}},
      [](SandboxRequest& r) {
        // Ad types are served as stored in the sample data, with typeid and typename encrypted.
        return SandboxServer::success(SandboxServer::encryptFields(
            r.server.sampleData("home/adtypes.json"), {"typeid", "typename"}, r.keys));
      });
}
