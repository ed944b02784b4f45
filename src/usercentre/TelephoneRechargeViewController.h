#pragma once

#include <QStringList>

#include "core/ui/BaseViewController.h"
#include "core/ui/ToolBars.h"

class Button;
class Label;
class TextField;

// Tops up a mobile phone's credit (30, 50 or 100 yuan) paid in coins at the
// server's coins-per-yuan rate. The pay button stays disabled until the rate
// has arrived. The exchange centre opens it by its segue "TelephoneRecharge".
class TelephoneRechargeViewController : public BaseViewController, public KKSwitchBarViewDelegate {
  Q_OBJECT
 public:
  TelephoneRechargeViewController();

  void updateNeedPointsLabel();
  void payForTelephone();
  void switchBarSelectedIndex(int index, KKSwitchBarView* switchBar) override;

  QString userPoints() const { return m_userPoints; }
  QString needPoints() const { return m_needPoints; }
  QString phonerate() const { return m_phonerate; }
  int selectedIndex() const { return m_selectedIndex; }
  Label* userPointsLabel() const { return m_userPointsLabel; }
  Label* needPointsLabel() const { return m_needPointsLabel; }
  TextField* telephoneTextFeild() const { return m_phone; }
  Button* payBtn() const { return m_payBtn; }
  KKSwitchBarView* switchBarView() const { return m_switchBar; }

 protected:
  void viewDidLoad() override;

 private:
  void initializeData();
  void initializeViews();

  QString m_userPoints;
  QString m_needPoints = QStringLiteral("0");
  QString m_phonerate;
  int m_selectedIndex = 0;
  QStringList m_moneyList;
  View* m_contentView = nullptr;
  View* m_switchBarBackground = nullptr;
  Label* m_userPointsLabel = nullptr;
  Label* m_needPointsLabel = nullptr;
  TextField* m_phone = nullptr;
  Button* m_payBtn = nullptr;
  KKSwitchBarView* m_switchBar = nullptr;
};
