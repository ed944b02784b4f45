#pragma once

#include <QString>
#include <functional>

#include "usercentre/WalletAmounts.h"

class Button;
class Label;
class View;

// Builders for the recharge pop-ups (an option's payment confirmation, the
// free amount): a white box centred on a dimmed backdrop, its title, the
// balance switch row and the pay button, and the balance rule's outcome
// shown on them.
namespace WalletPopup {

constexpr double kInset = 20;
constexpr double kCheck = 22;

// Dims `backdrop` and adds the centred box to it.
View* addBox(View* backdrop, double width, double height, double corner);
// The box's centred title at `y`; `width` is the inner width.
Label* addTitle(View* box, double y, double width, const QString& text);
// The large centred amount left to pay at `y`.
Label* addAmount(View* box, double y, double width, double height, double fontSize);
// The balance switch at `y`, with its line beside it; a tap on the switch
// calls `toggle`.
struct BalanceRow {
  Button* check;
  Label* label;
};
BalanceRow addBalanceRow(View* box, double y, double width, std::function<void()> toggle);
// The red pay button at `y`, `height` tall; its title comes with the amounts.
Button* addPayButton(View* box, double y, double width, double height);
// Shows what is left to pay, what the balance takes off, the pay title and
// the switch's state.
void showBalance(const WalletAmounts::BalanceApplication& a, Label* needPay, const BalanceRow& row,
                 Button* pay);

}  // namespace WalletPopup
