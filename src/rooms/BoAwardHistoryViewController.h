#pragma once

#include <memory>

#include "core/net/ResultStatus.h"

#include "api/BoAwardRecords.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/TableView.h"

class BoAwardTableViewCell;
class Button;
class FLToolBarView;
class ImageView;
class Label;

// The user's rooms ("我的博奖"), in two tabs: not drawn yet ("未开奖", type "2")
// and drawn ("已开奖", type "1"), each kept in the cache under its tab's key and
// loaded from page 0 on every pull or tab change, more pages by scrolling to
// the end. A row opens the room: unopened from the first tab, drawn from the
// second. Opening the history clears the rooms badge.
class BoAwardHistoryViewController : public BaseViewController, public TableViewDataSource {
  Q_OBJECT
 public:
  static const QString kStoryboard;     // "BoAwardHistory"
  static const QString kIdentifier;     // "BoAwardHistoryViewController"
  static const QString kNavIdentifier;  // "BoAwardHistoryNav"
  static const QString kNotOpenedKey;   // "kAwardNotOpend"
  static const QString kOpenedKey;      // "kAwardOpend"
  static constexpr double kToolBarHeight = 44;

  BoAwardHistoryViewController();

  void showAction(Button* tab);
  void selectTab(int index);
  void loadMoreData();
  void getDataWithType(const QString& type, const QString& cacheKey, bool usedCache, bool reset);
  void selectedAtIndexpath(BoAwardTableViewCell* cell);
  void selectedCellAtIndexPath(const IndexPath& indexPath);

  // The row state for the tab: -1 in the first, 1 or 0 (won or not) in the second.
  static int rowState(const QString& tabKey, const BoAwardHistoryModelItem& item);

  QString getDataType() const { return m_type; }
  QString currentSelectedItem() const { return m_selected; }
  const std::shared_ptr<BoAwardHistoryModel>& dataModel() const { return m_dataModel; }
  TableView* tableView() const { return m_table; }
  FLToolBarView* toolBarView() const { return m_toolBar; }
  ImageView* alertImage() const { return m_alertImage; }
  Label* alertText() const { return m_alertText; }

  int numberOfRows(TableView* table, int section) override;
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  double heightForRow(TableView* table, const IndexPath& indexPath) override;
  void didSelectRow(TableView* table, const IndexPath& indexPath) override;

 protected:
  void viewDidLoad() override;

 private:
  void initToolBar();
  void showEmpty(bool empty);
  void fetched(const QString& tabKey, bool reset,
               const std::shared_ptr<BoAwardHistoryModel>& history, const QString& msg,
               ResultStatus status);

  FLToolBarView* m_toolBar = nullptr;
  TableView* m_table = nullptr;
  ImageView* m_alertImage = nullptr;
  Label* m_alertText = nullptr;
  QString m_type;
  QString m_selected;
  std::shared_ptr<BoAwardHistoryModel> m_dataModel;
};
