#pragma once

#include <QRectF>
#include <QString>
#include <functional>

#include "core/net/ApiEndpoint.h"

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
// The reply of a request that spends `coins` coins, made as it goes out (the
// user's figures are taken then). It ends the request: the progress goes, a
// success refreshes the user's figures, and `screen`, while it is there,
// shows the server's message; `done` runs when the success alert closes.
// A request whose answer was lost is not told as failed on a guess: behind
// `checking` the figures are read again (LostAnswerCheck) and, when they show
// the coins gone, it ends as a success with `doneText`; otherwise with the
// network text.
MsgResultBlock spendReply(ViewController* screen, qint64 coins, const QString& checking,
                          const QString& doneText, std::function<void(ViewController*)> done);

}  // namespace WalletForm
