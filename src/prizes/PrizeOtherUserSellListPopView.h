#pragma once

#include <functional>

#include "api/PrizeRecords.h"
#include "core/ui/PrizePopView.h"
#include "platform/ui/TableView.h"
#include "prizes/PrizeActionPopup.h"

class Button;
class ImageView;
class Label;

// One offer: the seller's phone, "%@个摇币" and the buy button.
class PrizeOtherUserSellListTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static const QString kIdentifier;  // "PrizeOtherUserSellListTableViewCell"
  PrizeOtherUserSellListTableViewCell();
  void updateData(const AccountItem& offer);
  std::function<void(const AccountItem&)> block;

  Label* userNameLabel() const { return m_user; }
  Label* priceLabel() const { return m_price; }
  Button* payBtn() const { return m_pay; }

 private:
  AccountItem m_sellInfo;
  Label* m_user;
  Label* m_price;
  Button* m_pay;
};

// The other users' offers of one prize, in the order the server sent them.
// Picking one closes the pop-up at once and hands the offer to
// `offerPicked`; a tap elsewhere closes it without a choice.
class PrizeOtherUserSellListPopView : public PrizePopView,
                                      public PrizeActionPopup,
                                      public TableViewDataSource {
  Q_OBJECT
 public:
  static const QString kNibName;  // "PrizeOtherUserSellListPopView"
  PrizeOtherUserSellListPopView();

  void setOffers(const QList<AccountItem>& offers) override { m_pending = offers; }
  void present(View* host) override;
  void showWithListData(const QList<AccountItem>& offers);

  const QList<AccountItem>& listData() const { return m_listData; }
  TableView* sellListTableView() const { return m_table; }

  int numberOfRows(TableView*, int) override { return int(m_listData.size()); }
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;

 private:
  QList<AccountItem> m_pending;
  QList<AccountItem> m_listData;
  ImageView* m_backImage;
  TableView* m_table;
};
