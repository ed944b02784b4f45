#pragma once

#include <QHash>
#include <QPointer>
#include <memory>

#include "api/UserPrizeItemModelBase.h"
#include "core/net/ResultStatus.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/TableView.h"
#include "prizes/PrizeNeedPayTableViewCell.h"
#include "prizes/PrizeNotConvertedTableViewCell.h"
#include "prizes/PrizeOutTimeCell.h"

class FLToolBarView;
class Button;
class ImageView;
class Label;

// The user's own prizes in four tabs: "未兑换", "已兑换", "已过期" and
// "我的交易". Rows open the prize's detail with the origin and state of the
// row table; unpaid rows pay, not-yet-exchanged rows give to a friend,
// expired rows are deleted after a confirmation. The selected tab reloads
// on every appearance and on kFLNotificationForUserPoolUpdate.
class PrizePoolViewController : public BaseViewController,
                                public TableViewDataSource,
                                public PrizeNeedPayTableViewCellDelegate,
                                public PrizeNotConvertedTableViewCellDelegate,
                                public PrizeOutTimeCellDelegate {
  Q_OBJECT
 public:
  static const QString kStoryboard;      // "PrizePool"
  static const QString kIdentifier;      // "PrizePoolNav"
  static const QString kRefreshingText;  // "正在为你刷新!"
  static const QString kDeleteQuestion;  // "是否删除该奖品"
  // Tab identifiers, in display order; also the lists' cache keys.
  static const QStringList& tabIdentifiers();
  static constexpr int kUserPoolDotIndex = 3;

  // What a row of a tab shows and opens.
  struct RowPlan {
    enum class Cell { NeedPay, NotConverted, OutTime } cell = Cell::NotConverted;
    int prizeType = 0;       // the not-converted cell's look
    bool delegated = false;  // the cell reports to the screen
    int fromType = 1;
    int statusType = 4;
    QString prizeID, exchangeID;
    std::optional<QString> payID;
    double height = 230;
  };
  static RowPlan planFor(const QString& tab, const UserPrizeOtherItem& item);

  PrizePoolViewController();
  ~PrizePoolViewController() override;

  QString currentSelectedItem() const { return m_selected; }
  const std::shared_ptr<UserPrizeItemModelBase>& cacheData() const { return m_cacheData; }
  FLToolBarView* viewToolBar() const { return m_toolBar; }
  TableView* viewTableView() const { return m_table; }
  ImageView* alertImage() const { return m_alertImage; }
  Label* alertText() const { return m_alertText; }
  QList<UserPrizeOtherItem> rows() const;

  void selectTab(int index);
  void reloadDataWithIdentify(bool reset);

  // Cell delegates.
  void payForPrizeRightNow(PrizeNeedPayTableViewCell* cell) override;
  void didGivingWithPrizeNotConvertedTableViewCell(const UserPrizeOtherItem* item) override;
  void deletenow(PrizeOutTimeCell* cell) override;

  int numberOfRows(TableView*, int) override;
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  double heightForRow(TableView*, const IndexPath& indexPath) override;
  void didSelectRow(TableView* table, const IndexPath& indexPath) override;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  void initToolBar();
  void showAction(Button* tab);
  void fetched(const QString& tab, bool reset, const std::shared_ptr<UserPrizeItemModelBase>& list,
               const QString& msg, ResultStatus status);
  void loadMoreData();
  void userPrizePoolCountChanged();
  void deletePrize(const QString& exchangeid);
  std::optional<double> deadlineOf(const UserPrizeOtherItem& item) const;

  QString m_selected;
  std::shared_ptr<UserPrizeItemModelBase> m_cacheData;
  QString m_exchangeID;
  // Unpaid orders' payment deadlines on the main queue's clock, by payid.
  QHash<QString, double> m_deadlines;
  FLToolBarView* m_toolBar = nullptr;
  TableView* m_table = nullptr;
  ImageView* m_alertImage = nullptr;
  Label* m_alertText = nullptr;
};
