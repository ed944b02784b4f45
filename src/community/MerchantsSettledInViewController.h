#pragma once

#include "core/ui/BaseViewController.h"

class Button;
class TextField;

// "商家入驻": a merchant leaves the company's name and type and a contact;
// the four texts go to the server as typed. The form keeps its contents
// after a submission.
class MerchantsSettledInViewController : public BaseViewController {
  Q_OBJECT
 public:
  void ensureIn();

  TextField* sellerName() const { return m_sellerName; }
  TextField* sellerType() const { return m_sellerType; }
  TextField* sellerConnectName() const { return m_sellerConnectName; }
  TextField* sellerConnectWay() const { return m_sellerConnectWay; }
  Button* submitButton() const { return m_submit; }

 protected:
  void viewDidLoad() override;

 private:
  TextField* m_sellerName = nullptr;
  TextField* m_sellerType = nullptr;
  TextField* m_sellerConnectName = nullptr;
  TextField* m_sellerConnectWay = nullptr;
  Button* m_submit = nullptr;
};
