/*
 * Builds the mail form: name, phone and address fields, each with an underline, a postage label,
 * and "取消" and "兑换" buttons. Typing in a field lights or greys its own line. payAction checks the
 * fields in order and stops at the first failure with a message. After that it asks for
 * confirmation. The confirmation's callback passes the three texts to `block` and closes the form.
 */
#include "prizes/PrizeGotMailPopView.h"

#include "core/ui/StringHelpers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "prizes/PrizeFormKit.h"

namespace {
namespace st {
constexpr double kBoxWidth = 300;
constexpr double kBoxHeight = 290;
constexpr double kSmallScreenTop = 100;
constexpr double kInset = 20;
constexpr double kFieldTop = 50;
constexpr double kFieldHeight = 36;
constexpr double kFieldStep = 48;
}  // namespace st
}  // namespace

PrizeGotMailPopView::PrizeGotMailPopView()
    : PrizePopView(QSizeF(st::kBoxWidth, st::kBoxHeight), 4) {
  const double w = st::kBoxWidth - 2 * st::kInset;
  addBoxLabel(QRectF(st::kInset, 12, w, 28), QStringLiteral("邮寄信息"), 17);
  const QStringList placeholders{QStringLiteral("收件人姓名"), QStringLiteral("联系电话"),
                                 QStringLiteral("详细邮寄地址")};
  QList<TextField*> fields;
  // The loop index i ties each field to its entry in m_lines and m_lit, which updateLine and
  // isLineHighlighted rely on.
  for (int i = 0; i < 3; ++i) {
    const double y = st::kFieldTop + i * st::kFieldStep;
    const auto u = PrizeFormKit::underlinedField(box(), QRectF(st::kInset, y, w, st::kFieldHeight),
                                                 placeholders[i], false);
    u.field->textChanged = [this, i](TextField* f) { updateLine(i, f->text()); };
    m_lines.append(u.line);
    fields.append(u.field);
  }
  m_name = fields[0];
  m_phone = fields[1];
  m_phone->setKeyboardType(KeyboardType::Phone);
  m_address = fields[2];
  // The postage label sits under the third field, at y = 50 + 3*48 = 194.
  m_postage = addBoxLabel(QRectF(st::kInset, st::kFieldTop + 3 * st::kFieldStep, w, 24),
                          QStringLiteral("所需邮费:0个摇币"), 13);
  addBottomButtons(
      QStringLiteral("取消"), [this] { backAction(); }, QStringLiteral("兑换"),
      [this] { payAction(); });
  setSmallScreenTop(st::kSmallScreenTop);
  watchInputs();
}

void PrizeGotMailPopView::setPostage(const QString& postage) {
  // A null postage keeps the current text. Any other string, even an empty one, is put into the
  // label.
  if (postage.isNull()) return;
  m_postage->setText(QStringLiteral("所需邮费:%1个摇币").arg(postage));
}

bool PrizeGotMailPopView::isLineHighlighted(int index) const {
  // An index out of range reads as not lit instead of being looked up.
  return index >= 0 && index < m_lit.size() && m_lit[index];
}

void PrizeGotMailPopView::updateLine(int index, const QString& text) {
  m_lit[index] = !text.isEmpty();
  m_lines[index]->setImage(PrizeFormKit::lineImage(m_lit[index]));
}

void PrizeGotMailPopView::payAction() {
  disMissKeybord();
  if (m_name->text().isEmpty()) {
    showCheckFailure(QStringLiteral("请填写您的姓名"), QStringLiteral("好的"));
    return;
  }
  // An empty phone fails here too, and so does any text that NSStringFormate::isPhone rejects.
  if (m_phone->text().isEmpty() || !NSStringFormate::isPhone(m_phone->text())) {
    showCheckFailure(QStringLiteral("请输入正确的联系电话"), QStringLiteral("好的"));
    return;
  }
  if (m_address->text().isEmpty()) {
    showCheckFailure(QStringLiteral("请填写详细的邮寄地址"), QStringLiteral("好的"));
    return;
  }
  // Sending to `block` and closing both happen inside the callback given to askConfirmation.
  // `block` may be unset, and the form still closes.
  askConfirmation(QStringLiteral("是否兑换"), QStringLiteral("兑换"), [this] {
    if (block)
      block({.name = m_name->text(), .phone = m_phone->text(), .address = m_address->text()});
    dismissnow();
  });
}
