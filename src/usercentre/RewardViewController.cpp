/*
 * Shows the user's bonus history as a sectioned list under a RewardViewHeader, with back, recharge
 * and exchange buttons. loadData asks UserOperationModel for a page of UserRmbDetailModel under
 * kCacheKey and stores the model. It copies totalbonus into both header labels and tells
 * finishLoad whether more pages remain. Sections are the model's months, and the rows are each
 * month's pointArr entries. Recharge opens FLRechargeRMBAlertView with this controller as
 * delegate. didRechargeRMB starts an Alipay sequence, and the plugin result refreshes wallet
 * figures through postUserInfoChanged.
 */
#include "usercentre/RewardViewController.h"

#include <QPointer>

#include "api/UserOperationModel.h"
#include "api/UserRmbDetailModel.h"
#include "core/ui/FLAlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "usercentre/AliPaymentSequence.h"
#include "usercentre/RewardViewHeader.h"
#include "usercentre/RirCoinDetailTableViewCell.h"
#include "usercentre/WalletScreens.h"

// This key is passed with every detail request.
const QString RewardViewController::kCacheKey = QStringLiteral("kRewardViewControllerIdentify");

RewardViewController::RewardViewController() = default;

void RewardViewController::viewDidLoad() {
  m_header = new RewardViewHeader(view()->bounds().width());
  setUpList(m_header, RewardViewHeader::kHeight, QStringLiteral("暂无奖金明细"));
  // The button handlers hold a QPointer, so a tap after the controller is destroyed does nothing.
  QPointer<RewardViewController> self(this);
  m_header->backButton()->addAction([self](Button*) {
    if (self) self->navBack();
  });
  m_header->rechargeButton()->addAction([self](Button*) {
    if (self) self->rechargeRMB();
  });
  m_header->exchangeButton()->addAction([self](Button*) {
    if (self) self->exchangePrizes();
  });
  startListing();
}

void RewardViewController::loadData(bool reset) {
  beginLoad();
  QPointer<RewardViewController> self(this);
  UserOperationModel::sharedModel().getUserRmbDetail(
      reset, kCacheKey,
      [self, reset](const std::shared_ptr<UserRmbDetailModel>& model, const QString& msg,
                    ResultStatus status) {
        if (!self) return;
        // Each result replaces the stored model outright. A null model leaves zero sections and an
        // empty total in both header labels.
        self->m_model = model;
        const QString total = model ? model->totalbonus() : QString();
        self->m_header->rewardCount()->setText(total);
        self->m_header->rewardCountSmall()->setText(total);
        // More pages remain while currpage + 1 < totalpages. For example, page 0 of 3 gives 1 < 3,
        // so more remain; page 2 of 3 gives 3 < 3, so the list ends.
        self->finishLoad(reset, status, status && model->currpage() + 1 < model->totalpages(), msg);
      });
}

int RewardViewController::numberOfSections(TableView*) {
  return m_model ? int(m_model->data().size()) : 0;
}

int RewardViewController::numberOfRows(TableView*, int section) {
  // A section past the model's months yields no rows instead of indexing out of range.
  if (!m_model || section >= m_model->data().size()) return 0;
  return int(m_model->data().at(section).pointArr().size());
}

TableViewCell* RewardViewController::cellForRow(TableView* table, const IndexPath& indexPath) {
  auto* cell = static_cast<RirCoinDetailTableViewCell*>(
      table->dequeueReusableCell(RirCoinDetailTableViewCell::kIdentifier));
  const UserRmbDetailModelItem& item =
      m_model->data().at(indexPath.section).pointArr().at(indexPath.row);
  // The row names the booking by the server's text: "fromtype" is a kind code
  // ("1"), so it shows only when there is no "fromname".
  const QString ways = item.fromname().isEmpty() ? item.fromtype() : item.fromname();
  cell->fill(item.itemIcon(), ways, item.createtime(), item.bonus());
  return cell;
}

View* RewardViewController::viewForHeaderInSection(TableView* table, int section) {
  const UserRmbDetailModelMonth& month = m_model->data().at(section);
  // Each section header is built from that month's label and its subpoints total, at the table's
  // current width.
  return RirCoinDetailTableViewCell::monthHeader(table->bounds().width(), month.month(),
                                                 month.subpoints());
}

void RewardViewController::rechargeRMB() {
  auto* popup = new FLRechargeRMBAlertView;
  popup->setDelegate(this);
  popup->show();
}

void RewardViewController::didRechargeRMB(const QString& amount) {
  QPointer<RewardViewController> self(this);
  // The popup's amount goes in as text between fixed fields. The completion runs only if the
  // controller still exists; it refreshes the wallet and shows a success alert.
  AliPaymentSequence::start({QStringLiteral("0"), amount, QStringLiteral("奖金充值"),
                             QStringLiteral("奖金充值"), QStringLiteral("0")},
                            this, [self] {
                              if (!self) return;
                              WalletScreens::postUserInfoChanged();
                              FLAlertView::showOutcomeAlert(QString(), QStringLiteral("充值成功"),
                                                            {FLAlertView::kOk});
                            });
}

void RewardViewController::AliPayPluginResult(const QVariantMap&, const QString& msg,
                                              AliPayOutcome outcome) {
  // A payment still being processed may yet arrive: refresh the figures too.
  if (outcome != AliPayOutcome::Failed) WalletScreens::postUserInfoChanged();
  // The alert shows the plugin's message for every outcome, including failure.
  FLAlertView::showOutcomeAlert(QString(), msg, {FLAlertView::kOk});
}
