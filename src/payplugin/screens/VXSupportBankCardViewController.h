#pragma once

#include <QList>
#include <QPointer>

#include "payplugin/gateway/CSModelSupportBankInfo.h"
#include "payplugin/gateway/VXTaskError.h"
#include "payplugin/screens/VXBaseViewController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

// The banks the gateway supports: a legend of the card types in the list
// (a band of 40 points), then one 55-point row per bank, debit cards first,
// with its icon and limits. The list is asked for each time the screen opens.
class VXSupportBankCardViewController : public VXBaseViewController, public TableViewDataSource {
  Q_OBJECT
 public:
  static constexpr double kLegendHeight = 40;
  static constexpr int kDebitTag = 101;
  static constexpr int kCreditTag = 102;

  VXSupportBankCardViewController();
  ~VXSupportBankCardViewController() override;

  const QList<CSModelSupportBankInfo>& datas() const { return m_datas; }
  TableView* table() const { return m_table1; }
  View* legend() const { return m_legend; }

  int numberOfRows(TableView* table, int section) override;
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  double heightForRow(TableView* table, const IndexPath& indexPath) override;

 protected:
  void viewDidLoad() override;

 private:
  void onList(const QList<CSModelSupportBankInfo>& banks, const VXTaskError& error);
  void headerTabView();

  QList<CSModelSupportBankInfo> m_datas;
  QPointer<ScrollView> m_scrollView;
  QPointer<TableView> m_table1;
  QPointer<View> m_legend;
};
