#pragma once

#include <functional>

#include "core/ui/PrizePopView.h"

class ImageView;
class TextField;

// The shop code pop-up: the merchant's code, refused when empty, confirmed
// with "是否兑换", handed to `block` as typed. Closing clears the field.
class PrizeGotToShopPopView : public PrizePopView {
  Q_OBJECT
 public:
  PrizeGotToShopPopView();

  std::function<void(const QString& code)> block;

  void payAction();
  void backAction() { doDismissWithAnim(); }
  double keyboardTop() const override { return 64; }

  TextField* numTextField() const { return m_code; }

 protected:
  void willClose() override;

 private:
  TextField* m_code;
};
