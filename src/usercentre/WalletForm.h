#pragma once

#include <QRectF>
#include <QString>
#include <functional>

class Button;
class Image;
class Label;
class View;
class ViewController;

// Small builders shared by the coin-spending screens (phone credit, lottery).
namespace WalletForm {

// A caption on the left of a form row.
Label* addCaption(View* parent, double y, const QString& text);
// The value on the right of a caption, in red.
Label* addValue(View* parent, double y, const QString& text);
// The full-width red button ("login_btn_r" stretched about its middle).
Button* addRedButton(View* parent, const QRectF& frame, const QString& title);
// "login_btn_r" stretched about its middle column.
Image redButtonBackground();
// A thin separator line.
View* addLine(View* parent, double y);
// The alert of the coin-spending screens: "提示" with "好的".
void alert(const QString& msg);
// Ends a coin-spending request: the progress goes, a success refreshes the
// user's figures, and `screen` (null once gone) shows the server's message.
// `done` runs when the success alert closes, while `screen` is still there.
void finishSpend(ViewController* screen, const QString& msg, bool ok,
                 std::function<void(ViewController*)> done);

}  // namespace WalletForm
