/*
 * Builds a paged list of month groups of point entries from replies. initWithDic takes one page's
 * counters, "totalbonus" and "monthArr". appendMonths merges a group into the previous one when
 * both have the same month and year, so a month split across two pages stays one group.
 * iconForPointsType maps a type code to an image name.
 */
#include "api/UserRmbDetailModel.h"

#include "api/WalletValues.h"

QString UserRmbDetailModelItem::iconForPointsType(const QString& code) {
  // An empty code returns an empty name without conversion.
  if (code.isEmpty()) return QStringLiteral("");
  const qint64 value = WalletValues::intValue(code);
  switch (value) {
    case 11:
      return QStringLiteral("jj_0004_hb");
    case 12:
      return QStringLiteral("jj_0001_hb2");
    case 14:
      return QStringLiteral("jj_0002_chejb");
    case 15:
      return QStringLiteral("jj_0015_bojiang");
    case 98:
    case 99:
      return QStringLiteral("jj_0005_refund");
    default:
      break;
  }
  // Codes the switch does not cover are tested against this range. For example, "1302" gives
  // jj_0003_chejp, and "13" gives the empty name.
  if (value >= 1301 && value <= 1304) return QStringLiteral("jj_0003_chejp");
  return QStringLiteral("");
}

void UserRmbDetailModelMonth::setPointArr(const QVariantList& entries) {
  // Appends rather than replaces, so repeated calls add up.
  m_pointArr.reserve(m_pointArr.size() + entries.size());
  m_pointArr.append(recordsFromArray<UserRmbDetailModelItem>(entries));
}

void UserRmbDetailModelMonth::assignField(const QString& property, const QVariant& value) {
  if (property == QLatin1String("pointArr")) return setPointArr(value.toList());
  BaseModel::assignField(property, value);
}

UserRmbDetailModel::UserRmbDetailModel() {
  clean();
}

// Leaves m_data as it is; the groups are cleared by the next initWithDic, which sees m_bReset.
void UserRmbDetailModel::clean() {
  m_totalpages = 0;
  m_currpage = -1;
  m_bReset = true;
}

void UserRmbDetailModel::initWithDic(const QVariantMap& reply) {
  if (m_bReset) {
    m_data.clear();
    m_bReset = false;
  }
  // The counters and the bonus are overwritten by each page, while the groups accumulate.
  m_totalpages = int(WalletValues::intValue(reply.value("totalpages")));
  m_currpage = int(WalletValues::intValue(reply.value("currpage")));
  const QVariantMap data = reply.value("data").toMap();
  m_totalbonus = WalletValues::text(data.value("totalbonus"));
  appendMonths(data.value("monthArr").toList());
}

void UserRmbDetailModel::appendMonths(const QVariantList& months) {
  for (const QVariant& value : months) {
    const UserRmbDetailModelMonth fresh = UserRmbDetailModelMonth::initWithDataDic(value.toMap());
    // Only the last group is compared, so merging happens only where the same month ends one page
    // and starts the next.
    if (UserRmbDetailModelMonth* last = getIsLastMonth(fresh)) {
      // The month goes on from the previous page: its entries join the group
      // and the subtotal stays the one the first page gave.
      last->pointArr().append(fresh.pointArr());
      continue;
    }
    m_data.append(fresh);
  }
}

UserRmbDetailModelMonth* UserRmbDetailModel::getIsLastMonth(const UserRmbDetailModelMonth& month) {
  if (m_data.isEmpty()) return nullptr;
  UserRmbDetailModelMonth& last = m_data.last();
  return last.month() == month.month() && last.year() == month.year() ? &last : nullptr;
}
