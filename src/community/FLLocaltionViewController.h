#pragma once

#include <QPointer>
#include <QStringList>
#include <optional>

#include "community/FLLocaltionManager.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/TableView.h"

class LocaltionHeadView;

// The location choice ("FLLocation" / "FLLocationNav"): the located district,
// the three most recent choices and the city table's top level, sorted by id
// as numbers. A choice sets the user's area id, adds a recent location and
// closes the choice; the back item closes it storing nothing.
class FLLocaltionViewController : public BaseViewController, public TableViewDataSource {
  Q_OBJECT
 public:
  static const QString kLocatedText;     // "定位到【%1】,是否切换!"
  static const QString kFailedText;      // "定位失败"
  static const QString kRefusedText;     // "访问当前位置被拒绝，…或请手动定位!"
  static const QString kNotInTableText;  // "未找到【%1】，请手动选择地区"

  // The top-level names ordered by their entries' "id", digits compared as
  // numbers ("9" before "10").
  static QStringList sortedByNumericId(const CityTable& table);
  static bool numericLess(const QString& a, const QString& b);

  // Stores the area id and closes the choice.
  void selectedAreaId(const QString& areaId);
  void updateSelectedLocation();
  // The location service's answer.
  void locationAnswered(const std::optional<Placemark>& place, const QString& msg);

  QStringList citys() const { return m_citys; }
  TableView* tableView() const { return m_tableView; }
  LocaltionHeadView* tableHeadView() const { return m_tableHeadView; }

  int numberOfRows(TableView*, int) override { return int(m_citys.size()); }
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  void didSelectRow(TableView* table, const IndexPath& indexPath) override;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  void useLocatedDistrict(const Placemark& place);

  TableView* m_tableView = nullptr;
  LocaltionHeadView* m_tableHeadView = nullptr;
  QStringList m_citys;
};
