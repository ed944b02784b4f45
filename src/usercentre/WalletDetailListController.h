#pragma once

#include "core/ui/BaseViewController.h"
#include "platform/ui/TableView.h"

class FLTHeaderView;
class Label;
class LayoutConstraint;

// A wallet detail list (coins, bonus): a collapsing header over the bookings
// by month, paged from the server. Pull reloads from the first page, a
// refreshed user record reloads too, and load-more is on while pages are
// left. The navigation bar hides while the screen shows: the header has its
// own back button. Subclasses build the header, fetch the pages and fill the
// rows from their model.
class WalletDetailListController : public BaseViewController, public TableViewDataSource {
  Q_OBJECT
 public:
  void exchangePrizes();

  TableView* tableView() const { return m_table; }
  Label* alertText() const { return m_alertText; }
  bool isLoadMoreOn() const { return m_loadMoreOn; }

  double heightForRow(TableView*, const IndexPath&) override;
  double heightForHeaderInSection(TableView*, int) override;

 protected:
  WalletDetailListController();

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Adds `header` (`headerHeight` tall when open), the list below it and the
  // text shown in place of an empty list.
  void setUpList(FLTHeaderView* header, double headerHeight, const QString& emptyText);
  // Collapses the header as the list scrolls, reloads on pull and on a
  // refreshed user record, and starts the first pull.
  void startListing();
  // Fetches a page: the first when `reset`, else the next.
  virtual void requestPage(bool reset) = 0;
  // Call before a request: hides the empty text and turns load-more off.
  void beginLoad();
  // Call with a request's outcome: shows the list (or the empty text), turns
  // load-more on while `morePages`, reports a failure and ends the pull.
  void finishLoad(bool reset, bool ok, bool morePages, const QString& msg);
  void navBack();

 private:
  void loadMoreData();
  void setLoadMore(bool on);
  void showList();
  void placeForHeader(double constant);

  FLTHeaderView* m_header = nullptr;
  double m_headerHeight = 0;
  LayoutConstraint* m_constraint = nullptr;
  TableView* m_table = nullptr;
  Label* m_alertText = nullptr;
  bool m_loadMoreOn = false;
};
