#pragma once

#include "platform/ui/TableView.h"

class Label;

// A row of the location lists: the place's name and a disclosure mark.
class LocationCityCell : public TableViewCell {
  Q_OBJECT
 public:
  static const QString kIdentifier;  // "kCityCellReuseIdentify"
  LocationCityCell();

 protected:
  void layoutSubviews() override;

 private:
  Label* m_disclosure;
};
