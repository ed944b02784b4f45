/*
 * Runs the area picker. On load it builds the table and header and asks the shared location
 * manager for the current place. Each time it appears, it re-sorts the city table's top level by
 * numeric id and refreshes the recent choices. A located district is offered in an alert and, once
 * confirmed, looked up in the city table. A row with sub-areas pushes the sub-area list, while any
 * other row or recent choice stores its id through selectedAreaId, which closes the picker.
 */
#include "community/FLLocaltionViewController.h"

#include "community/CommunityLog.h"
#include "community/LocaltionHeadView.h"
#include "community/LocationCityCell.h"
#include "community/LocationSubsTableViewController.h"
#include "core/model/FLClient.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace {
namespace st {
constexpr double kRowHeight = 44;
}  // namespace st

// Splits a text into runs of digits and runs of other characters.
QStringList chunks(const QString& text) {
  QStringList parts;
  QString current;
  bool digits = false;
  for (const QChar c : text) {
    // A new part starts whenever a character switches between digit and non-digit, so parts are
    // never empty. For example, "a10b2" gives "a", "10", "b", "2".
    if (!current.isEmpty() && c.isDigit() != digits) {
      parts << current;
      current.clear();
    }
    digits = c.isDigit();
    current += c;
  }
  if (!current.isEmpty()) parts << current;
  return parts;
}

// Strips leading zeros but keeps at least one digit. A shorter run is then the smaller number, and
// runs of equal length compare as text, which for digits is numeric order. For example, "007"
// against "10" becomes "7" against "10", giving -1.
int compareDigits(QString a, QString b) {
  while (a.size() > 1 && a.startsWith(QLatin1Char('0')))
    a.remove(0, 1);
  while (b.size() > 1 && b.startsWith(QLatin1Char('0')))
    b.remove(0, 1);
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}
}  // namespace

const QString FLLocaltionViewController::kLocatedText = QStringLiteral("定位到【%1】,是否切换!");
const QString FLLocaltionViewController::kFailedText = QStringLiteral("定位失败");
const QString FLLocaltionViewController::kRefusedText =
    QStringLiteral("访问当前位置被拒绝，请到设置-隐私-定位服务打开对蕨光灯的授权,或请手动定位!");
const QString FLLocaltionViewController::kNotInTableText =
    QStringLiteral("未找到【%1】，请手动选择地区");

bool FLLocaltionViewController::numericLess(const QString& a, const QString& b) {
  const QStringList x = chunks(a), y = chunks(b);
  for (int i = 0; i < x.size() && i < y.size(); ++i) {
    // A digit run against a non-digit run, or two non-digit runs, compare as plain text.
    const bool dx = x.at(i).at(0).isDigit(), dy = y.at(i).at(0).isDigit();
    const int c = dx && dy ? compareDigits(x.at(i), y.at(i)) : x.at(i).compare(y.at(i));
    if (c != 0) return c < 0;
  }
  // When all shared parts are equal, the one with fewer parts sorts first, so "1" comes before
  // "1a".
  return x.size() < y.size();
}

QStringList FLLocaltionViewController::sortedByNumericId(const CityTable& table) {
  QStringList names = table.keys();
  // The sort is stable, so names whose ids compare equal keep the order keys() gave them.
  std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
    return numericLess(table.area(a).id, table.area(b).id);
  });
  return names;
}

void FLLocaltionViewController::viewDidLoad() {
  setTitle(QStringLiteral("选择地区"));
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
  setNavigationBarShouldUpdateWithGlobalColor(true);
  view()->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  m_tableView = new TableView(view()->bounds());
  m_tableView->setRowHeight(st::kRowHeight);
  m_tableView->registerCell(LocationCityCell::kIdentifier, [] { return new LocationCityCell; });
  m_tableView->setDataSource(this);
  m_tableHeadView = new LocaltionHeadView(view()->bounds().width());
  m_tableView->setTableHeaderView(m_tableHeadView);
  view()->addSubview(m_tableView);
  // m_citys stays empty until viewWillAppear fills it.
  m_citys.clear();
  // The QPointer guard drops the answer if the picker is gone. The manager holds only the latest
  // completion, so a later request replaces this one.
  QPointer<FLLocaltionViewController> self(this);
  FLLocaltionManager::shareManager().getCurrentLocation(
      [self](const std::optional<Placemark>& place, const QString& msg) {
        if (self) self->locationAnswered(place, msg);
      });
}

void FLLocaltionViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // Re-sorted on every appearance, so coming back from the sub-area list also refreshes the rows
  // and the recent choices.
  m_citys = sortedByNumericId(FLLocaltionManager::shareManager().localAreas());
  m_tableView->reloadData();
  updateSelectedLocation();
}

void FLLocaltionViewController::updateSelectedLocation() {
  m_tableHeadView->setHistoryLocaltions(FLClient::currentClient().selectedLocations());
  QPointer<FLLocaltionViewController> self(this);
  // Tapping a recent choice goes straight to selectedAreaId.
  m_tableHeadView->setCloseBlock([self](const QString& areaId) {
    if (self) self->selectedAreaId(areaId);
  });
}

void FLLocaltionViewController::locationAnswered(const std::optional<Placemark>& place,
                                                 const QString& msg) {
  // Any failure, including a place without a district, shows the failed text and the refused
  // alert; msg only reaches the log.
  if (!place || place->subLocality.isEmpty()) {
    qCInfo(lcCommunity).noquote() << "no district located:" << msg;
    m_tableHeadView->setAutoCurrentLocation(kFailedText);
    FLAlertView::showAlertTitle(QString(), kRefusedText, {FLAlertView::kOk});
    return;
  }
  // The placemark is copied into the alert's action because the reference may not outlive this
  // call.
  const Placemark located = *place;
  QPointer<FLLocaltionViewController> self(this);
  FLAlertView::showAlertTitle(QString(), kLocatedText.arg(located.subLocality),
                              {QStringLiteral("取消"), QStringLiteral("确定")},
                              [self, located](int index) {
                                if (!self) return;
                                // Only button 1 accepts; any other answer sets the header to the
                                // failed text.
                                if (index == 1)
                                  self->useLocatedDistrict(located);
                                else
                                  self->m_tableHeadView->setAutoCurrentLocation(kFailedText);
                              });
}

void FLLocaltionViewController::useLocatedDistrict(const Placemark& place) {
  // The header shows the district before the lookup, so the district name stays there even when
  // the table lacks it.
  m_tableHeadView->setAutoCurrentLocation(place.subLocality);
  const auto id =
      FLLocaltionManager::shareManager().getAutoCityID(place.administrativeArea, place.subLocality);
  // An empty id counts as not found, the same as no id.
  if (!id || id->isEmpty()) {
    // A district the table lacks keeps the current area: the user picks one.
    qCInfo(lcCommunity).noquote() << "located district not in the city table:" << place.subLocality;
    FLAlertView::showAlertTitle(QString(), kNotInTableText.arg(place.subLocality),
                                {FLAlertView::kOk});
    return;
  }
  // The choice is recorded and the header refreshed before selectedAreaId closes the picker.
  FLClient::currentClient().addNewLocal(place.subLocality, *id);
  updateSelectedLocation();
  selectedAreaId(*id);
}

void FLLocaltionViewController::selectedAreaId(const QString& areaId) {
  qCInfo(lcCommunity).noquote() << "selected:" << areaId;
  UserInfoItem::sharedUser().setUserAreaID(areaId);
  dismissViewController(true);
}

TableViewCell* FLLocaltionViewController::cellForRow(TableView* table, const IndexPath& indexPath) {
  TableViewCell* cell = table->dequeueReusableCell(LocationCityCell::kIdentifier);
  // value() gives an empty title for a row outside m_citys.
  cell->textLabel()->setText(m_citys.value(indexPath.row));
  return cell;
}

void FLLocaltionViewController::didSelectRow(TableView*, const IndexPath& indexPath) {
  const QString name = m_citys.value(indexPath.row);
  const CityArea entry = FLLocaltionManager::shareManager().localAreas().area(name);
  // An entry with sub-areas opens the sub-area list instead of choosing. If the controller can't
  // be made or there is no navigation controller, tapping the row does nothing.
  if (entry.subs && !entry.subs->isEmpty()) {
    auto* next = dynamic_cast<LocationSubsTableViewController*>(
        Storyboard::instantiate("FLLocation", "LocationSubsTableViewController"));
    if (!next || !navigationController()) {
      delete next;
      return;
    }
    next->setCurrentCity(entry);
    navigationController()->pushViewController(next, true);
    return;
  }
  // A leaf entry is chosen directly with its own id and name.
  const QString id = entry.id;
  const QString cityName = entry.name;
  qCInfo(lcCommunity).noquote() << QStringLiteral("选中City：%1，%2").arg(cityName, id);
  selectedAreaId(id);
  FLClient::currentClient().addNewLocal(cityName, id);
}
