/*
 * Declares the game list controller. It is its own table's data source and holds the last
 * successful server answer in an optional model, which stays empty until a fetch succeeds.
 */
#pragma once

#include <optional>

#include "api/GameCenterModel.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/TableView.h"

// "游戏中心": the games the server promotes, one card each. Rows have no
// action.
class GameCenterViewController : public BaseViewController, public TableViewDataSource {
  Q_OBJECT
 public:
  void getGamesItem();

  const std::optional<GameCenterModel>& curModel() const { return m_model; }
  TableView* tableView() const { return m_table; }

  int numberOfRows(TableView*, int) override;
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  double heightForRow(TableView*, const IndexPath&) override;

 protected:
  void viewDidLoad() override;

 private:
  TableView* m_table = nullptr;
  std::optional<GameCenterModel> m_model;
};
