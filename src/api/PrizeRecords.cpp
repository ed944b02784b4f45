/*
 * Defines the rights sentence and the two out-of-line methods: the prize note with its suffix, and
 * the filling of a tips section.
 */
#include "api/PrizeRecords.h"

const QString PrizeDetailItem::kRightsSentence =
    QStringLiteral("(本奖品解释权归蕨光灯公司所有,本奖品皆与苹果公司无关。)");

QString PrizeDetailItem::note() const {
  if (!isSet(QStringLiteral("note"))) return name();
  return QStringLiteral("%1\n%2").arg(text(QStringLiteral("note")), kRightsSentence);
}

void QueryPrizesTipsModel::initWith(const QString& head, const QVariantList& contents) {
  m_tipHead = head;
  // Appends without clearing first, so a second initWith keeps the earlier rows.
  for (const QVariant& row : contents)
    m_tipsContent.append(QueryPrizesTipsItem::initWithDataDic(row.toMap()));
}
