#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

// A screen whose view is a table and which fills it.
class TableViewController : public ViewController, public TableViewDataSource {
  Q_OBJECT
 public:
  TableView* tableView();
  int numberOfRows(TableView*, int) override { return 0; }
  TableViewCell* cellForRow(TableView*, const IndexPath&) override { return nullptr; }

 protected:
  void loadView() override;
};
