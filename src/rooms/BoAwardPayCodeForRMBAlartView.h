#pragma once

#include <QString>
#include <functional>

#include "core/ui/PrizePopView.h"

class Button;
class Label;
class PrizeAmountLabel;

// The pay pop-up of a paid room: the question with the price of one code, the
// balance row with its toggle and the part of the balance that pays, the row
// of what is still to pay (while the toggle is on), "取消" and "确定". The
// front window owns it; each join makes a new one.
class BoAwardPayCodeForRMBAlartView : public PrizePopView {
  Q_OBJECT
 public:
  static constexpr double kCloseFade = 0.5;
  using BuyBlock = std::function<void(bool useBalance)>;

  BoAwardPayCodeForRMBAlartView();

  void setPrice(const QString& price);
  QString price() const { return m_price; }
  void setBuyBoAwardCode(BuyBlock block) { m_buy = std::move(block); }
  bool useBalance() const { return m_useBalance; }

  void useBalanceAction();
  // Fades out, takes the pop-up off and calls the buy block with the toggle.
  void getCodeAction();
  // Fades out and takes the pop-up off, buying nothing.
  void dismiss();
  void updateTotalbonusViews();

  Label* contentLabel() const { return m_content; }
  View* balanceBackground() const { return m_balanceBackground; }
  View* factPayRMBbackground() const { return m_factBackground; }
  Button* balanceUseBtn() const { return m_balanceUseBtn; }
  PrizeAmountLabel* balanceLabel() const { return m_balanceLabel; }
  PrizeAmountLabel* factPayLabel() const { return m_factPayLabel; }
  Button* cancelButton() const { return m_cancel; }
  Button* confirmButton() const { return m_confirm; }

 private:
  void fadeOut(std::function<void()> then);

  QString m_price;
  bool m_useBalance = false;
  bool m_fading = false;
  BuyBlock m_buy;
  Label* m_content;
  View* m_balanceBackground;
  View* m_factBackground;
  Button* m_balanceUseBtn;
  PrizeAmountLabel* m_balanceLabel;
  PrizeAmountLabel* m_factPayLabel;
  Button* m_cancel = nullptr;
  Button* m_confirm = nullptr;
};
