/*
 * Builds the game list screen. viewDidLoad clears the model, sets up a transparent table with this
 * controller as its data source, and asks the server for games. The fetch callback stores the
 * returned model and reloads the table, so there are no rows until a successful answer arrives. A
 * failed fetch shows the server's message and leaves the model as it was.
 */
#include "community/GameCenterViewController.h"

#include "community/GameCenterTableViewCell.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "platform/ui/ProgressHUD.h"

void GameCenterViewController::viewDidLoad() {
  m_model.reset();
  setTitle(QStringLiteral("游戏中心"));
  UIViewControllerFLNavBar::setHomeLeftBarItem(this);
  setNavigationBarShouldUpdateWithGlobalColor(true);
  setViewShouldUpdateWithGlobalColor(true);
  m_table = new TableView(view()->bounds());
  m_table->setBackgroundColor(Qt::transparent);
  m_table->setDataSource(this);
  m_table->registerCell(GameCenterTableViewCell::kIdentifier,
                        [] { return new GameCenterTableViewCell; });
  view()->addSubview(m_table);
  getGamesItem();
}

void GameCenterViewController::getGamesItem() {
  ProgressHUD::show();
  QPointer<GameCenterViewController> self(this);
  GameCenterModel::getDataFromServes(
      [self](const GameCenterModel& games, const QString& msg, ResultStatus status) {
        ProgressHUD::dismiss();
        // The HUD is dismissed before this guard, so it comes down even when the controller is
        // already gone.
        if (!self) return;
        if (!status) {
          FLAlertView::showAlertTitle(QString(), msg, {QStringLiteral("确定")});
          return;
        }
        self->m_model = games;
        self->m_table->reloadData();
      });
}

int GameCenterViewController::numberOfRows(TableView*, int) {
  // Without a model (before the first successful fetch) the table has no rows.
  return m_model ? int(m_model->itemList().size()) : 0;
}

double GameCenterViewController::heightForRow(TableView*, const IndexPath&) {
  return GameCenterTableViewCell::kHeight;
}

TableViewCell* GameCenterViewController::cellForRow(TableView* table, const IndexPath& indexPath) {
  auto* cell = static_cast<GameCenterTableViewCell*>(
      table->dequeueReusableCell(GameCenterTableViewCell::kIdentifier));
  cell->fill(m_model->itemList().at(indexPath.row));
  return cell;
}
