#pragma once

#include <QString>
#include <functional>

#include "platform/ui/View.h"

class Button;
class GestureRecognizer;
class Label;

// The phone pop-up of a shop's detail: a dimmed full-screen layer with a
// rounded box offering four actions, told apart by the buttons' tags: copy
// the seller's number (0), call the seller (1), copy the service hotline (2),
// call the hotline (3). A copy shows a confirmation in the box, stops taps
// from closing the pop-up and closes it 1.0 s later; a call leaves it open.
// A tap outside the box closes it. The front window owns a shown pop-up, so
// each showing makes a new one.
class SellerLinkPhonesView : public View {
  Q_OBJECT
 public:
  enum Action { CopySeller = 0, CallSeller = 1, CopyHotline = 2, CallHotline = 3 };

  static const QString kSellerCopiedFormat;   // "已成功复制商家电话:\n%1"
  static const QString kHotlineCopiedFormat;  // "已成功复制客服电话:\n%1"
  static const QString kCannotCallText;       // the alert when no handler dials
  static constexpr double kShowSeconds = 0.3;
  static constexpr double kDismissSeconds = 0.5;
  static constexpr double kCopiedCloseDelay = 1.0;

  // The hotline is a deployment setting (OfficialSettings' "hotline").
  SellerLinkPhonesView();

  void setSellerPhone(const QString& phone);
  QString getSellerPhone() const { return m_sellerPhone; }
  QString hotline() const { return m_hotline; }
  void setHotline(const QString& hotline);

  // Returns false when there is no window to show it on (it is freed later).
  bool show();
  void dismiss();
  void managePhones(int tag);

  View* backview() const { return m_backview; }
  View* contentView() const { return m_contentView; }
  Label* sellerPhoneLabel() const { return m_sellerPhoneLabel; }
  Label* resultLabel() const { return m_resultLabel; }
  QList<Button*> buttons() const { return m_buttons; }
  bool isDismissing() const { return m_dismissing; }

 private:
  void copied(const QString& format, const QString& number);
  void call(const QString& number);

  QString m_sellerPhone;
  QString m_hotline;
  View* m_backview;
  View* m_contentView;
  Label* m_sellerPhoneLabel;
  Label* m_hotlineLabel;
  Label* m_resultLabel;
  QList<Button*> m_buttons;
  GestureRecognizer* m_tap;
  bool m_dismissing = false;
};
