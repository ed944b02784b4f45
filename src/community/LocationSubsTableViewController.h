#pragma once

#include <QStringList>

#include "community/CityTable.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/TableView.h"

// One level of the city table under the location choice: the places in an
// entry's "subs". A place with "subs" (even empty) opens the next level; any
// other sets the user's area id, adds a recent location and closes the choice.
class LocationSubsTableViewController : public BaseViewController, public TableViewDataSource {
  Q_OBJECT
 public:
  void setCurrentCity(const CityArea& city) { m_currentCity = city; }
  const CityArea& currentCity() const { return m_currentCity; }
  QStringList citys() const { return m_citys; }
  TableView* tableView() const { return m_tableView; }

  int numberOfRows(TableView*, int) override { return int(m_citys.size()); }
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  void didSelectRow(TableView* table, const IndexPath& indexPath) override;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  TableView* m_tableView = nullptr;
  CityArea m_currentCity;
  QStringList m_citys;
};
