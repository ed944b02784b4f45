#pragma once

#include <QPointer>
#include <optional>

#include "payplugin/gateway/CSModelMyBankCard.h"
#include "payplugin/gateway/VXTaskError.h"
#include "payplugin/screens/VXBaseViewController.h"
#include "payplugin/screens/VXCardNumberField.h"
#include "payplugin/screens/VXOrderSummary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

// The card-number check: the user types a card number (grouped by four as
// typed), next asks the gateway for the number's bank and opens the card
// form with it, or shows the error tip under the field. A link opens the
// list of supported banks. Back leaves the payment (with the question) when
// this is the first screen after the start screen, else goes back.
class VXCheckBankCardViewController : public VXBaseViewController {
  Q_OBJECT
 public:
  static const QString kEmptyNumberText;  // "请输入有效的银行卡号"
  static const QString kErrorTipText;

  VXCheckBankCardViewController();
  ~VXCheckBankCardViewController() override;

  void onNextAction();
  void onAllSupportBank();
  void leftButtonPress() override;
  void onRemoveKey();

  VXCardNumberField* cardNoField() const { return m_cardNoField; }
  Button* nextBtn() const { return m_nextBtn; }
  Label* errorTipLb() const { return m_errorTipLb; }
  Label* lbTip() const { return m_lbTip; }
  Label* lbVersion() const { return m_lbVersion; }
  Button* supportBankBtn() const { return m_supportBtn; }
  VXOrderSummary* summary() const { return m_summary; }
  ScrollView* scrollView() const { return m_scrollView; }

 protected:
  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;

 private:
  void onBank(const QString& number, const std::optional<CSModelMyBankCard>& found,
              const VXTaskError& error);
  void wipe();

  QPointer<ScrollView> m_scrollView;
  QPointer<VXOrderSummary> m_summary;
  QPointer<VXCardNumberField> m_cardNoField;
  QPointer<Button> m_nextBtn;
  QPointer<Button> m_supportBtn;
  QPointer<Label> m_errorTipLb;
  QPointer<Label> m_lbTip;
  QPointer<Label> m_lbVersion;
};
