/*
 * A table row that shows "label:number" on a card with a call button at its right. The button
 * passes the stored label and number to the action set by the owner, if there is one.
 * layoutSubviews sizes the card, label and button from the cell's bounds.
 */
#include "prizes/PrizePhoneTableViewCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kCall = 30;
}  // namespace st
}  // namespace

PrizePhoneTableViewCell::PrizePhoneTableViewCell()
    : PrizeBaseTableViewCell(QStringLiteral("PrizePhoneTableViewCell")) {
  m_card = addCard(0);
  m_label = addLabel(m_card, QRectF(), 14, 1);
  m_call = new Button(QRectF(0, 0, st::kCall, st::kCall));
  m_call->setImage(Image::named("prize_call"));
  m_call->addAction([this](Button*) { callPhone(); });
  m_card->addSubview(m_call);
}

void PrizePhoneTableViewCell::setPhoneNumber(const QString& phone, const QString& target) {
  m_phone = phone.isEmpty() ? QStringLiteral("") : phone;
  m_target = target.isEmpty() ? QStringLiteral("") : target;
  m_label->setText(QStringLiteral("%1:%2").arg(m_target, m_phone));
}

void PrizePhoneTableViewCell::callPhone() {
  if (m_action) m_action(m_target, m_phone);
}

void PrizePhoneTableViewCell::layoutSubviews() {
  PrizeBaseTableViewCell::layoutSubviews();
  const QRectF b = bounds();
  m_card->setFrame(QRectF(10, 0, b.width() - 20, b.height() - 1));
  m_label->setFrame(QRectF(10, 0, b.width() - 80, b.height() - 1));
  // The 30-point button is centred vertically. For a cell 320 wide it spans x 258 to 288, inside a
  // card that ends at 310.
  m_call->setFrame(
      QRectF(b.width() - 20 - st::kCall - 12, (b.height() - st::kCall) / 2, st::kCall, st::kCall));
}
