/*
 * Builds the caption, value, red button and separator rows of the coin-spending forms at fixed x
 * offsets, and runs coin-spending requests through LostAnswerCheck. spendCoins reads through
 * LostAnswerCheck::readBefore first and sends only from its callback. An answered reply ends at
 * once. A lost reply is settled by reading the server again before anything is told. finishSpend
 * ends every path that reaches a result: it dismisses the HUD, posts a user-info change on success
 * and shows the outcome only while the screen still exists.
 */
#include "usercentre/WalletForm.h"

#include <QPointer>
#include <cmath>

#include "core/model/FLNotificationNames.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/UIColorHexBinary.h"
#include "payments/LostAnswerCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ViewController.h"
#include "usercentre/WalletScreens.h"

namespace {
namespace st {
constexpr double kCaptionX = 12;
constexpr double kCaptionWidth = 80;
constexpr double kRowHeight = 44;
constexpr double kValueX = 96;
}  // namespace st
}  // namespace

namespace WalletForm {

Label* addCaption(View* parent, double y, const QString& text) {
  auto* label = new Label(QRectF(st::kCaptionX, y, st::kCaptionWidth, st::kRowHeight));
  label->setFont(Fonts::system(15));
  label->setTextColor(UIColorHexBinary::darkTextGrayColor());
  label->setText(text);
  parent->addSubview(label);
  return label;
}

Label* addValue(View* parent, double y, const QString& text) {
  // The value runs from x 96 to 12 short of the right edge. On a 320-wide parent it is 212 wide.
  auto* label = new Label(QRectF(
      st::kValueX, y, parent->bounds().width() - st::kValueX - st::kCaptionX, st::kRowHeight));
  label->setFont(Fonts::system(17));
  label->setTextColor(UIColorHexBinary::walletIncomeColor());
  label->setText(text);
  parent->addSubview(label);
  return label;
}

Image redButtonBackground() {
  const Image image = Image::named("login_btn_r");
  // Cap insets of half the width on each side leave only the middle column to stretch. The ends
  // keep their shape at any button width.
  const double half = image.size().width() / 2;
  return image.resizableImageWithCapInsets(EdgeInsets{0, half, 0, half});
}

Button* addRedButton(View* parent, const QRectF& frame, const QString& title) {
  auto* button = new Button(frame);
  button->setBackgroundImage(redButtonBackground());
  button->setTitle(title);
  button->setTitleColor(Qt::white);
  button->setFont(Fonts::system(17));
  parent->addSubview(button);
  return button;
}

View* addLine(View* parent, double y) {
  auto* line =
      new View(QRectF(st::kCaptionX, y, parent->bounds().width() - 2 * st::kCaptionX, 0.5));
  line->setBackgroundColor(UIColorHexBinary::rowSeparatorColor());
  parent->addSubview(line);
  return line;
}

void alert(const QString& msg) {
  FLAlertView::showAlertTitle(QStringLiteral("提示"), msg, {QStringLiteral("好的")});
}

namespace {

// What became of a request that spends coins: it stays until answered.
void outcome(const QString& msg, FLAlertViewCallback answered = {}) {
  FLAlertView::showOutcomeAlert(QStringLiteral("提示"), msg, {QStringLiteral("好的")},
                                std::move(answered));
}

}  // namespace

namespace {

void finishSpend(const QPointer<ViewController>& screen, const QString& msg, bool ok,
                 const std::function<void(ViewController*)>& done) {
  // The HUD goes, and a success refreshes the figures, even when the screen is already gone.
  ProgressHUD::dismiss();
  if (ok) WalletScreens::postUserInfoChanged();
  // A gone screen gets no alert. A failure alert has no callback, so `done` runs only after a
  // success alert is answered, and only if the screen still exists then.
  if (!screen) return;
  if (!ok) {
    outcome(msg);
    return;
  }
  outcome(msg, [screen, done](int) {
    if (screen) done(screen);
  });
}

}  // namespace

void spendCoins(ViewController* screen, const QString& key, const WriteTrace::Row& trace,
                const QString& checking, const QString& action, const QString& doneText,
                std::function<void(MsgResultBlock reply)> send,
                std::function<void(ViewController*)> done) {
  // Done after all: told wherever the user is then, the figures fetched again.
  const LostAnswerCheck::Write write{.key = key,
                                     .rows = {trace},
                                     .tell = {.title = QStringLiteral("提示"),
                                              .text = doneText,
                                              .button = QStringLiteral("好的"),
                                              .posts = {kFLNotificationForUserInfoChanged}}};
  // The screen is captured as a QPointer, so neither the reply nor the later check touches a
  // destroyed screen. `sent` is what readBefore hands over for this attempt.
  auto sendWith = [screen = QPointer(screen), checking, action, doneText, send = std::move(send),
                   done](const LostAnswerCheck::Sent& sent) {
    send([screen, sent, checking, action, doneText, done](const QString& msg, ResultStatus status) {
      // Any answered reply, good or bad, is recorded with LostAnswerCheck before the request ends.
      // The status also converts to the success flag.
      if (!status.is(ResultStatus::Unanswered)) {
        LostAnswerCheck::answered(sent, bool(status));
        return finishSpend(screen, msg, status, done);
      }
      // For a lost answer, the HUD goes before the check and nothing is told yet. The check then
      // picks either `doneText` or the not-known text for `action`, pointing to the coin history.
      ProgressHUD::dismiss();
      LostAnswerCheck::run(checking, sent, [screen, action, doneText, done](bool spent) {
        finishSpend(
            screen,
            spent ? doneText : LostAnswerCheck::notKnownText(action, LostAnswerCheck::kSeeCoins),
            spent, done);
      });
    });
  };
  // readBefore receives `true` and `write`, then three callbacks in order: the sender, the message
  // for a failed read, and the success that ends a request already shown done without sending.
  LostAnswerCheck::readBefore(
      true, write, std::move(sendWith),
      [screen = QPointer(screen)](const QString& msg) {
        // Here only the message shows, and only on a living screen. Nothing is posted and `done`
        // does not run.
        if (screen) outcome(msg);
      },
      [screen = QPointer(screen), doneText, done] { finishSpend(screen, doneText, true, done); });
}

}  // namespace WalletForm
