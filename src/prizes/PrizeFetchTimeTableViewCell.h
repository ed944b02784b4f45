#pragma once

#include <QDateTime>
#include <functional>

#include "api/PrizeRecords.h"
#include "prizes/PrizeBaseTableViewCell.h"

// The description and validity row: the note, the start and end times and
// the days left ("还剩:\n%@天过期"), or, once `endtime` has passed, the whole
// days since it ("已过期:\n%@天").
class PrizeFetchTimeTableViewCell : public PrizeBaseTableViewCell {
  Q_OBJECT
 public:
  PrizeFetchTimeTableViewCell();
  void updateData(const PrizeDetailItem& item);
  static QString synopsis(const PrizeDetailItem& item);
  static double cellHightByData(const PrizeDetailItem& item);
  // The time-left text for the record at `now`.
  static QString timeLeftText(const PrizeDetailItem& item, const QDateTime& now);
  // Whole days from `lastDate` to `theDate` ("yyyy-MM-dd HH:mm:ss", a "."
  // fraction dropped), as text; empty when either does not parse.
  static QString intervalFromLastDate(const QString& lastDate, const QString& theDate);
  static QDateTime parseDate(const QString& text);

  // The clock the cell reads (tests fix it); empty restores the system's.
  static void setClock(std::function<QDateTime()> clock);

  Label* prizeSynopsisLabel() const { return m_synopsis; }
  Label* timeBeginLabel() const { return m_begin; }
  Label* timeEndLabel() const { return m_end; }
  Label* timeLeftLabel() const { return m_left; }

 protected:
  void layoutSubviews() override;

 private:
  View* m_card;
  View* m_timeLeftBackground;
  Label* m_synopsis;
  Label* m_begin;
  Label* m_end;
  Label* m_left;
};
