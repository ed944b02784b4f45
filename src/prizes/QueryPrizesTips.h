#pragma once

#include <QList>

#include "api/PrizeRecords.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

class Button;

// The new prizes in titled sections, one prize name a row, with a confirm
// button. It asks the prize model for its sections when made and stays
// hidden until they come; an empty or failed answer takes it off without a
// word. The confirm button takes it off too.
class QueryPrizesTips : public View, public TableViewDataSource {
  Q_OBJECT
 public:
  static const QString kNibName;  // "QueryPrizesTips"
  static constexpr double kRowHeight = 34;
  static constexpr double kHeaderHeight = 44;

  // `fetch` false leaves the asking to the caller (tests hand sections in).
  explicit QueryPrizesTips(bool fetch = true);

  void getDatas();
  void showSections(const QList<QueryPrizesTipsModel>& sections);
  void sureButtonTapped();

  const QList<QueryPrizesTipsModel>& showDatas() const { return m_showDatas; }
  TableView* dataView() const { return m_table; }
  View* backgroundView() const { return m_box; }
  Button* sureButton() const { return m_sure; }

  int numberOfSections(TableView*) override { return int(m_showDatas.size()); }
  int numberOfRows(TableView*, int section) override;
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  double heightForRow(TableView*, const IndexPath&) override { return kRowHeight; }
  double heightForHeaderInSection(TableView*, int) override { return kHeaderHeight; }
  View* viewForHeaderInSection(TableView*, int section) override;

 private:
  QList<QueryPrizesTipsModel> m_showDatas;
  View* m_box;
  TableView* m_table;
  Button* m_sure;
};
