#pragma once

#include <QList>

#include "api/BoAwardRecords.h"
#include "platform/ui/ScrollView.h"

class BoAwardRoomCell;

// The participants of a room in four columns: each cell centred in a quarter
// of the grid's width (the section insets are (width x 0.25 - item width) x
// 0.5), 10 points above the first row and below the last. The content is at
// least `minimumContentHeight` high, so the list always scrolls and the room's
// header can collapse however few people joined.
class BoAwardRoomGridView : public ScrollView {
  Q_OBJECT
 public:
  static constexpr int kColumns = 4;
  static constexpr double kSectionInset = 10;

  BoAwardRoomGridView(const QRectF& frame, double itemWidth, bool withCount);

  void setItems(const QList<BoAwardRoomModelItem>& items);
  void setMinimumContentHeight(double height);
  // The left and right section inset for the grid's width.
  double sideInset() const;
  QList<BoAwardRoomCell*> cells() const { return m_cells; }

 protected:
  void layoutSubviews() override;

 private:
  void placeCells();
  double m_itemWidth;
  bool m_withCount;
  double m_minimumContentHeight = 0;
  QList<BoAwardRoomCell*> m_cells;
};
