#pragma once

#include "usercentre/WalletDetailListController.h"

class CoinDetailHeaderView;

// The user's coins: the total in a collapsing header and the coin movements
// by month, paged from the server into CoinDetailModel. Pull reloads from the
// first page; load-more is on while pages are left; a refreshed user record
// reloads. From here the user earns coins on the offer wall, jumps to the
// exchange centre or opens the coin recharge.
class RirCoinDetailViewController : public WalletDetailListController {
  Q_OBJECT
 public:
  RirCoinDetailViewController();

  void getCoinDetailByMonth(bool reset);
  void earnRirBi();
  void recharge();

  CoinDetailHeaderView* headView() const { return m_header; }
  TableView* rirCoinDetailTableView() const { return tableView(); }

  int numberOfSections(TableView*) override;
  int numberOfRows(TableView*, int section) override;
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  View* viewForHeaderInSection(TableView* table, int section) override;

 protected:
  void viewDidLoad() override;
  void requestPage(bool reset) override { getCoinDetailByMonth(reset); }

 private:
  void resetHeaderInfo();

  CoinDetailHeaderView* m_header = nullptr;
};
