/*
 * Shows one level of the city table as a list of names. viewWillAppear rebuilds the names from the
 * current entry's subs keys and reloads, so setCurrentCity must be called before the view appears.
 * Selecting a name looks it up again in subs. An entry with its own subs pushes a new controller
 * of this class, taken from the "FLLocation" storyboard, for that entry. Any other entry becomes
 * the user's area and a recent location, and this controller is dismissed.
 */
#include "community/LocationSubsTableViewController.h"

#include "community/CommunityLog.h"
#include "community/LocationCityCell.h"
#include "core/model/FLClient.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace {
namespace st {
constexpr double kRowHeight = 44;
}  // namespace st
}  // namespace

void LocationSubsTableViewController::viewDidLoad() {
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
  setNavigationBarShouldUpdateWithGlobalColor(true);
  view()->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  m_tableView = new TableView(view()->bounds());
  m_tableView->setRowHeight(st::kRowHeight);
  m_tableView->registerCell(LocationCityCell::kIdentifier, [] { return new LocationCityCell; });
  m_tableView->setDataSource(this);
  view()->addSubview(m_tableView);
}

void LocationSubsTableViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // Without subs the list is empty; the names follow the order that keys() returns.
  m_citys = m_currentCity.subs ? m_currentCity.subs->keys() : QStringList();
  setTitle(m_currentCity.name);
  m_tableView->reloadData();
}

TableViewCell* LocationSubsTableViewController::cellForRow(TableView* table,
                                                           const IndexPath& indexPath) {
  TableViewCell* cell = table->dequeueReusableCell(LocationCityCell::kIdentifier);
  // value() gives an empty string for a row past the end of the list instead of failing.
  cell->textLabel()->setText(m_citys.value(indexPath.row));
  return cell;
}

void LocationSubsTableViewController::didSelectRow(TableView*, const IndexPath& indexPath) {
  const CityArea entry =
      m_currentCity.subs ? m_currentCity.subs->area(m_citys.value(indexPath.row)) : CityArea();
  if (entry.subs) {
    auto* next = dynamic_cast<LocationSubsTableViewController*>(
        Storyboard::instantiate("FLLocation", "LocationSubsTableViewController"));
    // If the storyboard returns a different class, or there is no navigation controller to push
    // onto, the new controller is deleted and the tap does nothing.
    if (!next || !navigationController()) {
      delete next;
      return;
    }
    next->setCurrentCity(entry);
    navigationController()->pushViewController(next, true);
    return;
  }
  const QString cityName = entry.name;
  const QString id = entry.id;
  qCInfo(lcCommunity).noquote() << QStringLiteral("选中City：%1，%2").arg(cityName, id);
  // The area id is set on the user before the recent location is added, and then the controller
  // closes.
  UserInfoItem::sharedUser().setUserAreaID(id);
  FLClient::currentClient().addNewLocal(cityName, id);
  dismissViewController(true);
}
