#include "platform/ui/TableView.h"

#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"

TableViewCell::TableViewCell(const QString& reuseIdentifier)
    : View(QRectF(0, 0, 320, 44)), m_reuseIdentifier(reuseIdentifier) {
  setBackgroundColor(Qt::white);
  m_content = new View(bounds());
  m_content->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
  addSubview(m_content);
}

Label* TableViewCell::textLabel() {
  if (!m_text) {
    m_text = new Label(bounds().adjusted(15, 0, -15, 0));
    m_text->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    m_content->addSubview(m_text);
  }
  return m_text;
}

void TableViewCell::layoutSubviews() {
  m_content->setFrame(bounds());
}

RefreshControlView::RefreshControlView(ScrollView* scrollView, bool atBottom,
                                       std::function<void()> action)
    : View(QRectF(0, 0, scrollView->bounds().width(), kHeight)),
      m_scroll(scrollView),
      m_atBottom(atBottom),
      m_action(std::move(action)) {
  setAutoresizingMask(FlexibleWidth);
  m_label = new Label(bounds());
  m_label->setTextAlignment(Qt::AlignHCenter);
  m_label->setFont(Fonts::system(13));
  m_label->setTextColor(QColor(0x99, 0x99, 0x99));
  m_label->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
  addSubview(m_label);
  scrollView->addSubview(this);
  scrollView->observeContentOffset(this, [this](QPointF, QPointF) { offsetChanged(); });
  place();
  setState(Stopped);
}

void RefreshControlView::place() {
  if (!m_scroll) return;
  const double y = m_atBottom ? std::max(m_scroll->contentSize().height(), 0.0) : -kHeight;
  setFrame(QRectF(0, y, m_scroll->bounds().width(), kHeight));
}

void RefreshControlView::setCustomView(View* view, int state) {
  if (auto old = m_custom.value(state); old && old != view) old->dispose();
  m_custom.insert(state, view);
  if (view) {
    addSubview(view);
    view->setCenter(
        QPointF(bounds().width() / 2, view->center().y() > 0 ? view->center().y() : kHeight / 2));
  }
  setState(m_state);
}

void RefreshControlView::setState(int state) {
  const int previous = m_state;
  m_state = state;
  bool custom = false;
  for (auto it = m_custom.begin(); it != m_custom.end(); ++it) {
    if (!it.value()) continue;
    it.value()->setHidden(it.key() != state);
    if (it.key() == state) custom = true;
  }
  m_label->setHidden(custom);
  static const char* pullTexts[] = {"下拉刷新", "释放更新", "加载中..."};
  static const char* moreTexts[] = {"", "", "加载中..."};
  m_label->setText(QString::fromUtf8((m_atBottom ? moreTexts : pullTexts)[state]));
  if (!m_scroll) return;
  EdgeInsets inset = m_scroll->contentInset();
  if (state == Loading && previous != Loading) {
    if (m_atBottom) {
      inset.bottom += kHeight;
    } else {
      inset.top += kHeight;
    }
    m_scroll->setContentInset(inset);
    if (m_action) m_action();
  } else if (state != Loading && previous == Loading) {
    if (m_atBottom) {
      inset.bottom = std::max(0.0, inset.bottom - kHeight);
    } else {
      inset.top = std::max(0.0, inset.top - kHeight);
    }
    m_scroll->setContentInset(inset);
  }
}

void RefreshControlView::offsetChanged() {
  if (!m_scroll || !m_shown) return;
  place();
  const double y = m_scroll->contentOffset().y();
  const bool dragging = m_scroll->isDragging();
  if (m_state == Loading) return;
  if (!m_atBottom) {
    const double threshold = -m_scroll->contentInset().top - kHeight;
    if (dragging && m_state == Stopped && y < threshold) {
      setState(Triggered);
    } else if (dragging && m_state == Triggered && y >= threshold) {
      setState(Stopped);
    } else if (!dragging && m_state == Triggered) {
      setState(Loading);
    }
    return;
  }
  const double threshold = m_scroll->maximumOffset().y();
  if (dragging && m_state == Stopped && y > threshold && m_scroll->contentSize().height() > 0) {
    setState(Triggered);
  } else if (!dragging && m_state == Triggered) {
    setState(Loading);
  } else if (dragging && m_state == Triggered && y <= threshold) {
    setState(Stopped);
  }
}

void RefreshControlView::startAnimating() {
  if (m_state != Loading) {
    const auto action = std::move(m_action);
    m_action = nullptr;
    setState(Loading);
    m_action = action;
  }
}

void RefreshControlView::stopAnimating() {
  setState(Stopped);
}

void RefreshControlView::trigger() {
  setState(Triggered);
  setState(Loading);
}

void RefreshControlView::setShown(bool shown) {
  m_shown = shown;
  setHidden(!shown);
  if (!shown && m_state == Loading) setState(Stopped);
}

TableView::TableView(const QRectF& frame) : ScrollView(frame) {
  setBackgroundColor(Qt::white);
  auto* tap = new TapGestureRecognizer([this](GestureRecognizer* r) {
    const QPointF p = r->locationInView(this);
    for (int s = 0; s < m_rows.size(); ++s) {
      for (int i = 0; i < m_rows[s].size(); ++i) {
        if (m_rows[s][i]->frame().contains(p) && m_source) {
          m_source->didSelectRow(this, IndexPath{s, i});
          return;
        }
      }
    }
  });
  tap->cancelsTouchesInView = false;
  addGestureRecognizer(tap);
}

void TableView::registerCell(const QString& identifier, std::function<TableViewCell*()> factory) {
  m_factories.insert(identifier, std::move(factory));
}

TableViewCell* TableView::dequeueReusableCell(const QString& identifier) {
  auto& pool = m_pool[identifier];
  if (!pool.isEmpty()) {
    TableViewCell* cell = pool.takeLast();
    cell->prepareForReuse();
    return cell;
  }
  const auto factory = m_factories.value(identifier);
  return factory ? factory() : nullptr;
}

void TableView::reloadData() {
  for (auto& section : m_rows) {
    for (TableViewCell* cell : section) {
      cell->removeFromSuperview();
      m_pool[cell->reuseIdentifier()] << cell;
    }
  }
  m_rows.clear();
  if (!m_source) return layoutRows();
  const int sections = m_source->numberOfSections(this);
  for (int s = 0; s < sections; ++s) {
    QList<TableViewCell*> rows;
    const int count = m_source->numberOfRows(this, s);
    for (int r = 0; r < count; ++r) {
      TableViewCell* cell = m_source->cellForRow(this, IndexPath{s, r});
      if (!cell) cell = new TableViewCell;
      m_pool[cell->reuseIdentifier()].removeAll(cell);
      rows << cell;
    }
    m_rows << rows;
  }
  layoutRows();
}

void TableView::reloadRows(const QList<IndexPath>& list) {
  if (!m_source) return;
  for (const IndexPath& ip : list) {
    if (ip.section >= m_rows.size() || ip.row >= m_rows[ip.section].size()) continue;
    TableViewCell* old = m_rows[ip.section][ip.row];
    old->removeFromSuperview();
    m_pool[old->reuseIdentifier()] << old;
    TableViewCell* cell = m_source->cellForRow(this, ip);
    if (!cell) cell = new TableViewCell;
    m_pool[cell->reuseIdentifier()].removeAll(cell);
    m_rows[ip.section][ip.row] = cell;
  }
  layoutRows();
}

int TableView::numberOfRows(int section) const {
  return section < m_rows.size() ? int(m_rows[section].size()) : 0;
}

TableViewCell* TableView::cellForRow(const IndexPath& ip) const {
  if (ip.section < 0 || ip.section >= m_rows.size()) return nullptr;
  if (ip.row < 0 || ip.row >= m_rows[ip.section].size()) return nullptr;
  return m_rows[ip.section][ip.row];
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
  for (int s = 0; s < m_rows.size(); ++s) {
    const int r = int(m_rows[s].indexOf(const_cast<TableViewCell*>(cell)));
    if (r >= 0) return IndexPath{s, r};
  }
  return std::nullopt;
}

QList<TableViewCell*> TableView::visibleCells() const {
  QList<TableViewCell*> out;
  for (const auto& s : m_rows)
    out << s;
  return out;
}

void TableView::setTableHeaderView(View* view) {
  if (m_header && m_header != view) m_header->dispose();
  m_header = view;
  if (view) addSubview(view);
  layoutRows();
}

void TableView::setTableFooterView(View* view) {
  if (m_footer && m_footer != view) m_footer->dispose();
  m_footer = view;
  if (view) addSubview(view);
  layoutRows();
}

void TableView::layoutSubviews() {
  layoutRows();
}

void TableView::layoutRows() {
  const double w = bounds().width();
  double y = 0;
  if (m_header) {
    m_header->setFrame(QRectF(0, 0, w, m_header->bounds().height()));
    y += m_header->bounds().height();
  }
  for (int s = 0; s < m_rows.size(); ++s) {
    for (int r = 0; r < m_rows[s].size(); ++r) {
      TableViewCell* cell = m_rows[s][r];
      double h = m_source ? m_source->heightForRow(this, IndexPath{s, r}) : -1;
      if (h < 0) h = m_rowHeight;
      cell->setFrame(QRectF(0, y, w, h));
      if (cell->superview() != this) addSubview(cell);
      y += h;
    }
  }
  if (m_footer) {
    m_footer->setFrame(QRectF(0, y, w, m_footer->bounds().height()));
    y += m_footer->bounds().height();
  }
  setContentSize(QSizeF(w, y));
  if (m_pull) bringSubviewToFront(m_pull);
  if (m_more) m_more->setFrame(QRectF(0, y, w, RefreshControlView::kHeight));
}

void TableView::addPullToRefresh(std::function<void()> action) {
  if (m_pull) return;
  m_pull = new RefreshControlView(this, false, std::move(action));
}

void TableView::addInfiniteScrolling(std::function<void()> action) {
  if (m_more) return;
  m_more = new RefreshControlView(this, true, std::move(action));
  layoutRows();
}
