#pragma once

#include <QList>

#include "api/ExchangeCenterModel.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/TableView.h"
#include "prizes/ExchangeCenterTableViewCell.h"
#include "prizes/ImageSwipeView.h"

// Where coins are spent: a banner carousel over a short menu — "奖品" (the
// exchange list), "官方兑" (official prizes), "话费" (after the server says
// phone top-up is open), and "彩票" / "免费赚摇币" when the feature switches
// read at load say so. A banner opens an outside page or a shop's detail;
// the right bar button presents the prize pool.
class ExchangeCenterViewController : public BaseViewController,
                                     public TableViewDataSource,
                                     public ImageSwipeViewDelegate {
  Q_OBJECT
 public:
  static const QString kStoryboard;  // "ExchangeCenter"
  static const QString kIdentifier;  // "ExchangeCenterNav"

  // The menu for two switches.
  static QList<ExchangeCenterEntry> logIconList(bool caiopen, bool iospointswall);

  const QList<RandomBannerItem>& bannerList() const { return m_bannerList; }
  const QList<ExchangeCenterEntry>& logcellData() const { return m_logcellData; }
  ImageSwipeView* imageSwipe() const { return m_imageSwipe; }
  TableView* tableView() const { return m_table; }
  // The banner area's height: the banner and the space around it.
  double swipeBackLayout() const { return m_swipeBackLayout; }

  void selectEntry(int code);
  void MyJangChiButAction();

  int numberOfRows(TableView*, int) override { return int(m_logcellData.size()); }
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  double heightForRow(TableView*, const IndexPath&) override;
  void didSelectRow(TableView* table, const IndexPath& indexPath) override;
  void didSelectItemAtIndex(qint64 index, ImageSwipeView*) override;

 protected:
  void viewDidLoad() override;

 private:
  void initializeLogIconList();
  void performSegue(const QString& identifier);
  void phoneCheck();
  void openShop(const QString& shopid);

  QList<RandomBannerItem> m_bannerList;
  QList<ExchangeCenterEntry> m_logcellData;
  ImageSwipeView* m_imageSwipe = nullptr;
  TableView* m_table = nullptr;
  double m_swipeBackLayout = 0;
};
