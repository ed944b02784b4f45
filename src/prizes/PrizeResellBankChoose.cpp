/*
 * Builds the bank chooser page as a two-column grid of six bank buttons. The chosen bank is shown
 * by disabling its button, and the disabled state has the highlighted look, so the chosen bank
 * cannot be tapped again. setChooseBank marks a bank silently, while a tap marks it and also calls
 * choosedBlock.
 */
#include "prizes/PrizeResellBankChoose.h"

#include "core/ui/UIColorHexBinary.h"
#include "core/ui/ViewHelpers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {
namespace st {
constexpr double kBoxHeight = 240;
constexpr double kInset = 20;
constexpr double kBankHeight = 44;
constexpr double kBankGap = 12;
}  // namespace st
}  // namespace

const QStringList& PrizeResellBankChoose::bankNames() {
  static const QStringList names{QStringLiteral("中国银行"), QStringLiteral("建设银行"),
                                 QStringLiteral("工商银行"), QStringLiteral("农业银行"),
                                 QStringLiteral("交通银行"), QStringLiteral("中信银行")};
  return names;
}

PrizeResellBankChoose::PrizeResellBankChoose()
    : PrizeResellSheetPage(st::kBoxHeight, QStringLiteral("选择银行")) {
  // Two columns share the width left after both insets and one gap.
  const double w = (kBoxWidth - 2 * st::kInset - st::kBankGap) / 2;
  const Image chosen = Image::named(QStringLiteral("jcxq_120_45hover"));
  for (int i = 0; i < bankNames().size(); ++i) {
    const double x = st::kInset + (i % 2) * (w + st::kBankGap);
    // For example, i = 3 gives column 1, row 1: x = 20 + w + 12, and y = kTitleHeight + 10 + 56.
    const double y = kTitleHeight + 10 + (i / 2) * (st::kBankHeight + st::kBankGap);
    auto* bank = new Button(QRectF(x, y, w, st::kBankHeight));
    bank->setTitle(bankNames()[i]);
    bank->setFont(Fonts::system(15));
    bank->setTitleColor(UIColorHexBinary::darkTextGrayColor());
    bank->setBorderWidth(1);
    bank->setBorderColor(UIColorHexBinary::rowSeparatorColor());
    bank->setCornerRadius(4);
    // The chosen bank: the highlighted background and a white title.
    bank->setBackgroundImage(chosen, Button::Disabled);
    bank->setTitleColor(Qt::white, Button::Disabled);
    // The bank's name is kept on the button, and every lookup below matches against it.
    UIButtonIdentify::setIdentify(bank, bankNames()[i]);
    bank->addAction([this](Button* b) { ChooseBank(b); });
    m_content->addSubview(bank);
    m_banks.append(bank);
  }
}

void PrizeResellBankChoose::setChooseBank(const QString& name) {
  // Falls back to the first button when no name matches. Because the loop does not stop at a
  // match, the last matching button wins if names repeat.
  Button* mark = m_banks.first();
  for (Button* b : m_banks)
    if (UIButtonIdentify::identify(b).toString() == name) mark = b;
  // Re-enables the previously chosen button, so only one bank is disabled at a time.
  if (m_oldChoose) m_oldChoose->setEnabled(true);
  mark->setEnabled(false);
  m_oldChoose = mark;
  m_chooseBankInfo = UIButtonIdentify::identify(mark).toString();
}

QString PrizeResellBankChoose::getBankIdentify() const {
  // A null QString tells the caller that nothing is marked.
  return m_oldChoose ? UIButtonIdentify::identify(m_oldChoose).toString() : QString();
}

void PrizeResellBankChoose::ChooseBank(Button* button) {
  if (m_oldChoose) m_oldChoose->setEnabled(true);
  button->setEnabled(false);
  m_oldChoose = button;
  m_chooseBankInfo = UIButtonIdentify::identify(button).toString();
  // Unlike setChooseBank, a tap reports back; the transfer sheet uses this to return to the form.
  if (choosedBlock) choosedBlock();
}
