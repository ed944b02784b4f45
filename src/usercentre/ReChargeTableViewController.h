#pragma once

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <functional>

#include "api/CoinDetailModel.h"
#include "core/ui/BaseViewController.h"
#include "payments/AliOrderManageDelegate.h"
#include "payments/LostAnswerCheck.h"
#include "payments/VexaPayPluginDelegate.h"

#include "usercentre/CustomInputView.h"

// Buying coins with money: the server's recharge options and a free amount;
// the balance may be applied before paying through the payment app or the
// card plugin. When the balance covers the price, the server settles the
// order at once. Every success (and every payment still being processed)
// posts kFLNotificationForUserInfoChanged so the figures are fetched again.
//
// What goes out: the coin order sends the coins bought ("points") and the
// money order the price in yuan ("price"); the server prices both itself. A
// free amount of exactly an option's coins is that option, its price and its
// coins on top (RechargeRule::rechargeOf), as the server takes it.
class ReChargeTableViewController : public BaseTableViewController,
                                    public AliOrderManageDelegate,
                                    public VexaPayPluginDelegate {
  Q_OBJECT
 public:
  static constexpr double kHeaderHeight = 30;

  ReChargeTableViewController();

  void getChargeListData();
  // The current choice: an option row or a free amount.
  void chooseOption(int row);
  void chooseFreeAmount();
  void customPurchasePressed();
  void choosePayMode();
  void payByAli();
  void getOrder();

  void AliPayPluginResult(const QVariantMap& result, const QString& msg,
                          AliPayOutcome outcome) override;
  void VexaPayPluginResult(const QVariantMap& result) override;

  // The plugin's parameters for a trade number (partner and sign key from the
  // settings).
  static QVariantMap pluginParams(const QString& tradepayid);

  const QList<CoinChargeItem>& chargeList() const { return m_chargeList; }
  qint64 prizerateCoin() const { return m_rate; }
  qint64 payCoins() const { return m_payCoins; }
  qint64 payPriceCents() const { return m_payPriceCents; }
  QString payType() const { return m_payType; }
  CustomInputView* imputView() const { return m_imputView; }

  int numberOfSections(TableView*) override;
  int numberOfRows(TableView*, int section) override;
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  double heightForRow(TableView*, const IndexPath&) override;
  double heightForHeaderInSection(TableView*, int) override;
  View* viewForHeaderInSection(TableView* table, int section) override;
  void didSelectRow(TableView*, const IndexPath& indexPath) override;

 protected:
  void viewDidLoad() override;

 private:
  void decide(qint64 leftCents);
  static void alert(const QString& msg);
  // What became of a recharge: stays until answered (FLAlertView::showOutcomeAlert).
  static void outcome(const QString& msg);
  // The success of a recharge: the figures fetched again and `text`, while
  // the screen lives.
  std::function<void()> recharged(const QString& text);
  // The recharge as the lost-answer check knows it: its coin row (those bought
  // and those on top) and its bonus row ("奖金支付：摇币充值", the price).
  LostAnswerCheck::Write rechargeWrite(const QString& doneText) const;
  // Sends an order: for a recharge the balance may pay (payType "1") what it
  // is judged against is read first behind the HUD (LostAnswerCheck; when
  // that cannot be read nothing is sent and the message shows); others at
  // once with the HUD up. The same recharge still awaiting its verdict is
  // judged first: shown done, `earlierDone` runs and nothing is sent.
  void whenReadyToOrder(const QString& doneText,
                        std::function<void(const LostAnswerCheck::Sent& sent)> send,
                        std::function<void()> earlierDone);
  // What makes two recharges the same: the coins and the price.
  QString rechargeKey() const;
  void sendCardOrder(const LostAnswerCheck::Sent& sent);
  // For a recharge the balance may pay: what an order request whose answer
  // was lost does. The server is read again (LostAnswerCheck: its rows); when
  // it shows it recharged `done` runs, else the user reads that the result is
  // not known yet, and a later read that shows it recharged tells the write's
  // text wherever the user is then. Nothing for other recharges: their order
  // takes nothing by itself.
  std::function<void(const QString& msg)> checkIfUnanswered(const LostAnswerCheck::Sent& sent,
                                                            std::function<void()> done) const;

  QList<CoinChargeItem> m_chargeList;
  qint64 m_rate = 0;
  qint64 m_payCoins = 0;
  qint64 m_payExtraCoins = 0;  // given on top of those bought ("dispoints")
  qint64 m_payPriceCents = 0;
  QString m_payType = QStringLiteral("0");
  QPointer<CustomInputView> m_imputView;
};
