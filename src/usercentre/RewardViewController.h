#pragma once

#include <memory>

#include "core/ui/BaseViewController.h"
#include "platform/ui/TableView.h"
#include "usercentre/AliOrderManageDelegate.h"
#include "usercentre/FLRechargeRMBAlertView.h"

class Label;
class LayoutConstraint;
class RewardViewHeader;
class UserRmbDetailModel;

// The user's bonus (the money balance): the balance in a collapsing header
// and its bookings by month, paged from the server into the list kept in
// FLLocalCache under kCacheKey. The user tops the balance up through the
// payment app or leaves for the exchange centre.
class RewardViewController : public BaseViewController,
                             public TableViewDataSource,
                             public FLRechargeRMBAlertViewDelegate,
                             public AliOrderManageDelegate {
  Q_OBJECT
 public:
  static const QString kCacheKey;  // "kRewardViewControllerIdentify"

  RewardViewController();

  void loadData(bool reset);
  void rechargeRMB();
  void exchangePrizes();
  void didRechargeRMB(const QString& amount) override;
  void AliPayPluginResult(const QVariantMap& result, const QString& msg,
                          AliPayOutcome outcome) override;

  RewardViewHeader* rewardHeader() const { return m_header; }
  TableView* tableView() const { return m_table; }
  Label* alertText() const { return m_alertText; }
  bool isLoadMoreOn() const { return m_loadMoreOn; }
  const std::shared_ptr<UserRmbDetailModel>& currentModel() const { return m_model; }

  int numberOfSections(TableView*) override;
  int numberOfRows(TableView*, int section) override;
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  double heightForRow(TableView*, const IndexPath&) override;
  double heightForHeaderInSection(TableView*, int) override;
  View* viewForHeaderInSection(TableView* table, int section) override;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  void loadMoreData();
  void setLoadMore(bool on);
  void tableViewReloadData();
  void navBack();
  void placeForHeader(double constant);

  RewardViewHeader* m_header = nullptr;
  LayoutConstraint* m_constraint = nullptr;
  TableView* m_table = nullptr;
  Label* m_alertText = nullptr;
  std::shared_ptr<UserRmbDetailModel> m_model;
  bool m_loadMoreOn = false;
};
