/*
 * Keeps one money ledger per server and carries each entry from opening to an end state, moving
 * the bonus, prize stock and trade status as it goes. Entries live in a map keyed by order or
 * trade id. m_order records their opening order, and m_byPayment indexes them by account and
 * unpaid-order pay id. Almost every public call first runs expireUnpaid(), which walks m_order
 * from where it last stopped and releases open entries past their lifetime. settle() and close()
 * decide the end state; credit() then delivers the goods through the wallet, purchases and trades
 * helpers, all kept in the server's shared state.
 */
#include "server/SandboxLedger.h"

#include <QHash>

#include "server/SandboxPurchases.h"
#include "server/SandboxRooms.h"
#include "server/SandboxServer.h"
#include "server/SandboxTrades.h"
#include "server/SandboxWallet.h"

namespace {
// The wallet keeps its money orders under this state key (WalletRoutes).
constexpr char kOrdersKey[] = "wallet/orders";
}  // namespace

const QString SandboxLedger::kPaymentUnderWayText = QStringLiteral("该订单正在支付中，请稍后再试");
const QString SandboxLedger::kPaidText = QStringLiteral("订单不存在或已支付");

// The registry is keyed by the server's address. An existing ledger expires its overdue entries
// before it is handed out; a new one is empty, so it has nothing to expire. The static registry is
// reachable inside the lambda without a capture, and take() removes the ledger from the registry
// before it is deleted.
SandboxLedger& SandboxLedger::of(SandboxServer& server) {
  // Never destroyed, as SandboxUsers::of: a server may outlive statics.
  static auto* registry = new QHash<const SandboxServer*, SandboxLedger*>;
  auto it = registry->find(&server);
  if (it != registry->end()) {
    (*it)->expireUnpaid();
    return **it;
  }
  auto* ledger = new SandboxLedger(server);
  registry->insert(&server, ledger);
  QObject::connect(&server, &QObject::destroyed, [key = &server] { delete registry->take(key); });
  return *ledger;
}

bool SandboxLedger::open(const Entry& entry) {
  expireUnpaid();
  // The checks come before the bonus is touched, and the entry is stored only after changeBonus
  // succeeds, so a false return leaves both the book and the balance as they were.
  if (entry.id.isEmpty() || m_entries.count(entry.id) || entry.heldCents < 0) return false;
  if (!SandboxWallet::changeBonus(m_server, entry.accountId, -entry.heldCents,
                                  SandboxWallet::BonusRow::kSpent, "奖金支付：" + entry.subject))
    return false;
  // The caller's settlement fields are reset, so an entry always starts Open and unsettled,
  // whatever it was built with. openedAtMs is what expireUnpaid() measures its age from.
  Entry opened = entry;
  opened.status = Status::Open;
  opened.settlements = 0;
  opened.repeats = 0;
  opened.settledBy.clear();
  opened.refundedCents = 0;
  opened.openedAtMs = m_server.http().now();
  m_entries.emplace(opened.id, opened);
  // expireUnpaid() stops at the first entry that is still young, so it relies on m_order keeping
  // entries in opening order.
  m_order.append(opened.id);
  // Only entries that pay an unpaid order are indexed; beginPaymentOf() and the other payid calls
  // find entries only through this index.
  if (!opened.payid.isEmpty())
    m_byPayment[payKey(opened.accountId, opened.payid)].append(opened.id);
  return true;
}

SandboxLedger::Settlement SandboxLedger::settle(const QString& id, const QString& by) {
  expireUnpaid();
  auto it = m_entries.find(id);
  if (it == m_entries.end()) return Settlement::NotPayable;
  Entry& entry = it->second;
  // Asked first: the goods going (a room whose time came ends as it is
  // looked at) may close the entry.
  const bool gone =
      (entry.status == Status::Open || entry.status == Status::Processing) && goodsGone(entry);
  // A repeat changes nothing but the count, so a page answer followed by a notification credits
  // once and records repeats = 1.
  if (entry.status == Status::Settled) {
    ++entry.repeats;
    return Settlement::AlreadySettled;
  }
  // Failed, Cancelled, Released, Replaced and Refunded entries all end here.
  if (entry.status != Status::Open && entry.status != Status::Processing)
    return Settlement::NotPayable;
  // Settlements stays 0 here. For example, an entry with amount 1000 and held 200 records 1000 as
  // given back to the payer, and the 200 goes back to the bonus. The trade is marked only if one
  // exists under this id.
  if (gone) {
    // The payment was taken for what is no longer there: it goes back.
    entry.status = Status::Refunded;
    entry.refundedCents = entry.amountCents;
    entry.settledBy = by;
    SandboxWallet::changeBonus(m_server, entry.accountId, entry.heldCents,
                               SandboxWallet::BonusRow::kRefund, "订单退款：" + entry.subject);
    if (!SandboxTrades::find(m_server, id).isEmpty())
      SandboxTrades::setStatus(m_server, id, "DEPOSIT_BACK_SUCCESS");
    return Settlement::Refunded;
  }
  // credit() runs after the status is Settled, so anything it calls that looks at this entry
  // already sees it settled.
  entry.status = Status::Settled;
  entry.settlements = 1;
  entry.settledBy = by;
  credit(entry);
  return Settlement::Settled;
}

// The first processing or settled entry in the index decides the refusal. Open entries are only
// gathered during the loop and closed after it, so a refused payment leaves them untouched. An
// empty payid refuses nothing and replaces nothing.
std::optional<QString> SandboxLedger::beginPaymentOf(const QString& accountId,
                                                     const QString& payid) {
  expireUnpaid();
  if (payid.isEmpty()) return std::nullopt;
  QStringList open;
  for (const QString& id : m_byPayment.value(payKey(accountId, payid))) {
    const Entry& entry = m_entries.at(id);
    if (entry.status == Status::Processing) return kPaymentUnderWayText;
    if (entry.status == Status::Settled) return kPaidText;
    if (entry.status == Status::Open) open.append(id);
  }
  for (const QString& id : open)
    close(id, Status::Replaced);
  return std::nullopt;
}

bool SandboxLedger::paymentUnderWay(const QString& accountId, const QString& payid) {
  expireUnpaid();
  if (payid.isEmpty()) return false;
  for (const QString& id : m_byPayment.value(payKey(accountId, payid)))
    if (m_entries.at(id).status == Status::Processing) return true;
  return false;
}

// Unlike its neighbours this does not expire first. Processing entries are left alone, so a
// payment already under way keeps its hold.
void SandboxLedger::closeOpenPaymentsOf(const QString& accountId, const QString& payid,
                                        Status status) {
  if (payid.isEmpty()) return;
  for (const QString& id : m_byPayment.value(payKey(accountId, payid)))
    if (m_entries.at(id).status == Status::Open) close(id, status);
}

std::optional<QString> SandboxLedger::undeliverable(const QString& id) {
  expireUnpaid();
  auto it = m_entries.find(id);
  if (it == m_entries.end()) return std::nullopt;
  const Status status = it->second.status;
  if (status != Status::Open && status != Status::Processing) return std::nullopt;
  return goodsGone(it->second);
}

// Prize: its purchase no longer waits under the entry id. UnpaidPrize: the account has no prize
// carrying this payid. RoomSeat: the room is found through the "awardId" of the wallet order
// stored under the entry id, and a missing room or a nonzero "isopen" counts as gone. The other
// kinds never lose their goods.
std::optional<QString> SandboxLedger::goodsGone(const Entry& entry) {
  switch (entry.kind) {
    case Kind::Prize:
      if (!SandboxPurchases::isWaiting(m_server, entry.id)) return QStringLiteral("订单已失效");
      break;
    case Kind::UnpaidPrize:
      if (SandboxPurchases::unpaid(m_server, entry.accountId, entry.payid).isEmpty())
        return QStringLiteral("该奖品已不存在，订单已关闭");
      break;
    case Kind::RoomSeat: {
      const QString roomId = m_server.state()
                                 .value(kOrdersKey)
                                 .toMap()
                                 .value(entry.id)
                                 .toMap()
                                 .value("awardId")
                                 .toString();
      const QVariantMap room = SandboxRooms::room(m_server, roomId);
      if (room.isEmpty() || room.value("isopen").toInt())
        return QStringLiteral("博奖房间不存在或已开奖");
      break;
    }
    case Kind::CoinRecharge:
    case Kind::BonusTopUp:
    case Kind::Plain:
      break;
  }
  return std::nullopt;
}

void SandboxLedger::expireUnpaid() {
  // close() calls into other modules that may ask for the ledger again through of(), which would
  // run this loop again from the middle.
  if (m_expiring) return;  // asked again while an entry closes
  m_expiring = true;
  const qint64 now = m_server.http().now();
  while (m_expiredUpTo < m_order.size()) {
    const QString id = m_order.at(m_expiredUpTo);
    const Entry& entry = m_entries.at(id);
    // With the 30-minute lifetime (1,800,000 ms), an entry opened at 1,000 ends once now reaches
    // 1,801,000. The first younger entry stops the walk.
    if (now - entry.openedAtMs < kUnpaidLifetimeMs) break;
    // The cursor moves past each expired entry whatever its status, so a processing entry past its
    // time is never looked at again by this loop.
    ++m_expiredUpTo;
    // A payment under way is not cut off; an order still waiting ends.
    if (entry.status == Status::Open) close(id, Status::Released);
  }
  m_expiring = false;
}

bool SandboxLedger::refundToBonus(const QString& id, const QString& name) {
  auto it = m_entries.find(id);
  // Only a settled entry qualifies, and it reads Refunded afterwards, so a second call returns
  // false and pays nothing more.
  if (it == m_entries.end() || it->second.status != Status::Settled) return false;
  Entry& entry = it->second;
  entry.status = Status::Refunded;
  // The whole price: for example amount 1000 plus held 250 gives 1250 to the bonus. Settlements
  // stays 1.
  entry.refundedCents = entry.amountCents + entry.heldCents;
  SandboxWallet::changeBonus(m_server, entry.accountId, entry.refundedCents,
                             SandboxWallet::BonusRow::kRefund, name);
  return true;
}

void SandboxLedger::markProcessing(const QString& id) {
  auto it = m_entries.find(id);
  // Unknown ids and entries that are not Open are ignored without a sign.
  if (it != m_entries.end() && it->second.status == Status::Open)
    it->second.status = Status::Processing;
}

bool SandboxLedger::close(const QString& id, Status status) {
  auto it = m_entries.find(id);
  if (it == m_entries.end()) return false;
  Entry& entry = it->second;
  if (entry.status != Status::Open && entry.status != Status::Processing) return false;
  // Only Failed, Cancelled, Released or Replaced can end an entry here; Settled and Refunded are
  // reached only through settle() and refundToBonus().
  if (status == Status::Open || status == Status::Processing || status == Status::Settled ||
      status == Status::Refunded)
    return false;
  entry.status = status;
  // What it held comes back (the bonus, the prize stock); its trade can no
  // longer be paid.
  SandboxWallet::changeBonus(m_server, entry.accountId, entry.heldCents,
                             SandboxWallet::BonusRow::kRefund, "订单退款：" + entry.subject);
  // Only Prize entries held stock through a waiting purchase, so only they release one.
  if (entry.kind == Kind::Prize) SandboxPurchases::release(m_server, id);
  // A trade is closed only while it still waits for the buyer, so a finished or refunded trade
  // keeps its status.
  if (SandboxTrades::find(m_server, id).value("tradeStatus") == QLatin1String("WAIT_BUYER_PAY"))
    SandboxTrades::setStatus(m_server, id, "TRADE_CLOSED");
  return true;
}

void SandboxLedger::credit(const Entry& entry) {
  // The money order (payment app) shows paid; the card trade finished.
  QVariantMap orders = m_server.state().value(kOrdersKey).toMap();
  if (orders.contains(entry.id)) {
    QVariantMap order = orders.value(entry.id).toMap();
    order.insert("paid", true);
    order.insert("processing", false);
    orders.insert(entry.id, order);
    m_server.state().insert(kOrdersKey, orders);
  }
  if (!SandboxTrades::find(m_server, entry.id).isEmpty())
    SandboxTrades::setStatus(m_server, entry.id, "TRADE_FINISHED");

  switch (entry.kind) {
    case Kind::CoinRecharge:
      SandboxWallet::changeCoins(m_server, entry.accountId, entry.coins,
                                 SandboxWallet::CoinRow::kRecharge, QStringLiteral("摇币充值"));
      break;
    case Kind::BonusTopUp:
      SandboxWallet::changeBonus(m_server, entry.accountId, entry.bonusCents,
                                 SandboxWallet::BonusRow::kTopUp, QStringLiteral("奖金充值"));
      break;
    case Kind::Prize:
      SandboxPurchases::fulfil(m_server, entry.id);
      break;
    case Kind::UnpaidPrize:
      SandboxPurchases::settleUnpaid(m_server, entry.accountId, entry.payid);
      break;
    case Kind::RoomSeat:  // the paid order is the seat; joining the room takes it
    case Kind::Plain:
      break;
  }
}

// The pointer refers into m_entries. No method here erases an entry, so it stays valid while the
// ledger lives.
const SandboxLedger::Entry* SandboxLedger::find(const QString& id) {
  expireUnpaid();
  auto it = m_entries.find(id);
  return it == m_entries.end() ? nullptr : &it->second;
}

QList<SandboxLedger::Entry> SandboxLedger::entries() {
  expireUnpaid();
  QList<Entry> out;
  // Entries are copied, so the list does not change when the book does later.
  for (const QString& id : m_order)
    out.append(m_entries.at(id));
  return out;
}

// These names are what toVariant() sends. The empty string is reached only for a value outside the
// enum.
QString SandboxLedger::statusName(Status status) {
  switch (status) {
    case Status::Open:
      return QStringLiteral("open");
    case Status::Processing:
      return QStringLiteral("processing");
    case Status::Settled:
      return QStringLiteral("settled");
    case Status::Failed:
      return QStringLiteral("failed");
    case Status::Cancelled:
      return QStringLiteral("cancelled");
    case Status::Released:
      return QStringLiteral("released");
    case Status::Replaced:
      return QStringLiteral("replaced");
    case Status::Refunded:
      return QStringLiteral("refunded");
  }
  return {};
}

QString SandboxLedger::roadName(Road road) {
  switch (road) {
    case Road::PaymentApp:
      return QStringLiteral("paymentApp");
    case Road::Card:
      return QStringLiteral("card");
    case Road::Balance:
      return QStringLiteral("balance");
  }
  return {};
}

QString SandboxLedger::kindName(Kind kind) {
  switch (kind) {
    case Kind::CoinRecharge:
      return QStringLiteral("coins");
    case Kind::BonusTopUp:
      return QStringLiteral("bonus");
    case Kind::Prize:
      return QStringLiteral("prize");
    case Kind::UnpaidPrize:
      return QStringLiteral("unpaidPrize");
    case Kind::RoomSeat:
      return QStringLiteral("roomSeat");
    case Kind::Plain:
      return QStringLiteral("plain");
  }
  return {};
}

// Amounts are sent as integer cents, not yuan texts.
QVariantList SandboxLedger::toVariant() {
  QVariantList out;
  for (const Entry& e : entries())
    out.append(QVariantMap{{"id", e.id},
                           {"accountId", e.accountId},
                           {"kind", kindName(e.kind)},
                           {"amountCents", e.amountCents},
                           {"heldCents", e.heldCents},
                           {"coins", e.coins},
                           {"bonusCents", e.bonusCents},
                           {"payid", e.payid},
                           {"road", roadName(e.road)},
                           {"subject", e.subject},
                           {"status", statusName(e.status)},
                           {"settlements", e.settlements},
                           {"repeats", e.repeats},
                           {"settledBy", e.settledBy},
                           {"refundedCents", e.refundedCents}});
  return out;
}
