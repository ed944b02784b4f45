// The exchange centre: the lottery and phone-credit switches and rates,
// lottery numbers and phone bills paid in coins (taken from the user's
// account), the offer-wall switch, the banners and the prize lists.
#include <QJsonDocument>
#include <QRegularExpression>
#include <optional>

#include "server/SandboxCatalogue.h"
#include "server/SandboxPurchases.h"
#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"
#include "server/SandboxWallet.h"

namespace {

constexpr int kPrizesPerPage = 10;

// The sample switches, with any a test stored under "exchange/switches"
// taking their place.
QVariantMap switches(SandboxServer& server) {
  QVariantMap s = server.sampleData("exchange/switches.json").toMap();
  const QVariantMap over = server.state().value("exchange/switches").toMap();
  for (auto it = over.begin(); it != over.end(); ++it)
    s.insert(it.key(), it.value());
  return s;
}

// Takes `cost` coins from the signed-in user for what `name` says; false
// (nothing taken) when the user has too few.
bool spendCoins(SandboxRequest& r, qint64 cost, const char* type, const QString& name) {
  return cost > 0 && SandboxWallet::changeCoins(r.server, r.value("accountId"), -cost, type, name);
}

// One page of a prize list with its fields encrypted.
HttpResponse prizePage(SandboxRequest& r, QVariantList items, const QStringList& fields) {
  bool ok = false;
  const int page = r.value("pages").toInt(&ok);
  if (!ok || page < 0) return SandboxServer::failure("页码有误");
  const int pages = int((items.size() + kPrizesPerPage - 1) / kPrizesPerPage);
  return SandboxServer::json(
      QVariantMap{{"status", "0"},
                  {"msg", "查询成功"},
                  {"totalpages", pages},
                  {"currpage", page},
                  {"data", SandboxServer::encryptFields(
                               items.mid(page * kPrizesPerPage, kPrizesPerPage), fields, r.keys)}});
}

QVariantList filtered(const QVariantList& items, const QString& key, const QString& value) {
  if (value.isEmpty()) return items;
  QVariantList out;
  for (const QVariant& v : items) {
    const QString field = v.toMap().value(key).toString();
    if (key == QLatin1String("prizename") ? field.contains(value) : field == value) out << v;
  }
  return out;
}

const SandboxEndpoint userEndpoint(const char* path, QStringList extra = {}) {
  return SandboxEndpoint{.area = "exchange",
                         .path = QString::fromLatin1(path),
                         .encrypted = QStringList{"appid", "accountId"} + extra,
                         .sign = SandboxSign::User};
}

// "03,07,12,19,25,31:08": six distinct reds from 01 to 33 in ascending order,
// then a blue from 01 to 16, each two digits.
bool isLotteryBet(const QString& bet) {
  static const QRegularExpression form(
      QStringLiteral("^(\\d{2}),(\\d{2}),(\\d{2}),(\\d{2}),(\\d{2}),(\\d{2}):(\\d{2})$"));
  const QRegularExpressionMatch m = form.match(bet);
  if (!m.hasMatch()) return false;
  int last = 0;
  for (int i = 1; i <= 6; ++i) {
    const int red = m.captured(i).toInt();
    if (red <= last || red > 33) return false;
    last = red;
  }
  const int blue = m.captured(7).toInt();
  return blue >= 1 && blue <= 16;
}

}  // namespace

// The prize list of the deal module for types "0" (official prizes) and "1"
// (other users' offers). The route itself is PrizeRoutes.cpp's, which serves
// type "2" (the user's own trades) from the user's prizes and hands the other
// types here.
HttpResponse sandboxOfferedPrizeList(SandboxRequest& r) {
  const auto check = sandboxRequireUser(r);
  if (!check.user) return *check.failure;
  const QVariantMap lists = r.server.sampleData("exchange/queryPrizeList.json").toMap();
  if (!lists.contains(r.value("type"))) return SandboxServer::failure("类型有误");
  QVariantList items = lists.value(r.value("type")).toList();
  // Official prizes show the stock this server has left.
  if (r.value("type") == QLatin1String("0"))
    for (QVariant& v : items) {
      QVariantMap item = v.toMap();
      const QVariantMap prize =
          SandboxCatalogue::officialPrize(r.server, item.value("prizeid").toString());
      item.insert("prizecount", QString::number(SandboxPurchases::stock(
                                    r.server, prize, SandboxPurchases::kCoinStock)));
      v = item;
    }
  items = filtered(items, "chooseType", r.value("chooseType"));
  items = filtered(items, "prizename", r.value("prizename"));
  return prizePage(r, items, {"prizeid", "imgpath", "exchangeid"});
}

// The detail of an offer of the trade market (queryPrizeDetail2 for an
// exchange id that is not the user's own), or none.
std::optional<HttpResponse> sandboxOfferDetail(SandboxRequest& r) {
  const QVariantList offers =
      r.server.sampleData("exchange/queryPrizeList.json").toMap().value("1").toList();
  for (const QVariant& v : offers) {
    const QVariantMap offer = v.toMap();
    if (offer.value("exchangeid").toString() != r.value("exchangeid")) continue;
    // The copy on offer is valid from the prize's start to the offer's end.
    const QString prizeid = offer.value("prizeid").toString();
    QVariantMap prize = SandboxCatalogue::adPrize(r.server, prizeid);
    if (prize.isEmpty()) prize = SandboxCatalogue::officialPrize(r.server, prizeid);
    const QVariantMap detail{{"prizeid", prizeid},
                             {"exchangeid", offer.value("exchangeid")},
                             {"name", offer.value("prizename")},
                             {"goodsname", offer.value("prizename")},
                             {"imgpath", offer.value("imgpath")},
                             {"points", offer.value("dealpoints")},
                             {"prizetype", "1"},
                             {"exchangetype", "1"},
                             {"isexchange", "1"},
                             {"isrmbbuy", "0"},
                             {"excount", offer.value("prizecount")},
                             {"rmbcount", "0"},
                             {"starttime", prize.value("starttime")},
                             {"endtime", offer.value("exprietime")},
                             {"validtime", offer.value("exprietime")},
                             {"shopname", "用户转让"},
                             {"rule", "由其他用户出售,摇币支付"},
                             {"note", offer.value("prizename")}};
    return SandboxServer::success(
        SandboxServer::encryptFields(SandboxCatalogue::withDaysLeft(detail), {"imgpath"}, r.keys));
  }
  return std::nullopt;
}

void registerExchangeRoutes(SandboxServer& server) {
  const auto switchRoute = [&server](const char* path, const char* flag) {
    server.addEndpoint(userEndpoint(path), [flag](SandboxRequest& r) {
      const auto check = sandboxRequireUser(r);
      if (!check.user) return *check.failure;
      const QVariantMap s = switches(r.server);
      return SandboxServer::successEncrypted(
          QVariantMap{{flag, s.value(flag)}, {"hint", s.value("hint")}}, r.keys);
    });
  };
  switchRoute("wlp/molive_618/queryCaiOpen.do", "caiopen");
  switchRoute("wlp/molive_618/queryPhoneOpen.do", "phoneopen");

  const auto rateRoute = [&server](const char* path, const char* rate) {
    server.addEndpoint(userEndpoint(path), [rate](SandboxRequest& r) {
      const auto check = sandboxRequireUser(r);
      if (!check.user) return *check.failure;
      return SandboxServer::successEncrypted(QVariantMap{{rate, switches(r.server).value(rate)}},
                                             r.keys);
    });
  };
  rateRoute("wlp/molive_618/getCaiRate.do", "cairate");
  rateRoute("wlp/molive_618/getPhoneRate.do", "phonerate");

  // Lottery numbers: one bet per number text, paid in coins at the rate.
  server.addEndpoint(userEndpoint("wlp/molive_618/saveCaipiao.do", {"gameid"}),
                     [](SandboxRequest& r) {
                       const auto check = sandboxRequireUser(r);
                       if (!check.user) return *check.failure;
                       if (r.value("gameid") != QLatin1String("SSQ"))
                         return SandboxServer::failure("彩种不存在");
                       const QJsonDocument doc = QJsonDocument::fromJson(r.value("ball").toUtf8());
                       const QVariantList bets = doc.toVariant().toList();
                       if (!doc.isArray() || bets.isEmpty())
                         return SandboxServer::failure("请选择号码");
                       // Each bet: six distinct reds 01-33 ascending, then a blue 01-16.
                       for (const QVariant& bet : bets)
                         if (!isLotteryBet(bet.toString()))
                           return SandboxServer::failure("号码有误");
                       const qint64 rate = switches(r.server).value("cairate").toLongLong();
                       if (!spendCoins(r, rate * bets.size(), SandboxWallet::CoinRow::kLottery,
                                       QStringLiteral("购买彩票")))
                         return SandboxServer::failure("摇币不足");
                       return SandboxServer::success(
                           QVariantMap{{"allpoints", check.user->value("allpoints")}}, "兑换成功");
                     });

  server.addEndpoint(
      userEndpoint("wlp/mophoneapplaybill_618/applyBillPayment.do", {"dealpoints", "userphone"}),
      [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (!check.user) return *check.failure;
        static const QRegularExpression phone(QStringLiteral("^1\\d{10}$"));
        if (!phone.match(r.value("userphone")).hasMatch())
          return SandboxServer::failure("手机号码有误");
        bool ok = false;
        const qint64 points = r.value("dealpoints").toLongLong(&ok);
        // The coins must be one of the face values at this server's rate.
        const qint64 rate = switches(r.server).value("phonerate").toLongLong();
        const bool face =
            rate > 0 && (points == 30 * rate || points == 50 * rate || points == 100 * rate);
        if (!ok || points <= 0 || !face) return SandboxServer::failure("充值金额有误");
        if (!spendCoins(r, points, SandboxWallet::CoinRow::kPhoneCredit,
                        QStringLiteral("话费充值：") + r.value("userphone")))
          return SandboxServer::failure("摇币不足");
        return SandboxServer::success(QVariantMap{{"allpoints", check.user->value("allpoints")}},
                                      "话费充值申请已提交");
      });

  server.addEndpoint(
      {.area = "exchange",
       .path = "wlp/moother_618/queryIosPointsWall.do",
       .encrypted = {"appid"},
       .sign = SandboxSign::Empty},
      [](SandboxRequest& r) {
        return SandboxServer::success(
            QVariantMap{{"iospointswall", switches(r.server).value("iospointswall")}}, "查询成功");
      });

  server.addEndpoint(userEndpoint("wlp/modeal_618/queryRandomBanner.do"), [](SandboxRequest& r) {
    const auto check = sandboxRequireUser(r);
    if (!check.user) return *check.failure;
    return SandboxServer::success(
        SandboxServer::encryptFields(r.server.sampleData("exchange/queryRandomBanner.json"),
                                     {"shopid", "imgpath"}, r.keys),
        "查询成功");
  });

  server.addEndpoint(
      userEndpoint("wlp/modeal_618/queryExPrize_new.do", {"extype"}), [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (!check.user) return *check.failure;
        QVariantList items = r.server.sampleData("exchange/queryExPrize_new.json").toList();
        // Each with the stock this server has left.
        for (QVariant& v : items) {
          QVariantMap item = v.toMap();
          item.insert("prizecount", QString::number(SandboxPurchases::stock(
                                        r.server, SandboxCatalogue::exchangePrize(r.server, item),
                                        SandboxPurchases::kCoinStock)));
          v = item;
        }
        items = filtered(items, "extype", r.value("extype"));
        items = filtered(items, "prizename", r.value("prizename"));
        return prizePage(r, items, {"prizeid", "imgpath"});
      });
}
