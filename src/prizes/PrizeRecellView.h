#pragma once

#include <QVariantMap>
#include <functional>

#include "platform/ui/View.h"
#include "prizes/PrizeActionPopup.h"

class Button;
class PrizeResellBankChoose;
class PrizeResellPopView;
class ScrollView;

// The bank-transfer sheet of a cash prize: it slides up from the bottom
// (0.35 s) over a half-dark backdrop with the form, and scrolls sideways to
// the bank chooser and back. "提交" checks the four fields (name, a card
// number of 16 to 19 digits, bank, branch), asks "是否转账" and hands
// {"userAccount", "userAccountName", "bankName", "bankDetail"} to
// `submitBlock` (and the same as a form to `bankFormSent`), then slides out and frees itself.
class PrizeRecellView : public View, public PrizeActionPopup {
  Q_OBJECT
 public:
  static const QString kNibName;  // "PrizeRecellView"
  static constexpr double kMoveSeconds = 0.35;

  PrizeRecellView();

  std::function<void(const QVariantMap&)> submitBlock;

  void onMoveIn();
  void onMoveOut();
  void closeView() { onMoveOut(); }
  void toChooseBank();
  void backToEdit();
  void submitClick();

  QString userAccountName() const;
  void setUserAccountName(const QString& text);
  QString userAccount() const;
  void setUserAccount(const QString& text);
  QString bankName() const;
  void setBankName(const QString& text);
  QString bankDetail() const;
  void setBankDetail(const QString& text);
  QString chooseBankIdentify() const { return m_chooseBankIdentify; }

  PrizeResellPopView* editView() const { return m_editView; }
  PrizeResellBankChoose* bankChooseView() const { return m_bankChooseView; }
  ScrollView* scrollView() const { return m_scrollView; }

  // Whether a card number passes: 16 to 19 digits.
  static bool isCardNumber(const QString& text);

  // PrizeActionPopup: added to the host's view (the front window without one).
  void present(View* host) override;

 private:
  PrizeResellPopView* m_editView;
  PrizeResellBankChoose* m_bankChooseView;
  ScrollView* m_scrollView;
  QString m_chooseBankIdentify;
  bool m_leaving = false;
};
