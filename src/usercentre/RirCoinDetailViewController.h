#pragma once

#include "core/ui/BaseViewController.h"
#include "platform/ui/TableView.h"

class CoinDetailHeaderView;
class Label;
class LayoutConstraint;

// The user's coins: the total in a collapsing header and the coin movements
// by month, paged from the server into CoinDetailModel. Pull reloads from the
// first page; load-more is on while pages are left; a refreshed user record
// reloads. From here the user earns coins on the offer wall, jumps to the
// exchange centre or opens the coin recharge.
class RirCoinDetailViewController : public BaseViewController, public TableViewDataSource {
  Q_OBJECT
 public:
  RirCoinDetailViewController();

  void getCoinDetailByMonth(bool reset);
  void earnRirBi();
  void exchangePrizes();
  void recharge();

  CoinDetailHeaderView* headView() const { return m_header; }
  TableView* rirCoinDetailTableView() const { return m_table; }
  Label* alertText() const { return m_alertText; }
  bool isLoadMoreOn() const { return m_loadMoreOn; }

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
  void resetHeaderInfo();
  void reloadTable();
  void navCallback();
  void placeForHeader(double constant);

  CoinDetailHeaderView* m_header = nullptr;
  LayoutConstraint* m_constraint = nullptr;
  TableView* m_table = nullptr;
  Label* m_alertText = nullptr;
  bool m_loadMoreOn = false;
};
