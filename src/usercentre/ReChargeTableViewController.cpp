/*
 * Lists coin recharge options in a table and carries one purchase from choice to payment. A row,
 * or the free-amount cell, sets m_payCoins, m_payExtraCoins, m_payPriceCents and m_payType.
 * decide() then either goes straight to payByAli or asks for a payment mode. Both payByAli and
 * getOrder go through whenReadyToOrder, which gives LostAnswerCheck the recharge's key and
 * expected rows before anything is sent, so an order whose answer was lost can be judged later.
 * Results come back through the delegate callbacks, which refresh the figures and show an outcome
 * alert.
 */
#include "usercentre/ReChargeTableViewController.h"

#include "api/RechargeRule.h"
#include "api/UserOperationModel.h"
#include "api/WalletValues.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "core/net/ServerSettings.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "payments/LostAnswerCheck.h"
#include "payments/VexaPayPlugin.h"
#include "payments/VexaPayPluginKeys.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "usercentre/AliPaymentSequence.h"
#include "usercentre/ChargeAlertView.h"
#include "usercentre/CustomInputView.h"
#include "usercentre/CustomRechargeTableViewCell.h"
#include "usercentre/RechargeTableViewCell.h"
#include "usercentre/UserCentreLog.h"
#include "usercentre/WalletAmounts.h"
#include "usercentre/WalletScreens.h"

namespace {
namespace st {
constexpr double kRowHeight = 80;
}  // namespace st

const QString kCardDoneText = QStringLiteral("使用余额充值成功");

// Maps a server item to the rule's option: points bought, points on top, and the price converted
// to cents by WalletAmounts::centsOrZero.
RechargeRule::Recharge optionOf(const CoinChargeItem& item) {
  return {item.chargePoints(), item.disPoints(), WalletAmounts::centsOrZero(item.prize())};
}
}  // namespace

ReChargeTableViewController::ReChargeTableViewController() = default;

void ReChargeTableViewController::viewDidLoad() {
  setTitle(QStringLiteral("摇币充值"));
  // The list is emptied, so the table shows no section until the fetch answers.
  m_chargeList.clear();
  tableView()->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  setNavigationBarColor(UIColorHexBinary::backgroundLightGrayColor());
  UIViewControllerFLNavBar::setLeftBarBackItemRed(this);
  tableView()->registerCell(RechargeTableViewCell::kIdentifier,
                            [] { return new RechargeTableViewCell; });
  tableView()->registerCell(CustomRechargeTableViewCell::kIdentifier,
                            [] { return new CustomRechargeTableViewCell; });
  // The rate stays 0 until the list arrives, so a free-amount input opened before then is given 0.
  m_rate = 0;
  getChargeListData();
}

void ReChargeTableViewController::alert(const QString& msg) {
  FLAlertView::showAlertTitle(QString(), msg, {FLAlertView::kOk});
}

void ReChargeTableViewController::outcome(const QString& msg) {
  FLAlertView::showOutcomeAlert(QString(), msg, {FLAlertView::kOk});
}

void ReChargeTableViewController::getChargeListData() {
  ProgressHUD::show();
  QPointer<ReChargeTableViewController> self(this);
  UserOperationModel::sharedModel().getCoinChargeList(
      [self](const std::optional<QList<CoinChargeItem>>& items, const QString& rateOrMsg, bool ok) {
        ProgressHUD::dismiss();
        if (!self) return;
        // alert is static, so a failure is shown even with the screen gone. The same string is the
        // message on failure and the rate on success.
        if (!ok || !items) return alert(rateOrMsg);
        self->m_chargeList = *items;
        // The rate arrives as text and is stored as an integer through WalletValues::intValue.
        self->m_rate = WalletValues::intValue(rateOrMsg);
        self->tableView()->reloadData();
      });
}

int ReChargeTableViewController::numberOfSections(TableView*) {
  // With an empty list there is no section, so neither the header nor the free-amount row shows.
  return m_chargeList.isEmpty() ? 0 : 1;
}

int ReChargeTableViewController::numberOfRows(TableView*, int) {
  // There is one row per option, plus the free-amount row last. With 3 options, rows 0 to 2 are
  // options and row 3 is the custom cell.
  return int(m_chargeList.size()) + 1;
}

TableViewCell* ReChargeTableViewController::cellForRow(TableView* table,
                                                       const IndexPath& indexPath) {
  // Rows past the options use the custom cell, which needs no filling.
  if (indexPath.row >= m_chargeList.size())
    return table->dequeueReusableCell(CustomRechargeTableViewCell::kIdentifier);
  auto* cell = static_cast<RechargeTableViewCell*>(
      table->dequeueReusableCell(RechargeTableViewCell::kIdentifier));
  cell->fill(m_chargeList.at(indexPath.row));
  return cell;
}

double ReChargeTableViewController::heightForRow(TableView*, const IndexPath&) {
  return st::kRowHeight;
}

double ReChargeTableViewController::heightForHeaderInSection(TableView*, int) {
  return kHeaderHeight;
}

View* ReChargeTableViewController::viewForHeaderInSection(TableView* table, int) {
  auto* label = new Label(QRectF(0, 0, table->bounds().width(), kHeaderHeight));
  label->setBackgroundColor(Qt::transparent);
  label->setFont(Fonts::system(15));
  label->setText(QStringLiteral("   请选择充值数量:"));
  return label;
}

void ReChargeTableViewController::didSelectRow(TableView*, const IndexPath& indexPath) {
  // The last row, past every option, opens the free-amount input.
  if (indexPath.row < m_chargeList.size())
    chooseOption(indexPath.row);
  else
    chooseFreeAmount();
}

void ReChargeTableViewController::chooseOption(int row) {
  // chooseOption is public, so the row is checked against the current list.
  if (row < 0 || row >= m_chargeList.size()) return;
  const RechargeRule::Recharge option = optionOf(m_chargeList.at(row));
  m_payCoins = option.coins;
  m_payExtraCoins = option.extraCoins;
  m_payPriceCents = option.priceCents;
  // The user's bonus in cents is what the alert may apply. Its callback returns the pay type and
  // what is left to pay.
  const qint64 balance = WalletAmounts::centsOrZero(UserInfoItem::sharedUser().totalbonus());
  QPointer<ReChargeTableViewController> self(this);
  ChargeAlertView::showWithChargeData(m_payPriceCents, balance,
                                      [self](const QString& type, qint64 leftCents) {
                                        if (!self) return;
                                        self->m_payType = type;
                                        self->decide(leftCents);
                                      });
}

void ReChargeTableViewController::chooseFreeAmount() {
  auto* input = new CustomInputView;
  // It is held weakly, so customPurchasePressed does nothing once the input view is gone.
  m_imputView = input;
  QPointer<ReChargeTableViewController> self(this);
  input->pruchase()->addAction([self](Button*) {
    if (self) self->customPurchasePressed();
  });
  input->setPrizerateCoin(m_rate);
  input->show();
}

void ReChargeTableViewController::customPurchasePressed() {
  if (!m_imputView) return;
  // What is left to pay and the count are read before the view is dismissed and dropped below.
  const qint64 left = m_imputView->needPayCents();
  const qint64 units = m_imputView->getPurchaseCount();
  // The coins of an option are that option, as the server takes them.
  QList<RechargeRule::Recharge> options;
  for (const CoinChargeItem& item : m_chargeList)
    options << optionOf(item);
  const RechargeRule::Recharge recharge =
      RechargeRule::rechargeOf(units * RechargeRule::kCoinsPerUnit, options, m_rate);
  m_payCoins = recharge.coins;
  m_payExtraCoins = recharge.extraCoins;
  m_payPriceCents = recharge.priceCents;
  m_payType = m_imputView->purchaseType();
  m_imputView->dismiss();
  m_imputView = nullptr;
  // The amounts are stored and the input is closed even for zero units; that case then only
  // alerts.
  if (units > 0)
    decide(left);
  else
    alert(QStringLiteral("充值数量有误!"));
}

void ReChargeTableViewController::decide(qint64 leftCents) {
  // With the balance on and nothing left to pay, the server settles at once.
  if (leftCents <= 0 && m_payType == QLatin1String("1"))
    payByAli();
  else
    choosePayMode();
}

void ReChargeTableViewController::choosePayMode() {
  auto* sheet =
      new ActionSheet(QStringLiteral("支付方式选择"),
                      {QStringLiteral("支付宝"), QStringLiteral("维克付")}, QStringLiteral("稍后"));
  sheet->setDestructiveButtonIndex(0);
  QPointer<ReChargeTableViewController> self(this);
  // Any index other than 0 or 1, including the later button, leaves the purchase unsent.
  sheet->clicked = [self](int index) {
    if (!self) return;
    if (index == 0) self->payByAli();
    if (index == 1) self->getOrder();
  };
  sheet->show();
}

std::function<void()> ReChargeTableViewController::recharged(const QString& text) {
  // The closure holds the screen weakly, so a success after the screen closed neither posts nor
  // alerts.
  return [self = QPointer(this), text] {
    if (!self) return;
    WalletScreens::postUserInfoChanged();
    outcome(text);
  };
}

QString ReChargeTableViewController::rechargeKey() const {
  // For example, 600 coins at 6000 cents gives "recharge 600 6000". Recharges with equal coins and
  // price share a key, whatever their extra coins or pay type.
  return QStringLiteral("recharge %1 %2").arg(m_payCoins).arg(m_payPriceCents);
}

LostAnswerCheck::Write ReChargeTableViewController::rechargeWrite(const QString& doneText) const {
  // Recharged: the coins bought and those given on top, the bonus down by the
  // whole price. Told wherever the user is, the figures fetched again.
  return {.key = rechargeKey(),
          .rows = {WriteTrace::recharged(m_payCoins + m_payExtraCoins),
                   WriteTrace::bonusPaid(QStringLiteral("摇币充值"), m_payPriceCents)},
          .tell = {.text = doneText, .posts = {kFLNotificationForUserInfoChanged}}};
}

void ReChargeTableViewController::whenReadyToOrder(
    const QString& doneText, std::function<void(const LostAnswerCheck::Sent& sent)> send,
    std::function<void()> earlierDone) {
  // Only a recharge the balance may pay takes money by its order alone: what
  // it is judged against is read first. The others go out at once, unless the
  // same recharge is still awaiting its verdict.
  LostAnswerCheck::readBefore(
      m_payType == QLatin1String("1"), rechargeWrite(doneText), std::move(send),
      [](const QString& msg) { outcome(msg); }, std::move(earlierDone));
}

std::function<void(const QString& msg)> ReChargeTableViewController::checkIfUnanswered(
    const LostAnswerCheck::Sent& sent, std::function<void()> done) const {
  // Only a recharge the balance may pay is settled by the order itself.
  if (m_payType != QLatin1String("1")) return {};
  // The lost request's message is dropped; what shows comes from the re-read.
  return [sent, done = std::move(done)](const QString&) {
    LostAnswerCheck::run(LostAnswerCheck::kCheckingRechargeText, sent, [done](bool recharged) {
      if (recharged) return done();
      outcome(LostAnswerCheck::notKnownText(QStringLiteral("充值"),
                                            LostAnswerCheck::kSeeCoinsAndBonus));
    });
  };
}

void ReChargeTableViewController::payByAli() {
  const QString doneText = QStringLiteral("充值摇币成功");
  whenReadyToOrder(
      doneText,
      [self = QPointer(this), doneText](const LostAnswerCheck::Sent& sent) {
        if (!self) {
          // The screen went before it was sent: it never goes out.
          LostAnswerCheck::answered(sent, false);
          return ProgressHUD::dismiss();
        }
        // One success closure serves both the payment's success and a lost answer that is later
        // found recharged.
        const auto paid = self->recharged(doneText);
        AliPaymentSequence::start(
            {self->m_payType, WalletAmounts::yuanText(self->m_payPriceCents),
             QStringLiteral("摇币充值"), QStringLiteral("摇币充值"), QStringLiteral("3")},
            self, paid, self->checkIfUnanswered(sent, paid), sent);
      },
      recharged(doneText));
}

QVariantMap ReChargeTableViewController::pluginParams(const QString& tradepayid) {
  const ServerSettings& settings = ServerSettings::shared();
  const QString partner = settings.plainValue("payplugin", "partner_id");
  // Partner and seller are both the configured partner id.
  return QVariantMap{
      {VexaPayPluginKeys::kVxParamMode, VexaPayPluginKeys::kVxModeGatewayB},
      {VexaPayPluginKeys::kParamPartnerID, partner},
      {VexaPayPluginKeys::kParamSellerID, partner},
      {VexaPayPluginKeys::kParamMenberID, UserInfoItem::sharedUser().accountId()},
      {VexaPayPluginKeys::kParamOrderID, tradepayid},
      {VexaPayPluginKeys::KVxParamSignKey, settings.plainValue("payplugin", "sign_key")}};
}

void ReChargeTableViewController::getOrder() {
  whenReadyToOrder(
      kCardDoneText,
      [self = QPointer(this)](const LostAnswerCheck::Sent& sent) {
        if (!self) {
          // The screen went before it was sent: it never goes out.
          LostAnswerCheck::answered(sent, false);
          return ProgressHUD::dismiss();
        }
        // Sending is handed to sendCardOrder, which builds its own weak pointer and success
        // closure.
        self->sendCardOrder(sent);
      },
      recharged(kCardDoneText));
}

void ReChargeTableViewController::sendCardOrder(const LostAnswerCheck::Sent& sent) {
  QPointer<ReChargeTableViewController> self(this);
  const auto paid = recharged(kCardDoneText);
  UserOperationModel::sharedModel().createCoinChargeOrider(
      m_payCoins, m_payType,
      [self, paid, sent, unanswered = checkIfUnanswered(sent, paid)](
          const TradeOrderItem& order, const QString& msg, ResultStatus status) {
        ProgressHUD::dismiss();
        // "0": the balance settled it.
        if (!status.is(ResultStatus::Unanswered))
          LostAnswerCheck::answered(sent, status && order.trade() == QLatin1String("0"));
        if (!self) return;
        // Only pay type "1" has a handler; other types go on to the checks below.
        if (status.is(ResultStatus::Unanswered) && unanswered) return unanswered(msg);
        if (!status) return outcome(msg);
        const QString trade = order.trade();
        // An order without a trade number cannot be paid.
        if (trade.isEmpty()) return outcome(QStringLiteral("数据获取失败"));
        // "0": the balance settled it.
        if (trade == QLatin1String("0")) return paid();
        // The screen is both the plugin's parent and its delegate, so VexaPayPluginResult receives
        // the answer.
        if (!VexaPayPlugin::startPay(pluginParams(trade), self, self)) {
          qCWarning(lcUserCentre) << "the card plugin could not start";
          outcome(QStringLiteral("支付插件不可用"));
        }
      });
}

void ReChargeTableViewController::VexaPayPluginResult(const QVariantMap& result) {
  const VexaPayResult paid = VexaPayResult::of(result);
  // Paid, or still being processed: the figures are fetched again either way.
  if (paid.status == 200 || paid.status == 201) WalletScreens::postUserInfoChanged();
  // The plugin's own message is shown whatever the status.
  outcome(paid.message);
}

void ReChargeTableViewController::AliPayPluginResult(const QVariantMap&, const QString& msg,
                                                     AliPayOutcome result) {
  // Anything but a failure, including a payment still pending, refreshes the figures; the plugin's
  // text is shown either way.
  if (result != AliPayOutcome::Failed) WalletScreens::postUserInfoChanged();
  outcome(msg);
}
