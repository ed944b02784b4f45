#pragma once

#include <QPointer>
#include <optional>

#include "payplugin/gateway/CSModelMyBankCard.h"
#include "payplugin/gateway/VXTaskError.h"
#include "payplugin/screens/VXBaseViewController.h"
#include "payplugin/screens/VXIdNumberField.h"
#include "payplugin/screens/VXOrderSummary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

// The card details form of a card the gateway recognised: the holder's
// name, the ID number, the reserved mobile and, for a credit card, the
// validity (MMYY as typed, sent YYMM) and the CVN2. Next checks them in
// order, asks the gateway to validate the card and opens the new-card
// verification ("VXVerifyPayMobileViewController") with the card's details.
//
// Opened by name, it takes the card through its invokable setInputs: the
// fields of CSModelMyBankCard under their own names ("bankAccountNumber",
// "bankName", "bankCode", "bankType", "mobile", "singlelimit", "dailylimit";
// a missing one stays empty); an empty map is no card ("数据异常!" on
// opening). It hands the verification screen its inputs the same way.
class VXAddBankCardViewController : public VXBaseViewController {
  Q_OBJECT
 public:
  static constexpr double kCreditBlockHeight = 78;

  // What next checks, as typed.
  struct Input {
    QString name;
    QString certNo;
    QString mobile;
    QString validityDate;
    QString cvv;
    bool credit = false;
    QString bankAccountNumber;
    QString bankType;
    QString bankCode;
  };

  VXAddBankCardViewController();
  ~VXAddBankCardViewController() override;

  void setMyBankCard(const CSModelMyBankCard& card);
  Q_INVOKABLE void setInputs(const QVariantMap& inputs);
  const std::optional<CSModelMyBankCard>& myBankCard() const { return m_card; }

  // The first fault of the input in the form's order, or nothing.
  static QString checkInput(const Input& input);
  // A validity of 4 characters goes with its halves swapped (MMYY -> YYMM).
  static QString sentValidity(const QString& typed);

  void onNextAction();
  void toPayController(const QString& validityDate);
  void onPayMentAction();
  void onRemoveKey();
  void keywordMoveUp(double height, double duration) override;
  void keywordMoveDown(double height, double duration) override;

  TextField* fieldName() const { return m_fieldName; }
  VXIdNumberField* fieldID() const { return m_fieldID; }
  TextField* fieldMobile() const { return m_fieldMobile; }
  TextField* fieldValidDate() const { return m_fieldValidDate; }
  TextField* fieldCVV() const { return m_fieldCVV; }
  Label* lbBankCard() const { return m_lbBankCard; }
  Label* lbbankNo() const { return m_lbbankNo; }
  Label* lbLimit() const { return m_lbLimit; }
  View* viewUp() const { return m_viewUp; }
  View* viewdown() const { return m_viewdown; }
  ScrollView* scrollView() const { return m_scrollView; }
  Button* nextBtn() const { return m_nextBtn; }
  Button* btPayment() const { return m_btPayment; }
  ImageView* imgIconView() const { return m_imgIconView; }
  VXOrderSummary* summary() const { return m_summary; }

 protected:
  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;

 private:
  bool isCredit() const;
  QList<TextField*> fields() const;
  void onValidated(const QString& validityDate, const VXTaskError& error);
  void wipe();

  std::optional<CSModelMyBankCard> m_card;
  QPointer<ScrollView> m_scrollView;
  QPointer<VXOrderSummary> m_summary;
  QPointer<TextField> m_fieldName;
  QPointer<VXIdNumberField> m_fieldID;
  QPointer<TextField> m_fieldMobile;
  QPointer<TextField> m_fieldValidDate;
  QPointer<TextField> m_fieldCVV;
  QPointer<Label> m_lbBankCard;
  QPointer<Label> m_lbbankNo;
  QPointer<Label> m_lbLimit;
  QPointer<View> m_viewUp;
  QPointer<View> m_viewdown;
  QPointer<Button> m_nextBtn;
  QPointer<Button> m_btPayment;
  QPointer<ImageView> m_imgIconView;
  double m_hKeywold = 0;
};
