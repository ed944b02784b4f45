#pragma once

#include <functional>

#include "core/ui/PrizePopView.h"
#include "prizes/PrizeActionPopup.h"

class Label;
class TextField;

// Puts a held prize on sale: shows the reference price, takes the asking
// price in coins (a positive whole number), asks to accept the 8% fee and
// hands the price, as typed, to `block` (and `priceSet`). A refusal or "取消"
// keeps the pop-up and the typed price.
class PrizeSellPopView : public PrizePopView, public PrizeActionPopup {
  Q_OBJECT
 public:
  static const QString kNibName;  // "PrizeSellPopView"
  static const QString kEmptyText;
  static const QString kBadPriceText;
  static const QString kFeeText;
  static constexpr double kKeyboardTop = 64;
  static constexpr double kSmallScreenTop = 130;

  PrizeSellPopView();

  void updateReferencePrize(const QString& price);
  std::function<void(const QString& price)> block;

  void payAction();
  void backAction() { doDismissWithAnim(); }

  Label* referencePriceLabel() const { return m_reference; }
  TextField* numTextField() const { return m_field; }
  double keyboardTop() const override { return kKeyboardTop; }

  // PrizeActionPopup: the reference price is the prize's `prizeprice`.
  void setPrizeInfo(const PrizeDetailItem& item) override {
    updateReferencePrize(item.prizeprice());
  }
  void present(View*) override { show(); }

 protected:
  void willClose() override;

 private:
  Label* m_reference;
  TextField* m_field;
};
