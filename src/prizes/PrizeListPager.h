#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "api/ExchangeCenterModel.h"

// The paging of the lists of prizes on offer (trade market, exchange and
// official lists). Pages count from 0; `currentPage` is the number of pages
// loaded since the last reset and so the next page to ask for.
//
// A reset asks for page 0 and replaces the rows; it makes every reply of an
// earlier reset (and a load-more of it) stale, and a stale reply is dropped.
// One load-more runs at a time: a second one while one is in flight is
// ignored. A failed reply keeps the rows and the page counters.
class PrizeListPager : public QObject {
  Q_OBJECT
 public:
  using Fetch = std::function<void(const QString& page, ExchangeCenterModel::PrizePageBlock)>;
  struct Result {
    bool reset = false;
    bool ok = false;
    QString msg;
  };
  using Handler = std::function<void(const Result&)>;

  PrizeListPager(Fetch fetch, Handler handler, QObject* parent = nullptr);

  void reload();
  // Asks for the next page; false when one is in flight already.
  bool loadMore();

  const QList<ExchangePrizeItem>& items() const { return m_items; }
  void clear() { m_items.clear(); }
  // No rows and no pages, and every reply awaited now stale.
  void reset();
  int currentPage() const { return m_currentPage; }
  int allPage() const { return m_allPage; }
  bool hasMore() const { return m_currentPage < m_allPage; }
  bool isLoadingMore() const { return m_moreInFlight; }

 private:
  Fetch m_fetch;
  Handler m_handler;
  QList<ExchangePrizeItem> m_items;
  int m_currentPage = 0;
  int m_allPage = 0;
  quint64 m_generation = 0;
  bool m_moreInFlight = false;
};
