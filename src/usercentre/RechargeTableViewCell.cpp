/*
 * Fills a recharge row from a CoinChargeItem and places its four labels inside the box that
 * RechargeBoxCell provides. The constructor creates the labels once and adds them to the box.
 * layoutBox sizes them on every layout pass, and fill sets their texts. reChargeSendText joins the
 * two halves of the given-coins line, which are separate labels so they can have different
 * colours.
 */
#include "usercentre/RechargeTableViewCell.h"

#include "api/CoinDetailModel.h"
#include "core/ui/StringHelpers.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Label.h"
#include "usercentre/WalletAmounts.h"

namespace {
namespace st {
constexpr double kCountY = 12;
constexpr double kSendY = 40;
constexpr double kLineHeight = 24;
constexpr double kPrefixWidth = 18;
constexpr double kRmbWidth = 120;
}  // namespace st
}  // namespace

RechargeTableViewCell::RechargeTableViewCell() : RechargeBoxCell(kIdentifier) {
  m_count = new Label;
  m_count->setFont(Fonts::system(17));
  m_sendPrefix = new Label;
  m_sendPrefix->setFont(Fonts::system(14));
  m_sendPrefix->setTextColor(Qt::black);
  m_sendPrefix->setText(QStringLiteral("送"));
  m_sendCount = new Label;
  m_sendCount->setFont(Fonts::system(14));
  m_sendCount->setTextColor(UIColorHexBinary::walletGiftColor());
  m_rmb = new Label;
  m_rmb->setFont(Fonts::system(20));
  m_rmb->setTextColor(UIColorHexBinary::walletIncomeColor());
  m_rmb->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (Label* l : {m_count, m_sendPrefix, m_sendCount, m_rmb})
    reChargeContent()->addSubview(l);
}

void RechargeTableViewCell::layoutBox(const QRectF& box) {
  // The text column runs from kTextX to the start of the price column. For example, a 355-wide box
  // gives 355 − 18 − 120 = 217.
  const double textWidth = box.width() - kTextX - st::kRmbWidth;
  m_count->setFrame(QRectF(kTextX, st::kCountY, textWidth, st::kLineHeight));
  m_sendPrefix->setFrame(QRectF(kTextX, st::kSendY, st::kPrefixWidth, st::kLineHeight));
  // The count starts exactly where the 18-point prefix ends, so the two labels read as one line
  // with two colours.
  m_sendCount->setFrame(
      QRectF(kTextX + st::kPrefixWidth, st::kSendY, textWidth - st::kPrefixWidth, st::kLineHeight));
  // The price spans the full box height and is centred vertically. Its right edge sits kTextX in
  // from the box's right edge: for a 355-wide box it spans x = 217 to 337.
  m_rmb->setFrame(QRectF(box.width() - st::kRmbWidth - kTextX, 0, st::kRmbWidth, box.height()));
}

void RechargeTableViewCell::fill(const CoinChargeItem& item) {
  m_count->setText(QStringLiteral("充%1个").arg(
      NSStringFormate::getSplitWithComma(QString::number(item.chargePoints()))));
  m_sendCount->setText(QStringLiteral("%1个").arg(
      NSStringFormate::getSplitWithComma(QString::number(item.disPoints()))));
  // The price is shown from cents, so "10.5" reads "10.50", not "10.5.00".
  m_rmb->setText(QStringLiteral("￥ %1").arg(
      WalletAmounts::yuanText(WalletAmounts::centsOrZero(item.prize()))));
}

QString RechargeTableViewCell::reChargeSendText() const {
  // Callers get the full line as one string, even though it is drawn in two labels.
  return m_sendPrefix->text() + m_sendCount->text();
}
