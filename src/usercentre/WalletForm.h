#pragma once

#include <QRectF>
#include <QString>
#include <functional>

#include "core/net/ApiEndpoint.h"
#include "payments/WriteTrace.h"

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
// A request that spends coins, leaving `trace` in the coin history. What it
// is judged against is read first, behind the HUD (LostAnswerCheck); when
// that cannot be read nothing is sent and the message shows. Then `send` sends
// it with its reply, which ends it: the progress goes, a success refreshes the
// user's figures, and `screen`, while it is there, shows the server's message;
// `done` runs when the success alert closes. A request whose answer was lost
// is not told as failed on a guess: behind `checking` the server is read
// again and, when it shows its trace, it ends as a success with `doneText`;
// otherwise the user reads that the result of `action` is not known yet (see
// 我的摇币), and a later read that shows it done tells `doneText` wherever the
// user is then. The same request (`key`) sent again meanwhile is judged
// first: shown done, it ends as a success and nothing is sent.
void spendCoins(ViewController* screen, const QString& key, const WriteTrace::Row& trace,
                const QString& checking, const QString& action, const QString& doneText,
                std::function<void(MsgResultBlock reply)> send,
                std::function<void(ViewController*)> done);

}  // namespace WalletForm
