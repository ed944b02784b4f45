#pragma once

#include <QList>
#include <QPointer>
#include <functional>

#include "platform/ui/View.h"

class Button;
class Label;

// The one way every prize pop-up is shown and closed: a full-screen view with
// a black backdrop at 30% and a rounded box. Each use makes a new pop-up; the
// front window owns it and frees it once it is taken off.
//
// show(): takes the pop-up off when it is up (so it always starts
// transparent), then before() (onto the front window) and after() (fade in,
// 0.3 s). doDismissWithAnim() fades out in 0.3 s, then dismissnow() hides it
// and takes it off. Pop-ups with text fields move their box to keyboardTop()
// when a field takes the focus (the desktop's keyboard shows) and centre it
// again when the focus leaves (the keyboard hides); neither move animates.
class PrizePopView : public View {
  Q_OBJECT
 public:
  static constexpr double kFade = 0.3;
  static constexpr double kSmallScreenHeight = 568;

  PrizePopView(const QSizeF& boxSize, double cornerRadius);
  ~PrizePopView() override;

  View* box() const { return m_box; }

  void show();
  void before();
  void after();
  void doDismissWithAnim();
  void dismissnow();
  bool isClosing() const { return m_closing; }

  // The alert of a refused field: "提示", the message, one button, no callback.
  static void showCheckFailure(const QString& message, const QString& button);
  // The last question: "提示", the message, "取消" (0) and `confirmTitle` (1);
  // "1" runs `confirmed` while the pop-up is alive.
  void askConfirmation(const QString& message, const QString& confirmTitle,
                       std::function<void()> confirmed);

  // The box's y while the keyboard shows; < 0 for pop-ups without input.
  virtual double keyboardTop() const { return -1; }
  void keyboardWillShow();
  void keyboardWillHide();

 protected:
  // Places the box at `top` on a screen lower than 568 points; taller
  // screens keep it centred.
  void setSmallScreenTop(double top);
  // Runs first in doDismissWithAnim() and dismissnow().
  virtual void willClose() {}
  // A watched input takes the focus (editing begins).
  virtual void inputWillBeginEditing(QObject*) {}
  // A button of the box: filled in the theme colour, or grey when `plain`.
  Button* addBoxButton(const QRectF& frame, const QString& title, bool plain = false);
  Label* addBoxLabel(const QRectF& frame, const QString& text, double fontSize);
  // The two buttons along the bottom of the box, 20 points in from its edges
  // and 10 apart: `cancelTitle` plain at the left, `confirmTitle` filled at
  // the right.
  void addBottomButtons(const QString& cancelTitle, std::function<void()> cancel,
                        const QString& confirmTitle, std::function<void()> confirm);
  // Ends editing in every input of the box.
  void endEditing();
  // Starts watching the focus of the box's inputs (call after building them).
  void watchInputs();
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void centreBox();

  View* m_box;
  bool m_closing = false;
  bool m_watching = false;
  QList<QPointer<QObject>> m_inputs;
};
