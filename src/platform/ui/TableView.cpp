/*
 * Lays out a sectioned list on the ScrollView. The source's heights become, per section, a header,
 * a footer and rowTops: cumulative row offsets within the section. sumSectionsFrom stacks the
 * sections below the table header. layoutVisible turns the content offset plus a prefetch margin
 * into a range of row keys, recycles cells outside it, asks the source for cells inside it, and
 * does the same for section headers and footers. Cells move between m_visible and per-identifier
 * pools, with each cell's m_shown, m_pooled and m_row kept in step with those maps.
 */
#include "platform/ui/TableView.h"

#include <algorithm>

#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"

// Default frame 320 x 44; m_content fills the cell and follows its size.
TableViewCell::TableViewCell(const QString& reuseIdentifier)
    : View(QRectF(0, 0, 320, 44)), m_reuseIdentifier(reuseIdentifier) {
  setBackgroundColor(Qt::white);
  m_content = new View(bounds());
  m_content->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
  addSubview(m_content);
}

Label* TableViewCell::textLabel() {
  if (!m_text) {
    // Created on the first call, inset 15 points at each side.
    m_text = new Label(bounds().adjusted(15, 0, -15, 0));
    m_text->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    m_content->addSubview(m_text);
  }
  return m_text;
}

void TableViewCell::layoutSubviews() {
  m_content->setFrame(bounds());
}

TableView::TableView(const QRectF& frame) : ScrollView(frame) {
  setBackgroundColor(Qt::white);
  // A list: drags down and up move it (and pull it) however few its rows.
  setAlwaysBounceVertical(true);
  auto* tap = new TapGestureRecognizer([this](GestureRecognizer* r) {
    // Over a header, a footer or the table header or footer, no row is found and nothing is
    // selected.
    const auto ip = indexPathForRowAtPoint(r->locationInView(this));
    if (ip && m_source) m_source->didSelectRow(this, *ip);
  });
  // Touches still reach controls inside the cells.
  tap->cancelsTouchesInView = false;
  addGestureRecognizer(tap);
}

// Every cell, pooled or shown, and every section view is a subview: the
// widget tree frees them with the table.
TableView::~TableView() = default;

void TableView::registerCell(const QString& identifier, std::function<TableViewCell*()> factory) {
  m_factories.insert(identifier, std::move(factory));
}

TableViewCell* TableView::dequeueReusableCell(const QString& identifier) {
  // An empty identifier skips the pool and goes straight to a factory.
  if (!identifier.isEmpty()) {
    auto& pool = m_pool[identifier];
    while (!pool.isEmpty()) {
      TableViewCell* cell = pool.takeLast();
      // Skips pool entries whose cell has been freed.
      if (!cell) continue;
      cell->m_pooled = false;
      cell->prepareForReuse();
      return cell;
    }
  }
  const auto factory = m_factories.value(identifier);
  // No factory registered for the identifier gives nullptr.
  TableViewCell* cell = factory ? factory() : nullptr;
  if (cell) {
    // Owned from the start, even if the source never returns it.
    cell->setHidden(true);
    adopt(cell);
  }
  return cell;
}

void TableView::setRowHeight(double height) {
  m_rowHeight = height;
  // Before any geometry exists there is nothing to recompute.
  if (m_sections.empty()) return;
  computeGeometry();
  layoutContent();
}

double TableView::rowHeightFor(const IndexPath& ip) {
  const double h = m_source ? m_source->heightForRow(this, ip) : -1;
  // A negative height from the source means the default; 0 is kept as a zero-height row.
  return h < 0 ? m_rowHeight : h;
}

void TableView::computeGeometry() {
  m_sections.clear();
  if (!m_source) return;
  const int count = std::max(0, m_source->numberOfSections(this));
  m_sections.resize(size_t(count));
  for (int s = 0; s < count; ++s) {
    Section& sec = m_sections[size_t(s)];
    sec.header = std::max(0.0, m_source->heightForHeaderInSection(this, s));
    const int rows = std::max(0, m_source->numberOfRows(this, s));
    // One more entry than rows: rowTops[r] is the top of row r and back() is the rows' total, e.g.
    // heights 44 and 60 give {0, 44, 104}.
    sec.rowTops.resize(size_t(rows) + 1);
    sec.rowTops[0] = 0;
    for (int r = 0; r < rows; ++r)
      sec.rowTops[size_t(r) + 1] = sec.rowTops[size_t(r)] + rowHeightFor(IndexPath{s, r});
    sec.footer = std::max(0.0, m_source->heightForFooterInSection(this, s));
  }
  sumSectionsFrom(0);
}

void TableView::sumSectionsFrom(int section) {
  // Starts from the bottom of the previous section, so only sections from `section` on move.
  double y = section > 0 ? m_sections[size_t(section) - 1].bottom() : 0;
  for (size_t s = size_t(std::max(section, 0)); s < m_sections.size(); ++s) {
    m_sections[s].top = y;
    y = m_sections[s].bottom();
  }
}

double TableView::sectionsTop() const {
  // Sections start below the table header.
  return m_header ? m_header->bounds().height() : 0;
}

void TableView::reloadData() {
  for (auto& [k, cell] : m_visible) {
    // Every shown cell goes back to the pool before the geometry changes.
    if (cell) recycle(cell);
  }
  m_visible.clear();
  // The old section views are set aside, not disposed, so the layout below may be handed the same
  // views again.
  auto oldHeaders = std::move(m_sectionHeaders);
  auto oldFooters = std::move(m_sectionFooters);
  m_sectionHeaders.clear();
  m_sectionFooters.clear();
  computeGeometry();
  layoutContent();
  // Section views the source did not hand back go.
  auto inUse = [this](View* v) {
    for (const auto* shown : {&m_sectionHeaders, &m_sectionFooters})
      for (const auto& [s, view] : *shown)
        if (view == v) return true;
    return false;
  };
  for (const auto* old : {&oldHeaders, &oldFooters})
    for (const auto& [s, view] : *old)
      if (view && !inUse(view)) view->dispose();
}

// Re-reads only the height of each listed row and shifts the rows after it; row and section counts
// are not re-read, and paths outside the current geometry are ignored.
void TableView::reloadRows(const QList<IndexPath>& list) {
  if (!m_source) return;
  int firstChanged = -1;
  for (const IndexPath& ip : list) {
    if (ip.section < 0 || ip.section >= numberOfSections()) continue;
    Section& sec = m_sections[size_t(ip.section)];
    if (ip.row < 0 || ip.row >= sec.rows()) continue;
    const double h = rowHeightFor(ip);
    // Example: a row going from 44 to 60 moves every later top in its section down by 16.
    const double delta = h - (sec.rowTops[size_t(ip.row) + 1] - sec.rowTops[size_t(ip.row)]);
    if (delta != 0) {
      for (size_t r = size_t(ip.row) + 1; r < sec.rowTops.size(); ++r)
        sec.rowTops[r] += delta;
      if (firstChanged < 0 || ip.section < firstChanged) firstChanged = ip.section;
    }
    const auto it = m_visible.find(key(ip.section, ip.row));
    if (it != m_visible.end()) {
      if (it->second) recycle(it->second);
      m_visible.erase(it);
    }
  }
  // Sections are re-stacked once, from the first one that changed.
  if (firstChanged >= 0) sumSectionsFrom(firstChanged);
  layoutContent();
}

int TableView::numberOfRows(int section) const {
  return section >= 0 && section < numberOfSections() ? m_sections[size_t(section)].rows() : 0;
}

TableViewCell* TableView::cellForRow(const IndexPath& ip) const {
  if (ip.section < 0 || ip.row < 0) return nullptr;
  const auto it = m_visible.find(key(ip.section, ip.row));
  return it == m_visible.end() ? nullptr : it->second.data();
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
  if (!cell || !cell->m_shown) return std::nullopt;
  const auto it = m_visible.find(cell->m_row);
  // The map must still point at this cell, since makeCell may have moved it to another row.
  if (it == m_visible.end() || it->second != cell) return std::nullopt;
  return pathOf(cell->m_row);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPointF& point) const {
  const double y = point.y() - sectionsTop();
  // The first section whose bottom lies below y.
  const auto sec = std::upper_bound(m_sections.begin(), m_sections.end(), y,
                                    [](double v, const Section& s) { return v < s.bottom(); });
  if (sec == m_sections.end()) return std::nullopt;
  const double inRows = y - sec->rowsTop();
  // y in the section header or footer, above the first section, or past the last gives no row.
  if (inRows < 0 || inRows >= sec->rowTops.back()) return std::nullopt;
  const auto row = std::upper_bound(sec->rowTops.begin(), sec->rowTops.end(), inRows);
  // Example: rowTops {0, 44, 104} and inRows 50: upper_bound lands on index 2, so row 1.
  return IndexPath{int(sec - m_sections.begin()), int(row - sec->rowTops.begin()) - 1};
}

QList<TableViewCell*> TableView::visibleCells() const {
  QList<TableViewCell*> out;
  for (const auto& [k, cell] : m_visible) {
    if (cell) out << cell;
  }
  return out;
}

QRectF TableView::rectForRow(const IndexPath& ip) const {
  if (ip.section < 0 || ip.section >= numberOfSections()) return QRectF();
  const Section& sec = m_sections[size_t(ip.section)];
  if (ip.row < 0 || ip.row >= sec.rows()) return QRectF();
  // In content coordinates, below the table header.
  const double top = sectionsTop() + sec.rowsTop() + sec.rowTops[size_t(ip.row)];
  return QRectF(0, top, bounds().width(),
                sec.rowTops[size_t(ip.row) + 1] - sec.rowTops[size_t(ip.row)]);
}

QRectF TableView::rectForHeaderInSection(int section) const {
  if (section < 0 || section >= numberOfSections()) return QRectF();
  const Section& sec = m_sections[size_t(section)];
  return QRectF(0, sectionsTop() + sec.top, bounds().width(), sec.header);
}

QRectF TableView::rectForFooterInSection(int section) const {
  if (section < 0 || section >= numberOfSections()) return QRectF();
  const Section& sec = m_sections[size_t(section)];
  return QRectF(0, sectionsTop() + sec.bottom() - sec.footer, bounds().width(), sec.footer);
}

View* TableView::headerViewForSection(int section) const {
  const auto it = m_sectionHeaders.find(section);
  return it == m_sectionHeaders.end() ? nullptr : it->second.data();
}

View* TableView::footerViewForSection(int section) const {
  const auto it = m_sectionFooters.find(section);
  return it == m_sectionFooters.end() ? nullptr : it->second.data();
}

void TableView::scrollToRow(const IndexPath& ip, ScrollPosition position, bool animated) {
  const QRectF row = rectForRow(ip);
  if (row.isNull()) return;
  const EdgeInsets inset = contentInset();
  // Height that is visible between the insets.
  const double visible = bounds().height() - inset.top - inset.bottom;
  double y = row.top() - inset.top;
  if (position == Middle) y = row.center().y() - inset.top - visible / 2;
  // Example: Bottom puts the row's bottom edge at the lower inset.
  if (position == Bottom) y = row.bottom() - inset.top - visible;
  // Kept inside the resting range, so rows near the ends are not aligned exactly.
  y = std::clamp(y, minimumOffset().y(), maximumOffset().y());
  setContentOffset(QPointF(contentOffset().x(), y), animated);
}

void TableView::setTableHeaderView(View* view) {
  // Re-setting the same view keeps it; a different one replaces and disposes the old.
  if (m_header && m_header != view) m_header->dispose();
  m_header = view;
  if (view) adopt(view);
  layoutContent();
}

void TableView::setTableFooterView(View* view) {
  if (m_footer && m_footer != view) m_footer->dispose();
  m_footer = view;
  if (view) adopt(view);
  layoutContent();
}

void TableView::layoutSubviews() {
  layoutContent();
}

void TableView::contentOffsetDidChange() {
  layoutVisible();
}

void TableView::adopt(View* view) {
  // Skips views already attached to the table.
  if (view->superview() != this) addSubview(view);
}

void TableView::recycle(TableViewCell* cell) {
  cell->m_shown = false;
  cell->setHidden(true);
  // m_pooled stops a cell from entering its pool twice.
  if (cell->m_pooled) return;
  cell->m_pooled = true;
  // Cells without an identifier wait, hidden, for their source to return them.
  m_pool[cell->reuseIdentifier()] << cell;
}

TableViewCell* TableView::makeCell(const IndexPath& ip) {
  TableViewCell* cell = m_source->cellForRow(this, ip);
  // A source that returns nullptr gets a plain cell.
  if (!cell) cell = new TableViewCell;
  if (cell->m_pooled) {
    m_pool[cell->reuseIdentifier()].removeAll(cell);
    cell->m_pooled = false;
  }
  // A source that keeps its own cells may hand one out for a second row.
  if (cell->m_shown) {
    const auto it = m_visible.find(cell->m_row);
    if (it != m_visible.end() && it->second == cell) m_visible.erase(it);
  }
  adopt(cell);
  return cell;
}

void TableView::layoutContent() {
  const double w = bounds().width();
  // Content height: table header, then sections, then table footer.
  const double sectionsEnd = sectionsTop() + (m_sections.empty() ? 0 : m_sections.back().bottom());
  if (m_header) {
    const QRectF f(0, 0, w, m_header->bounds().height());
    if (m_header->frame() != f) m_header->setFrame(f);
  }
  double height = sectionsEnd;
  if (m_footer) {
    const QRectF f(0, sectionsEnd, w, m_footer->bounds().height());
    if (m_footer->frame() != f) m_footer->setFrame(f);
    height += f.height();
  }
  setContentSize(QSizeF(w, height));
  if (m_more) m_more->place();
  layoutVisible();
}

void TableView::layoutVisible() {
  // A layout started during this one, from a source callback or a frame change, only asks for
  // another pass of the loop below.
  if (m_inLayout) {
    m_layoutAgain = true;
    return;
  }
  m_inLayout = true;
  do {
    m_layoutAgain = false;
    const double w = bounds().width();
    const double base = sectionsTop();
    // The rows in sight, in section coordinates: from (s0, r0) to (s1, r1).
    const double top = contentOffset().y() - kPrefetchMargin - base;
    const double bottom = contentOffset().y() + bounds().height() + kPrefetchMargin - base;
    // first greater than last marks an empty range.
    quint64 first = 1, last = 0;  // empty
    if (m_source) {
      auto sec = std::upper_bound(m_sections.begin(), m_sections.end(), top,
                                  [](double v, const Section& s) { return v < s.bottom(); });
      for (; sec != m_sections.end() && sec->top < bottom; ++sec) {
        const int s = int(sec - m_sections.begin());
        const double rowsTop = sec->rowsTop();
        auto it = std::upper_bound(sec->rowTops.begin(), sec->rowTops.end(), top - rowsTop);
        // The row that contains top, or row 0 when top lies above the rows.
        int r = std::max(0, int(it - sec->rowTops.begin()) - 1);
        for (; r < sec->rows() && rowsTop + sec->rowTops[size_t(r)] < bottom; ++r) {
          const quint64 k = key(s, r);
          if (first > last) first = k;
          last = k;
        }
      }
    }
    // Cells that left the sight go to the pool.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
      // A cell stays only if its key lies in the new range.
      if (it->second && first <= last && it->first >= first && it->first <= last) {
        ++it;
        continue;
      }
      if (it->second) recycle(it->second);
      it = m_visible.erase(it);
    }
    bool adopted = false;
    if (first <= last) {
      for (quint64 k = first;;) {
        const IndexPath ip = pathOf(k);
        const Section& sec = m_sections[size_t(ip.section)];
        const QRectF f(0, base + sec.rowsTop() + sec.rowTops[size_t(ip.row)], w,
                       sec.rowTops[size_t(ip.row) + 1] - sec.rowTops[size_t(ip.row)]);
        auto it = m_visible.find(k);
        TableViewCell* cell = it != m_visible.end() ? it->second.data() : nullptr;
        if (!cell) {
          const int before = int(children().size());
          cell = makeCell(ip);
          // A changed child count means a cell was newly attached above the pull view.
          adopted = adopted || int(children().size()) != before;
          m_visible[k] = cell;
          cell->m_shown = true;
          cell->m_row = k;
          // Placed without animation so a new cell does not slide in from an old frame inside an
          // animation block.
          View::performWithoutAnimation([&] { cell->setFrame(f); });
          cell->setHidden(false);
        } else if (cell->frame() != f) {
          cell->setFrame(f);
        }
        if (k == last) break;
        // Next key: the following row, or the first row of the next section.
        k = ip.row + 1 < sec.rows() ? key(ip.section, ip.row + 1) : key(ip.section + 1, 0);
        // Skip sections without rows.
        while (pathOf(k).section < numberOfSections() &&
               m_sections[size_t(pathOf(k).section)].rows() == 0)
          k = key(pathOf(k).section + 1, 0);
      }
    }
    placeSupplementary(m_sectionHeaders, true, top, bottom);
    placeSupplementary(m_sectionFooters, false, top, bottom);
    // Keeps the pull-to-refresh view above newly added cells.
    if (adopted && m_pull) bringSubviewToFront(m_pull);
  } while (m_layoutAgain);
  m_inLayout = false;
}

// Drops views whose section has left sight or has zero height, disposing them, and asks the source
// for views in sections now in sight; top and bottom are in section coordinates.
void TableView::placeSupplementary(std::map<int, QPointer<View>>& shown, bool header, double top,
                                   double bottom) {
  auto inSight = [&](int s) {
    if (!m_source || s >= numberOfSections()) return false;
    const Section& sec = m_sections[size_t(s)];
    const double y = header ? sec.top : sec.bottom() - sec.footer;
    const double h = header ? sec.header : sec.footer;
    return h > 0 && y < bottom && y + h > top;
  };
  for (auto it = shown.begin(); it != shown.end();) {
    if (it->second && inSight(it->first)) {
      ++it;
      continue;
    }
    if (it->second) it->second->dispose();
    it = shown.erase(it);
  }
  if (!m_source) return;
  auto sec = std::upper_bound(m_sections.begin(), m_sections.end(), top,
                              [](double v, const Section& s) { return v < s.bottom(); });
  for (; sec != m_sections.end() && sec->top < bottom; ++sec) {
    const int s = int(sec - m_sections.begin());
    if (!inSight(s)) continue;
    const QRectF f = header ? rectForHeaderInSection(s) : rectForFooterInSection(s);
    // count() first, so a missing section adds no empty entry.
    View* view = shown.count(s) ? shown[s].data() : nullptr;
    if (!view) {
      view = header ? m_source->viewForHeaderInSection(this, s)
                    : m_source->viewForFooterInSection(this, s);
      // The source may give no view for a section, and then none is shown.
      if (!view) continue;
      adopt(view);
      view->setHidden(false);
      shown[s] = view;
      View::performWithoutAnimation([&] { view->setFrame(f); });
    } else if (view->frame() != f) {
      view->setFrame(f);
    }
  }
}

void TableView::addPullToRefresh(std::function<void()> action) {
  // Only the first call adds the control; later calls are ignored.
  if (m_pull) return;
  m_pull = new RefreshControlView(this, false, std::move(action));
}

void TableView::addInfiniteScrolling(std::function<void()> action) {
  if (m_more) return;
  m_more = new RefreshControlView(this, true, std::move(action));
  // Lays out again so the new control is placed at once.
  layoutContent();
}
