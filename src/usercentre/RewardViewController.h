#pragma once

#include <memory>

#include "payments/AliOrderManageDelegate.h"
#include "usercentre/FLRechargeRMBAlertView.h"
#include "usercentre/WalletDetailListController.h"

class RewardViewHeader;
class UserRmbDetailModel;

// The user's bonus (the money balance): the balance in a collapsing header
// and its bookings by month, paged from the server into the list kept in
// FLLocalCache under kCacheKey. The user tops the balance up through the
// payment app or leaves for the exchange centre.
class RewardViewController : public WalletDetailListController,
                             public FLRechargeRMBAlertViewDelegate,
                             public AliOrderManageDelegate {
  Q_OBJECT
 public:
  static const QString kCacheKey;  // "kRewardViewControllerIdentify"

  RewardViewController();

  void loadData(bool reset);
  void rechargeRMB();
  void didRechargeRMB(const QString& amount) override;
  void AliPayPluginResult(const QVariantMap& result, const QString& msg,
                          AliPayOutcome outcome) override;

  RewardViewHeader* rewardHeader() const { return m_header; }
  const std::shared_ptr<UserRmbDetailModel>& currentModel() const { return m_model; }

  int numberOfSections(TableView*) override;
  int numberOfRows(TableView*, int section) override;
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  View* viewForHeaderInSection(TableView* table, int section) override;

 protected:
  void viewDidLoad() override;
  void requestPage(bool reset) override { loadData(reset); }

 private:
  RewardViewHeader* m_header = nullptr;
  std::shared_ptr<UserRmbDetailModel> m_model;
};
