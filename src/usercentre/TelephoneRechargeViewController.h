#pragma once

#include "usercentre/CoinSpendViewController.h"

class TextField;

// Tops up a mobile phone's credit (30, 50 or 100 yuan) paid in coins at the
// server's coins-per-yuan rate. The pay button stays disabled until the rate
// has arrived. The exchange centre opens it by its segue "TelephoneRecharge".
class TelephoneRechargeViewController : public CoinSpendViewController {
  Q_OBJECT
 public:
  // The success of a payment whose answer was lost, told when its row in the
  // coin history ("话费充值：<number>") shows it made (the server's own
  // message is not known).
  static const QString kAppliedText;  // "话费充值申请已提交"

  TelephoneRechargeViewController();

  void payForTelephone();

  QString phonerate() const { return rate(); }
  Label* userPointsLabel() const { return m_userPointsLabel; }
  TextField* telephoneTextFeild() const { return m_phone; }
  Button* payBtn() const { return m_payBtn; }

 protected:
  void viewDidLoad() override;

 private:
  void initializeData();
  void initializeViews();

  View* m_contentView = nullptr;
  Label* m_userPointsLabel = nullptr;
  TextField* m_phone = nullptr;
  Button* m_payBtn = nullptr;
};
