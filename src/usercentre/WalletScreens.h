#pragma once

#include <QString>

class ViewController;

// The wallet's screens in the storyboard registry, registered by
// UsercentreScreens::registerScreens():
//   ("RirCoinDetail", "RirCoinDetailNav")            coin detail (side menu's coin count)
//   ("RirCoinDetail", "ReChargeTableViewController") coin recharge (the coin detail's "充值")
//   ("RewardDetail", "RewardDetailNav")              bonus detail ("我的奖金")
//   ("ExchangeCenter", "TelephoneRecharge")          phone credit paid in coins
//   ("ExchangeCenter", "LotteryTicket")              lottery tickets: how many bets
// The exchange centre opens the last two through Routes::phoneRecharge and
// Routes::lotteryTickets, filled here.
namespace WalletScreens {

inline const QString kRechargeStoryboard = QStringLiteral("RirCoinDetail");
inline const QString kRechargeIdentifier = QStringLiteral("ReChargeTableViewController");
inline const QString kExchangeStoryboard = QStringLiteral("ExchangeCenter");
inline const QString kTelephoneRechargeSegue = QStringLiteral("TelephoneRecharge");
inline const QString kLotteryTicketSegue = QStringLiteral("LotteryTicket");

void registerScreens();

// Pushes the registered screen on `from`'s navigation, or reports it missing.
bool push(ViewController* from, const QString& storyboard, const QString& identifier);
void reportMissing(const QString& storyboard, const QString& identifier);
// Asks the side menu to show the exchange centre.
void postExchangeCentreJump();
// Tells the app the user's coins or balance changed on the server.
void postUserInfoChanged();

}  // namespace WalletScreens
