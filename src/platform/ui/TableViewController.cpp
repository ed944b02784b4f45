/*
 * Makes the controller's view a screen-sized table that uses the controller itself as its data
 * source.
 */
#include "platform/ui/TableViewController.h"

#include "platform/ui/Screen.h"

void TableViewController::loadView() {
  auto* table = new TableView(Screen::bounds());
  table->setDataSource(this);
  setView(table);
}

TableView* TableViewController::tableView() {
  return static_cast<TableView*>(view());
}
