/*
 * Builds and sizes the exchange-way row. A card holds a grey-backed line listing the prize's ways
 * of exchange and, below it, the exchange address. The row height adds the measured extras of both
 * texts to a fixed 120. layoutSubviews sizes the way line from the label's current text, so
 * updateData has to run before layout for the frames to match the data.
 */
#include "prizes/PrizeFetchTypeTableViewCell.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {
namespace st {
constexpr double kBase = 120;
constexpr double kTypeBox = 30;
constexpr double kAddressBox = 49;
constexpr double kTextSide = 26;
}  // namespace st

// Only the trimmed codes 1 to 4 have names here. Any other code gives an empty name, and so does a
// non-numeric one, since toInt yields 0.
QString wayName(const QString& code) {
  const int n = code.trimmed().toInt();
  switch (n) {
    case 1:
      return QStringLiteral("邮递");
    case 2:
      return QStringLiteral("到店领取");
    case 3:
      return QStringLiteral("在线兑换");
    case 4:
      return QStringLiteral("人工充值");
    default:
      return QString();
  }
}
}  // namespace

PrizeFetchTypeTableViewCell::PrizeFetchTypeTableViewCell()
    : PrizeBaseTableViewCell(QStringLiteral("PrizeFetchTypeTableViewCell")) {
  m_card = addCard(4);
  m_typeBack = new View;
  m_typeBack->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  m_card->addSubview(m_typeBack);
  m_type = addLabel(m_card, QRectF(), 14);
  m_address = addLabel(m_card, QRectF(), 12);
  m_address->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
}

QString PrizeFetchTypeTableViewCell::fetchType(const PrizeDetailItem& item) {
  QString text = QStringLiteral("兑换方式:");
  const QString types = item.exchangetype();
  // An empty exchangetype gives the heading alone. Otherwise each comma-separated code adds a
  // space and its name. "1,2" gives "兑换方式: 邮递 到店领取", while "1,9" leaves a trailing space for the
  // unnamed 9.
  if (types.isEmpty()) return text;
  for (const QString& code : types.split(','))
    text += QStringLiteral(" %1").arg(wayName(code));
  return text;
}

QString PrizeFetchTypeTableViewCell::fetchAddress(const PrizeDetailItem& item) {
  return QStringLiteral("兑换地址:") + item.adress();
}

double PrizeFetchTypeTableViewCell::cellHightByData(const PrizeDetailItem& item) {
  const double w = Screen::width() - st::kTextSide;
  // The way box and the address box are measured at the same width, screen width minus 26, but
  // with their own box heights and fonts (30 at 14, 49 at 12).
  return hightChangedByText(fetchType(item), QSizeF(w, st::kTypeBox), 14) + st::kBase +
         hightChangedByText(fetchAddress(item), QSizeF(w, st::kAddressBox), 12);
}

void PrizeFetchTypeTableViewCell::updateData(const PrizeDetailItem& item) {
  m_type->setText(fetchType(item));
  m_address->setText(fetchAddress(item));
}

void PrizeFetchTypeTableViewCell::layoutSubviews() {
  PrizeBaseTableViewCell::layoutSubviews();
  const QRectF b = bounds();
  m_card->setFrame(QRectF(10, 5, b.width() - 20, b.height() - 10));
  const double w = b.width() - st::kTextSide;
  // The way line is 30 plus the measured extra. The address starts 26 below it and takes the rest
  // of the bounds, less 40.
  const double typeHeight =
      st::kTypeBox + hightChangedByText(m_type->text(), QSizeF(w, st::kTypeBox), 14);
  m_typeBack->setFrame(QRectF(0, 0, b.width() - 20, typeHeight + 16));
  m_type->setFrame(QRectF(3, 8, w, typeHeight));
  m_address->setFrame(QRectF(3, typeHeight + 26, w, b.height() - typeHeight - 40));
}
