#pragma once

#include <QString>
#include <QVariantMap>

class SandboxServer;

// The accounts' coins ("allpoints" of the account record) and cash bonus
// ("totalbonus", a yuan text), with the history of each. Every change of
// either goes through here and leaves its row, so the coin detail (我的摇币)
// and the money detail (我的奖金) list what happened to the account that
// asks, newest first, and add up to its balance. A sample account's history
// starts from data/wallet/history.json; any other account's starts with one
// row for its opening balance.
namespace SandboxWallet {

// The "pointstype" of the rows this server writes (the app picks icons by it).
namespace CoinRow {
inline constexpr char kShake[] = "1";
inline constexpr char kRoom[] = "3";
inline constexpr char kTask[] = "4";
inline constexpr char kPrize[] = "6";
inline constexpr char kLottery[] = "7";
inline constexpr char kRecharge[] = "14";
inline constexpr char kPhoneCredit[] = "15";
}  // namespace CoinRow
namespace BonusRow {
inline constexpr char kRedEnvelope[] = "11";
inline constexpr char kTopUp[] = "13";
inline constexpr char kSpent[] = "1302";
inline constexpr char kRefund[] = "99";
}  // namespace BonusRow

// The account's balance (0 for an unknown account).
qint64 coins(SandboxServer& server, const QString& accountId);
qint64 bonusCents(SandboxServer& server, const QString& accountId);

// Adds `delta` (less than 0 to spend) to the balance with a row of the type
// and name. False, and nothing changed, for an unknown account or a balance
// that would fall below 0. A change of 0 leaves no row.
bool changeCoins(SandboxServer& server, const QString& accountId, qint64 delta, const QString& type,
                 const QString& name);
bool changeBonus(SandboxServer& server, const QString& accountId, qint64 deltaCents,
                 const QString& type, const QString& name);

// Page `page` (from 0) of the history by month, as the detail endpoints send
// it: "totalpages", "currpage" and "data"."monthArr" (each month's "month",
// "year", its subtotal over the whole month and its rows on this page).
QVariantMap coinPage(SandboxServer& server, const QString& accountId, int page);
QVariantMap bonusPage(SandboxServer& server, const QString& accountId, int page);

// How many rows of the account's history carry the name.
int coinRowsNamed(SandboxServer& server, const QString& accountId, const QString& name);
int bonusRowsNamed(SandboxServer& server, const QString& accountId, const QString& name);

}  // namespace SandboxWallet
