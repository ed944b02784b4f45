#pragma once

#include "core/ui/BaseViewController.h"
#include "platform/ui/TableView.h"
#include "prizes/PrizeListPager.h"

class ImageView;

// The common body of the lists of prizes on offer: a table of prize list
// cells on the theme colour with pull-to-refresh, load-more while pages
// remain ("已加载完所有奖品" after the last one), the "no_prize_White" picture
// for an empty list, and the alert "提示" with the message of a failed page.
// Each list says where its pages come from and what a row opens.
class PrizeOfferListViewController : public BaseViewController, public TableViewDataSource {
  Q_OBJECT
 public:
  static const QString kAllLoadedText;  // "已加载完所有奖品"

  PrizeOfferListViewController();

  TableView* tableView() const { return m_table; }
  ImageView* alertImage() const { return m_alertImage; }
  PrizeListPager* pager() const { return m_pager; }

  // First page: load-more off, page "0", the rows replaced on success.
  void updatePrizesList();
  void addMorePrizesList();

  int numberOfRows(TableView*, int) override;
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  double heightForRow(TableView*, const IndexPath&) override;
  void didSelectRow(TableView* table, const IndexPath& indexPath) override;

 protected:
  void viewDidLoad() override;
  virtual void fetchPage(const QString& page, ExchangeCenterModel::PrizePageBlock block) = 0;
  virtual void openPrize(const ExchangePrizeItem& item) = 0;
  virtual bool isOfficialList() const { return false; }
  // Whether a failed page shows the empty picture over the rows.
  virtual bool showsEmptyOnFailure() const { return true; }
  // A first page arrived (search mode hooks).
  virtual void firstPageArrived() {}
  // Whether the list may be asked for now; when not, it shows no rows (its
  // empty picture) and asks nothing.
  virtual bool mayLoad() const { return true; }
  // Space above the table for the list's own header.
  virtual double tableTop() const { return 0; }
  // Pushes the prize detail with its inputs.
  void pushDetail(int fromType, int statusType, const QString& prizeID, const QString& exchangeID);

 private:
  void pageArrived(const PrizeListPager::Result& result);

  TableView* m_table = nullptr;
  ImageView* m_alertImage = nullptr;
  PrizeListPager* m_pager = nullptr;
};
