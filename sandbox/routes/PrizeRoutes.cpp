// The user's prizes: the four prize lists, a prize's detail, the prize actions
// and the user's trades. Each server keeps its own copy of the sample prizes,
// so a claim, a sale or a deletion shows in the next list request.
#include <QDateTime>
#include <QtMath>
#include <optional>

#include "server/SandboxCatalogue.h"
#include "server/SandboxLedger.h"
#include "server/SandboxMoney.h"
#include "server/SandboxPurchases.h"
#include "server/SandboxServer.h"
#include "server/SandboxTrades.h"
#include "server/SandboxUnpaidOrders.h"
#include "server/SandboxUsers.h"
#include "server/SandboxWallet.h"
#include "server/SandboxWins.h"

// ExchangeRoutes.cpp: the deal module's prize list of types "0" and "1".
HttpResponse sandboxOfferedPrizeList(SandboxRequest& r);
// ExchangeRoutes.cpp: the detail of another user's offer.
std::optional<HttpResponse> sandboxOfferDetail(SandboxRequest& r);

namespace {

constexpr int kPageSize = 4;
constexpr qsizetype kMaxBall = 64;
const QString kModule = QStringLiteral("wlp/mouserprize_618/");
const QStringList kListFields{"imgpath", "exchangeid", "payid", "exchangecode"};

using SandboxPurchases::prizesOf;

QVariantList inStates(const QVariantList& prizes, const QStringList& states) {
  QVariantList out;
  for (const QVariant& p : prizes)
    if (states.contains(p.toMap().value("state").toString())) out.append(p);
  return out;
}

// The list item as the lists send it: the server's own bookkeeping left out,
// the days left counted from today.
QVariantMap listItem(QVariantMap prize) {
  prize.remove("state");
  return SandboxCatalogue::withDaysLeft(prize);
}

// One page of a list reply, pages counted from 0.
HttpResponse pageReply(const QVariantList& items, const QString& pageText,
                       const std::function<QVariant(const QVariantList&)>& shape) {
  const int page = qMax(0, pageText.toInt());
  const int total = int(qCeil(double(items.size()) / kPageSize));
  QVariantList slice;
  for (const QVariant& item : items.mid(page * kPageSize, kPageSize))
    slice.append(listItem(item.toMap()));
  return SandboxServer::json(QVariantMap{{"status", "0"},
                                         {"msg", "查询成功"},
                                         {"currpage", page},
                                         {"totalpages", total},
                                         {"data", shape(slice)}});
}

int indexOf(const QVariantList& prizes, const QString& key, const QString& value) {
  if (value.isEmpty()) return -1;
  for (int i = 0; i < prizes.size(); ++i)
    if (prizes[i].toMap().value(key).toString() == value) return i;
  return -1;
}

SandboxEndpoint prizeEndpoint(const QString& action, const QStringList& encrypted) {
  return {.area = "prizes",
          .path = kModule + action,
          .encrypted = encrypted,
          .sign = SandboxSign::User};
}

const QStringList kUser{"accountId", "appid"};
const QStringList kUserPrize{"accountId", "appid", "exchangeid"};

// Whether a payment of the account's unpaid prize is under way: the prize
// then stays as it is until that payment ends.
bool beingPaid(SandboxServer& server, const QString& accountId, const QVariantMap& prize) {
  return SandboxLedger::of(server).paymentUnderWay(accountId, prize.value("payid").toString());
}

// Runs `change` on the user's prize `exchangeid` (when it is in one of
// `states` and no payment of it is under way) and stores the result; a reply
// for a prize that is missing, in another state or being paid.
using PrizeChange = std::function<HttpResponse(QVariantMap& prize, QVariantMap& user)>;
HttpResponse changePrize(SandboxRequest& r, const QStringList& states, const PrizeChange& change) {
  const auto check = sandboxRequireUser(r);
  if (check.failure) return *check.failure;
  QVariantList prizes = prizesOf(r.server, r.value("accountId"));
  const int at = indexOf(prizes, "exchangeid", r.value("exchangeid"));
  if (at < 0) return SandboxServer::failure("奖品不存在");
  QVariantMap prize = prizes[at].toMap();
  if (beingPaid(r.server, r.value("accountId"), prize))
    return SandboxServer::failure(SandboxLedger::kPaymentUnderWayText);
  if (!states.contains(prize.value("state").toString()))
    return SandboxServer::failure("该奖品当前不能进行此操作");
  const QString payid = prize.value("payid").toString();
  const HttpResponse reply = change(prize, *check.user);
  // A payment of the prize opened and left (the payment screen closed before
  // paying) no longer pays for it once it has changed.
  if (SandboxServer::succeeded(reply))
    SandboxLedger::of(r.server).closeOpenPaymentsOf(r.value("accountId"), payid,
                                                    SandboxLedger::Status::Cancelled);
  if (prize.value("state") == "deleted")
    prizes.removeAt(at);
  else
    prizes[at] = prize;
  SandboxPurchases::store(r.server, r.value("accountId"), prizes);
  return reply;
}

QString nextCode(SandboxServer& server, const char* counter, const QString& prefix) {
  const int n = server.state().value(counter, 0).toInt() + 1;
  server.state().insert(counter, n);
  return prefix + QString::number(880100 + n);
}

// Whether the prize lists the exchange way `way` among its codes.
bool allowsWay(const QVariantMap& prize, const QString& way) {
  for (const QString& code : prize.value("exchangetype").toString().split(','))
    if (code.trimmed() == way) return true;
  return false;
}

// A claim in exchange way `way`: the prize moves to the exchanged list with a
// claim code (the lottery way keeps the ticket's numbers as its code).
HttpResponse claim(SandboxRequest& r, bool codeInData, const QString& way,
                   const QString& ownCode = QString()) {
  return changePrize(r, {"unexchanged"}, [&](QVariantMap& prize, QVariantMap&) {
    if (!prize.value("payid").toString().isEmpty()) return SandboxServer::failure("请先支付该奖品");
    if (!allowsWay(prize, way)) return SandboxServer::failure("该奖品不支持此兑换方式");
    const QString code = ownCode.isEmpty() ? nextCode(r.server, "claimCounter", "FL") : ownCode;
    prize.insert("state", "exchanged");
    prize.insert("exchangetime",
                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    prize.insert("exchangecode", code);
    prize.insert("isaward", 1);
    return SandboxServer::success(
        codeInData ? QVariant(QVariantMap{{"exchangecode", code}}) : QVariant(QVariantMap{}),
        "兑奖申请已受理");
  });
}

// A payment of the signed-in account's unpaid order `payid`: from the bonus
// when asked and it is enough, else a trade for the card gateway. One ledger
// entry pays the order; one still open for it is replaced, and the payment is
// refused while another is under way or once the order is paid.
HttpResponse orderUnpaid(SandboxRequest& r, const QString& payid, const QString& paidText) {
  const QString accountId = r.value("accountId");
  SandboxUnpaidOrders::track(r.server, accountId);
  const QVariantMap prize = SandboxPurchases::unpaid(r.server, accountId, payid);
  if (prize.isEmpty())
    return SandboxServer::failure(SandboxUnpaidOrders::missingText(r.server, accountId, payid));
  SandboxLedger& ledger = SandboxLedger::of(r.server);
  if (const auto refused = ledger.beginPaymentOf(accountId, payid))
    return SandboxServer::failure(*refused);
  const qint64 price = SandboxMoney::centsOrZero(prize.value("prizeprice"));
  if (price <= 0) return SandboxServer::failure("订单金额有误");
  const bool fromBalance = r.value("isreduce") == QLatin1String("1") &&
                           SandboxWallet::bonusCents(r.server, accountId) >= price;
  const QString trade = nextCode(r.server, "orderCounter", fromBalance ? "B" : "T");
  const QString name = prize.value("name").toString();
  if (!ledger.open({.id = trade,
                    .accountId = accountId,
                    .kind = SandboxLedger::Kind::UnpaidPrize,
                    .amountCents = fromBalance ? 0 : price,
                    .heldCents = fromBalance ? price : 0,
                    .payid = payid,
                    .road = fromBalance ? SandboxLedger::Road::Balance : SandboxLedger::Road::Card,
                    .subject = name}))
    return SandboxServer::failure("订单创建失败");
  if (fromBalance) {
    ledger.settle(trade, "balance");
    return SandboxServer::success(QVariantMap{{"tradepayid", "0"}}, paidText);
  }
  SandboxTrades::add(r.server, trade, price, name, accountId);
  return SandboxServer::success(QVariantMap{{"tradepayid", trade}}, "订单已创建");
}

void registerLists(SandboxServer& server) {
  server.addEndpoint(prizeEndpoint("queryUnExchangePrize.do", kUser), [](SandboxRequest& r) {
    const auto check = sandboxRequireUser(r);
    if (check.failure) return *check.failure;
    SandboxUnpaidOrders::track(r.server, r.value("accountId"));
    const QVariantList held = inStates(prizesOf(r.server, r.value("accountId")), {"unexchanged"});
    return pageReply(SandboxUnpaidOrders::withTimeLeft(r.server, held), r.value("currpage"),
                     [](const QVariantList& l) { return l; });
  });
  server.addEndpoint(prizeEndpoint("queryExpiredExchangePrize.do", kUser), [](SandboxRequest& r) {
    const auto check = sandboxRequireUser(r);
    if (check.failure) return *check.failure;
    return pageReply(inStates(prizesOf(r.server, r.value("accountId")), {"expired"}),
                     r.value("currpage"), [](const QVariantList& l) { return l; });
  });
  server.addEndpoint(
      prizeEndpoint("queryPrizeAccount.do", {"accountId", "appid", "type"}), [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (check.failure) return *check.failure;
        if (r.value("type") != "2") return SandboxServer::failure("不支持的奖品类型");
        const EndpointKeyPair keys = r.keys;
        return pageReply(inStates(prizesOf(r.server, r.value("accountId")), {"exchanged"}),
                         r.value("currpage"), [keys](const QVariantList& l) {
                           return SandboxServer::encryptFields(l, kListFields, keys);
                         });
      });
  // The prize list of the deal module; type "2" is the user's own trades.
  // Types "0" and "1" are the exchange centre's (ExchangeRoutes.cpp).
  server.addEndpoint(
      {.area = "prizes",
       .path = "wlp/modeal_618/queryPrizeList.do",
       .encrypted = {"accountId", "appid", "type"},
       .sign = SandboxSign::User},
      [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (check.failure) return *check.failure;
        if (r.value("type") != "2") return sandboxOfferedPrizeList(r);
        QVariantList items;
        if (r.value("type") == "2")
          items = inStates(prizesOf(r.server, r.value("accountId")), {"onsale", "sold"});
        const EndpointKeyPair keys = r.keys;
        return pageReply(items, r.value("pages"), [keys](const QVariantList& l) {
          // The trades screen's rows read the name as "prizename".
          QVariantList rows;
          for (const QVariant& v : l) {
            QVariantMap row = v.toMap();
            row.insert("prizename", row.value("name"));
            rows.append(row);
          }
          return SandboxServer::encryptFields(rows, kListFields, keys);
        });
      });
  server.addEndpoint(prizeEndpoint("queryPrizehint.do", kUser), [](SandboxRequest& r) {
    const auto check = sandboxRequireUser(r);
    if (check.failure) return *check.failure;
    return SandboxServer::success(SandboxWins::tipsOf(r.server, r.value("accountId")));
  });
}

void registerDetails(SandboxServer& server) {
  server.addEndpoint(prizeEndpoint("queryPrizeDetail2.do", kUserPrize), [](SandboxRequest& r) {
    const auto check = sandboxRequireUser(r);
    if (check.failure) return *check.failure;
    SandboxUnpaidOrders::track(r.server, r.value("accountId"));
    const QVariantList prizes = prizesOf(r.server, r.value("accountId"));
    const int at = indexOf(prizes, "exchangeid", r.value("exchangeid"));
    if (at < 0) {
      if (const auto offer = sandboxOfferDetail(r)) return *offer;
      return SandboxServer::failure("奖品不存在");
    }
    QVariantMap detail = listItem(prizes[at].toMap());
    const QString state = prizes[at].toMap().value("state").toString();
    const bool inTrade = state == "onsale" || state == "sold";
    detail.insert("isexchange", state == "exchanged" ? "2" : inTrade ? "3" : "1");
    return SandboxServer::success(SandboxServer::encryptFields(detail, {"imgpath"}, r.keys));
  });
  server.addEndpoint(
      prizeEndpoint("prizeNotPayDetail.do", {"accountId", "appid", "payid"}),
      [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (check.failure) return *check.failure;
        SandboxUnpaidOrders::track(r.server, r.value("accountId"));
        const QVariantList prizes = prizesOf(r.server, r.value("accountId"));
        const int at = indexOf(prizes, "payid", r.value("payid"));
        if (at < 0)
          return SandboxServer::failure(
              SandboxUnpaidOrders::missingText(r.server, r.value("accountId"), r.value("payid")));
        QVariantMap detail = listItem(prizes[at].toMap());
        // The one deadline the pool counts down to.
        const QString payid = r.value("payid");
        detail.insert("passtimesec", SandboxUnpaidOrders::secondsLeft(r.server, payid));
        detail.insert("paypasstime", SandboxUnpaidOrders::deadlineText(r.server, payid));
        return SandboxServer::success(SandboxServer::encryptFields(detail, {"imgpath"}, r.keys));
      });
  server.addEndpoint(prizeEndpoint("queryPrizeType.do", kUserPrize), [](SandboxRequest& r) {
    const auto check = sandboxRequireUser(r);
    if (check.failure) return *check.failure;
    const QVariantList prizes = prizesOf(r.server, r.value("accountId"));
    const int at = indexOf(prizes, "exchangeid", r.value("exchangeid"));
    if (at < 0) return SandboxServer::failure("奖品不存在");
    const QVariantMap prize = prizes[at].toMap();
    return SandboxServer::successEncrypted(
        QVariantMap{{"prizetype", prize.value("prizetype")},
                    {"exchangetype", prize.value("exchangetype")}},
        r.keys);
  });
  server.addEndpoint(prizeEndpoint("queryAccountUnExchangePrize.do", kUser), [](SandboxRequest& r) {
    const auto check = sandboxRequireUser(r);
    if (check.failure) return *check.failure;
    const QVariantList held = inStates(prizesOf(r.server, r.value("accountId")), {"unexchanged"});
    const int have = indexOf(held, "prizeid", r.value("prizeid")) >= 0 ? 1 : 0;
    return SandboxServer::success(QVariantMap{{"ishave", have}});
  });
  server.addEndpoint(prizeEndpoint("queryUnExchangePrizeByUser.do", kUser), [](SandboxRequest& r) {
    const auto check = sandboxRequireUser(r);
    if (check.failure) return *check.failure;
    QVariantList out;
    for (const QVariant& p : inStates(prizesOf(r.server, r.value("accountId")), {"unexchanged"}))
      if (p.toMap().value("advid").toString() == r.value("advid")) out.append(listItem(p.toMap()));
    return SandboxServer::success(out);
  });
}

void registerActions(SandboxServer& server) {
  server.addEndpoint(prizeEndpoint("exchangeForExpress.do", kUserPrize), [](SandboxRequest& r) {
    if (r.value("address").trimmed().isEmpty()) return SandboxServer::failure("请填写收货地址");
    return claim(r, false, "1");
  });
  server.addEndpoint(
      prizeEndpoint("exchangeForSite.do", {"accountId", "appid", "exchangeid", "shopcode"}),
      [](SandboxRequest& r) {
        if (r.value("shopcode").isEmpty()) return SandboxServer::failure("商家验证码错误");
        return claim(r, false, "2");
      });
  server.addEndpoint(prizeEndpoint("exchangeForTopUp.do", kUserPrize),
                     [](SandboxRequest& r) { return claim(r, false, "4"); });
  server.addEndpoint(prizeEndpoint("exchangeForOnline.do", kUserPrize),
                     [](SandboxRequest& r) { return claim(r, true, "3"); });
  server.addEndpoint(prizeEndpoint("exchangeForLottery.do", kUserPrize), [](SandboxRequest& r) {
    if (r.value("ball").isEmpty()) return SandboxServer::failure("请选择彩票号码");
    // Six numbers and one more ("01,02,03,04,05,06:07") become the claim's code.
    if (r.value("ball").size() > kMaxBall) return SandboxServer::failure("彩票号码有误");
    return claim(r, false, "6", r.value("ball"));
  });
  server.addEndpoint(
      prizeEndpoint("exchangeForTransfer.do", {"accountId", "appid", "exchangeid", "linkman",
                                               "bankno", "bankname", "bankbranch"}),
      [](SandboxRequest& r) {
        if (r.value("bankno").isEmpty()) return SandboxServer::failure("请填写银行卡号");
        return claim(r, false, "5");
      });

  // Paying an unpaid prize: from the balance when asked and enough, else an
  // order for the pay plugin.
  server.addEndpoint(prizeEndpoint("createPrizeOrder.do", {"accountId", "appid", "payid"}),
                     [](SandboxRequest& r) {
                       const auto check = sandboxRequireUser(r);
                       if (check.failure) return *check.failure;
                       return orderUnpaid(r, r.value("payid"), "订单已创建");
                     });
  // Buying a prize of the pool with money: the unpaid order it still waits
  // for. A prize with nothing left to pay is not sold again.
  server.addEndpoint(prizeEndpoint("moneyBuyPrize.do", kUserPrize), [](SandboxRequest& r) {
    const auto check = sandboxRequireUser(r);
    if (check.failure) return *check.failure;
    const QVariantList prizes = prizesOf(r.server, r.value("accountId"));
    const int at = indexOf(prizes, "exchangeid", r.value("exchangeid"));
    if (at < 0) return SandboxServer::failure("奖品不存在");
    const QString payid = prizes[at].toMap().value("payid").toString();
    if (payid.isEmpty()) return SandboxServer::failure("该奖品已支付");
    return orderUnpaid(r, payid, "购买成功");
  });
  server.addEndpoint(prizeEndpoint("sellPrize.do", kUserPrize), [](SandboxRequest& r) {
    bool numeric = false;
    const int points = r.value("points").toInt(&numeric);
    if (!numeric || points <= 0) return SandboxServer::failure("请输入正确的出售价格");
    return changePrize(r, {"unexchanged"}, [&](QVariantMap& prize, QVariantMap&) {
      prize.insert("state", "onsale");
      prize.insert("dealpoints", QString::number(points));
      prize.insert("tradestatus", "1");
      prize.insert("issale", "0");
      // On offer until the prize itself ends.
      prize.insert("exprietime", prize.value("endtime"));
      return SandboxServer::success(QVariantMap{}, "上架成功");
    });
  });
  server.addEndpoint(prizeEndpoint("cancelSellPrize.do", kUserPrize), [](SandboxRequest& r) {
    return changePrize(r, {"onsale"}, [](QVariantMap& prize, QVariantMap&) {
      prize.insert("state", "unexchanged");
      prize.remove("tradestatus");
      prize.remove("dealpoints");
      return SandboxServer::success(QVariantMap{}, "已取消出售");
    });
  });
  // Giving a prize up, or deleting an exchanged one: it leaves every list.
  server.addEndpoint(prizeEndpoint("deletePrize.do", kUserPrize), [](SandboxRequest& r) {
    return changePrize(r, {"unexchanged", "expired", "exchanged"},
                       [](QVariantMap& prize, QVariantMap&) {
                         prize.insert("state", "deleted");
                         return SandboxServer::success(QVariantMap{}, "删除成功");
                       });
  });
}

}  // namespace

std::optional<QString> sandboxGivePrize(SandboxServer& server, const QString& accountId,
                                        const QString& exchangeId) {
  QVariantList prizes = prizesOf(server, accountId);
  const int at = indexOf(prizes, "exchangeid", exchangeId);
  if (at < 0) return QStringLiteral("奖品不存在");
  const QVariantMap prize = prizes[at].toMap();
  if (beingPaid(server, accountId, prize)) return SandboxLedger::kPaymentUnderWayText;
  // Only a paid prize the user still holds unexchanged can change hands.
  if (prize.value("state") != "unexchanged" || !prize.value("payid").toString().isEmpty())
    return QStringLiteral("该奖品当前不能进行此操作");
  prizes.removeAt(at);
  SandboxPurchases::store(server, accountId, prizes);
  return std::nullopt;
}

void registerPrizeRoutes(SandboxServer& server) {
  registerLists(server);
  registerDetails(server);
  registerActions(server);
}
