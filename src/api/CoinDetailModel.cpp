/*
 * Builds the coin-history models from paged replies and maps coin entries to their icons and
 * fallback texts. CoinDetailModel is one replaceable shared instance. Each initWithDic call takes
 * a reply page, clearing the months first only when clean or setBReset has set the reset flag. It
 * then groups entries into CoinDetailItemMonth objects, merging a page's first month into the last
 * one held when they match. CoinDetailItem and CoinChargeItem adjust single fields in assignField
 * before handing the rest to BaseModel.
 */
#include "api/CoinDetailModel.h"

#include <memory>

#include "api/WalletValues.h"

QString CoinDetailItem::iconForPointsType(qint64 code) {
  // Codes 1 and 2 share one picture, as do 9, 11 and 12; 10 and any unlisted code fall to the
  // default icon.
  switch (code) {
    case 1:
    case 2:
      return QStringLiteral("wdyb_0013_n");
    case 3:
      return QStringLiteral("icon_0004_bojiang");
    case 4:
      return QStringLiteral("wdyb_0010_k");
    case 5:
      return QStringLiteral("wdyb_0011_l");
    case 6:
      return QStringLiteral("wdyb_0007_h");
    case 7:
      return QStringLiteral("wdyb_0004_e");
    case 8:
      return QStringLiteral("wdyb_0005_f");
    case 9:
    case 11:
    case 12:
      return QStringLiteral("wdyb_0003_d");
    case 13:
      return QStringLiteral("icon_0002_jifenqiang");
    case 14:
      return QStringLiteral("icon_0003_playerCharge");
    case 15:
      return QStringLiteral("wdyb_0008_i");
    case 16:
      return QStringLiteral("wdyb_0006_g");
    case 17:
      return QStringLiteral("wdyb_0009_j");
    default:
      return QStringLiteral("icon_0001_defaultAdd");
  }
}

void CoinDetailItem::assignField(const QString& property, const QVariant& value) {
  // The raw pointstype value is replaced by the picture name, so the code itself is not kept in
  // itemIcon.
  if (property == QLatin1String("itemIcon"))
    return setField(property, iconForPointsType(WalletValues::intValue(value)));
  if (!value.isValid()) {
    // The key is absent from the entry: store the replacement text.
    if (property == QLatin1String("itemTime"))
      return setField(property, QStringLiteral("00:00:00"));
    if (property == QLatin1String("itemFromtype"))
      return setField(property, QStringLiteral("未知来源/用途"));
    if (property == QLatin1String("itemPoints"))
      return setField(property, QStringLiteral("数量未知"));
  }
  BaseModel::assignField(property, value);
}

void CoinDetailItemMonth::initWithDic(const QVariantMap& dic) {
  month = WalletValues::text(dic.value("month"));
  year = WalletValues::text(dic.value("year"));
  totalPoints = WalletValues::text(dic.value("subpoints"));
  appendDetailItem(dic.value("pointArr").toList());
}

void CoinDetailItemMonth::appendDetailItem(const QVariantList& entries) {
  detailItems.append(recordsFromArray<CoinDetailItem>(entries));
}

namespace {
std::unique_ptr<CoinDetailModel>& sharedCoinDetail() {
  // Held through unique_ptr so resetShareModel can replace the object; a reference taken from
  // shareModel before a reset refers to the old object and must not be used afterwards.
  static std::unique_ptr<CoinDetailModel> model = std::make_unique<CoinDetailModel>();
  return model;
}
}  // namespace

CoinDetailModel& CoinDetailModel::shareModel() {
  return *sharedCoinDetail();
}

void CoinDetailModel::resetShareModel() {
  sharedCoinDetail() = std::make_unique<CoinDetailModel>();
}

void CoinDetailModel::clean() {
  m_totalPage = 0;
  // currentPage -1 and the reset flag make the next reply start the month list again.
  m_currentPage = -1;
  m_bReset = true;
}

void CoinDetailModel::initWithDic(const QVariantMap& reply) {
  m_isInit = true;
  if (m_bReset) {
    m_details.clear();
    m_bReset = false;
  }
  m_totalPage = int(WalletValues::intValue(reply.value("totalpages")));
  m_currentPage = int(WalletValues::intValue(reply.value("currpage")));
  const QVariantMap data = reply.value("data").toMap();
  m_totalPoints = WalletValues::text(data.value("allpoints"));
  m_nickName = WalletValues::text(data.value("nickname"));
  appendMonths(data.value("monthArr").toList());
}

void CoinDetailModel::appendMonths(const QVariantList& months) {
  for (const QVariant& value : months) {
    const QVariantMap object = value.toMap();
    const QString month = WalletValues::text(object.value("month"));
    const QString year = WalletValues::text(object.value("year"));
    // Only the last month held is compared, by exact text, so equal months that are not adjacent
    // become separate groups.
    if (CoinDetailItemMonth* last = getMonthExits(month, year)) {
      // The month goes on from the previous page: its entries join the group
      // and the subtotal stays the one the first page gave.
      last->appendDetailItem(object.value("pointArr").toList());
      continue;
    }
    CoinDetailItemMonth fresh;
    fresh.initWithDic(object);
    m_details.append(fresh);
  }
}

CoinDetailItemMonth* CoinDetailModel::getMonthExits(const QString& month, const QString& year) {
  if (m_details.isEmpty()) return nullptr;
  CoinDetailItemMonth& last = m_details.last();
  return last.month == month && last.year == year ? &last : nullptr;
}

qint64 CoinChargeItem::chargePoints() const {
  return WalletValues::intValue(field(QStringLiteral("chargePoints")));
}

qint64 CoinChargeItem::disPoints() const {
  return WalletValues::intValue(field(QStringLiteral("disPoints")));
}

void CoinChargeItem::assignField(const QString& property, const QVariant& value) {
  // An absent prize becomes the text "0" and any other absent field the integer 0.
  if (!value.isValid()) {
    if (property == QLatin1String("prize")) return setField(property, QStringLiteral("0"));
    return setField(property, 0);
  }
  BaseModel::assignField(property, value);
}
