/*
 * Pages a prize list through the injected fetch. reload and reset bump a generation counter, and
 * each reply checks it against the value it captured, so replies of older rounds are dropped. The
 * handler hears each reply that survives.
 */
#include "prizes/PrizeListPager.h"

#include <QPointer>

PrizeListPager::PrizeListPager(Fetch fetch, Handler handler, QObject* parent)
    : QObject(parent), m_fetch(std::move(fetch)), m_handler(std::move(handler)) {}

void PrizeListPager::reload() {
  const quint64 generation = ++m_generation;
  m_moreInFlight = false;
  m_currentPage = 0;
  // Page 0 is asked for; on success the rows are replaced and currentPage becomes 1, the next page
  // to ask for.
  m_fetch(QStringLiteral("0"), [self = QPointer(this), generation](const ExchangePrizePage& page,
                                                                   const QString& msg, bool ok) {
    if (!self || generation != self->m_generation) return;
    if (ok) {
      // A missing page total counts as 0, which makes hasMore false.
      self->m_allPage = page.totalpages.value_or(0);
      self->m_items = page.prizes;
      self->m_currentPage = 1;
    }
    // Failures reach the handler too, with ok false and the rows untouched.
    if (self->m_handler) self->m_handler(Result{true, ok, msg});
  });
}

void PrizeListPager::reset() {
  ++m_generation;
  m_moreInFlight = false;
  m_items.clear();
  m_currentPage = 0;
  m_allPage = 0;
}

bool PrizeListPager::loadMore() {
  // reload and reset clear this flag, so after either a new load-more can start while the old
  // reply is still coming; that reply then fails the generation check.
  if (m_moreInFlight) return false;
  m_moreInFlight = true;
  // The generation is captured, not bumped, so a load-more leaves the reload before it valid.
  const quint64 generation = m_generation;
  m_fetch(QString::number(m_currentPage),
          [self = QPointer(this), generation](const ExchangePrizePage& page, const QString& msg,
                                              bool ok) {
            if (!self || generation != self->m_generation) return;
            self->m_moreInFlight = false;
            if (ok) {
              self->m_items.append(page.prizes);
              ++self->m_currentPage;
            }
            if (self->m_handler) self->m_handler(Result{false, ok, msg});
          });
  return true;
}
