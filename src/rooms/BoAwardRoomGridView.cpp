/*
 * Lays participant cells in a four-column grid inside a scroll view and reuses the cells across
 * setItems calls. Frames and content size are recomputed whenever the items, the minimum height or
 * the bounds change.
 */
#include "rooms/BoAwardRoomGridView.h"

#include <algorithm>

#include "rooms/BoAwardRoomCell.h"

BoAwardRoomGridView::BoAwardRoomGridView(const QRectF& frame, double itemWidth, bool withCount)
    : ScrollView(frame), m_itemWidth(itemWidth), m_withCount(withCount) {
  setBackgroundColor(Qt::white);
  setCornerRadius(5);
  setClipsToBounds(true);
}

double BoAwardRoomGridView::sideInset() const {
  // For a 400-wide grid with 70-wide items: (100 - 70) x 0.5 = 15.
  return (bounds().width() * 0.25 - m_itemWidth) * 0.5;
}

void BoAwardRoomGridView::setItems(const QList<BoAwardRoomModelItem>& items) {
  // Extra cells are dropped from the end and missing ones added, so existing cells are refilled,
  // not rebuilt.
  while (m_cells.size() > items.size())
    m_cells.takeLast()->dispose();
  while (m_cells.size() < items.size()) {
    auto* cell = new BoAwardRoomCell(m_itemWidth);
    addSubview(cell);
    m_cells.append(cell);
  }
  for (int i = 0; i < items.size(); ++i)
    m_cells[i]->setItem(items[i], m_withCount);
  placeCells();
}

void BoAwardRoomGridView::setMinimumContentHeight(double height) {
  m_minimumContentHeight = height;
  placeCells();
}

void BoAwardRoomGridView::layoutSubviews() {
  placeCells();
}

void BoAwardRoomGridView::placeCells() {
  const double column = bounds().width() / kColumns;
  const double inset = sideInset();
  for (int i = 0; i < m_cells.size(); ++i) {
    const int row = i / kColumns;
    const int col = i % kColumns;
    // Cell 5 in that grid sits at row 1, column 1: x is 15 + 100 = 115 and y is 10 + 96 = 106.
    m_cells[i]->setFrame(QRectF(inset + col * column,
                                kSectionInset + row * BoAwardRoomCell::kHeight, m_itemWidth,
                                BoAwardRoomCell::kHeight));
  }
  // Rounds up, so 5 cells make 2 rows needing 20 + 192 = 212 points; the minimum wins when it is
  // larger.
  const int rows = int((m_cells.size() + kColumns - 1) / kColumns);
  const double needed = 2 * kSectionInset + rows * BoAwardRoomCell::kHeight;
  setContentSize(QSizeF(bounds().width(), std::max(needed, m_minimumContentHeight)));
}
