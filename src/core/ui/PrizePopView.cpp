/*
 * Builds and runs the base prize pop-up: a dimmed full-screen view holding a white box that
 * subclasses fill with labels, buttons and inputs. show() adds the view to the front window and
 * fades it in. doDismissWithAnim() fades it out and ends in dismissnow(), which removes it.
 * Subclasses call watchInputs() once their inputs exist. The view then filters their focus events
 * and, when keyboardTop() is set, moves the box on focus and recentres it when focus leaves.
 */
#include "core/ui/PrizePopView.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "core/ui/FLAlertView.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

PrizePopView::PrizePopView(const QSizeF& boxSize, double cornerRadius) : View(Screen::bounds()) {
  // Alpha 77 of 255 gives the 30% black backdrop.
  setBackgroundColor(QColor(0, 0, 0, 77));
  m_box = new View(QRectF(QPointF(), boxSize));
  m_box->setBackgroundColor(Qt::white);
  m_box->setCornerRadius(cornerRadius);
  m_box->setClipsToBounds(true);
  addSubview(m_box);
  centreBox();
}

PrizePopView::~PrizePopView() {
  // Only inputs still alive lose the filter; deleted ones leave null pointers.
  for (const QPointer<QObject>& input : m_inputs)
    if (input) input->removeEventFilter(this);
}

void PrizePopView::centreBox() {
  const QRectF b = bounds();
  QRectF f = m_box->frame();
  // On a 375 x 667 view, a 300 x 200 box goes to (37.5, 233.5).
  f.moveTopLeft(QPointF((b.width() - f.width()) / 2, (b.height() - f.height()) / 2));
  m_box->setFrame(f);
}

void PrizePopView::setSmallScreenTop(double top) {
  if (Screen::height() >= kSmallScreenHeight) return;
  QRectF f = m_box->frame();
  f.moveTop(top);
  m_box->setFrame(f);
}

void PrizePopView::show() {
  // A visible pop-up is taken off and made transparent first, so the fade starts from alpha 0 and
  // before() adds it again.
  if (!isHidden()) dismissnow();
  before();
  after();
  // Focus handling runs only for pop-ups that give a keyboard position.
  m_watching = keyboardTop() >= 0;
}

void PrizePopView::before() {
  if (!superview()) Application::addViewToFront(this);
}

void PrizePopView::after() {
  m_closing = false;
  setHidden(false);
  View::animate(kFade, [self = QPointer(this)] {
    if (self) self->setAlpha(1);
  });
}

void PrizePopView::doDismissWithAnim() {
  // Repeated calls during the fade are ignored until after() clears the flag.
  if (m_closing) return;
  m_closing = true;
  willClose();
  endEditing();
  // The pop-up may be freed before the fade ends, so both blocks check the guarded pointer.
  View::animate(
      kFade,
      [self = QPointer(this)] {
        if (self) self->setAlpha(0);
      },
      [self = QPointer(this)](bool) {
        if (self) self->dismissnow();
      });
}

void PrizePopView::dismissnow() {
  willClose();
  endEditing();
  m_watching = false;
  setHidden(true);
  setAlpha(0);
  removeFromSuperview();
}

void PrizePopView::showCheckFailure(const QString& message, const QString& button) {
  FLAlertView::showAlertTitle(QStringLiteral("提示"), message, {button});
}

void PrizePopView::askConfirmation(const QString& message, const QString& confirmTitle,
                                   std::function<void()> confirmed) {
  FLAlertView::showAlertTitle(QStringLiteral("提示"), message,
                              {QStringLiteral("取消"), confirmTitle},
                              [self = QPointer(this), confirmed](int index) {
                                // Index 0 is the cancel button and does nothing; the callback also
                                // needs the pop-up to still exist.
                                if (index == 1 && self && confirmed) confirmed();
                              });
}

void PrizePopView::keyboardWillShow() {
  if (keyboardTop() < 0) return;
  QRectF f = m_box->frame();
  f.moveTop(keyboardTop());
  m_box->setFrame(f);
}

void PrizePopView::keyboardWillHide() {
  if (keyboardTop() < 0) return;
  centreBox();
}

void PrizePopView::endEditing() {
  // Clearing a focused input's focus sends it a FocusOut, which recentres the box through
  // eventFilter() while watching is on.
  for (const QPointer<QObject>& input : m_inputs)
    if (auto* w = qobject_cast<QWidget*>(input.data()); w && w->hasFocus()) w->clearFocus();
}

void PrizePopView::watchInputs() {
  // Only inputs already inside the box are found, so later ones go unwatched; the three widget
  // types are collected separately because none derives from another.
  QList<QWidget*> inputs;
  for (QLineEdit* e : m_box->findChildren<QLineEdit*>())
    inputs.append(e);
  for (QPlainTextEdit* e : m_box->findChildren<QPlainTextEdit*>())
    inputs.append(e);
  for (QTextEdit* e : m_box->findChildren<QTextEdit*>())
    inputs.append(e);
  for (QWidget* w : inputs) {
    w->installEventFilter(this);
    m_inputs.append(w);
  }
}

bool PrizePopView::eventFilter(QObject* watched, QEvent* event) {
  if (m_watching) {
    // The subclass learns which input starts editing before the box moves.
    if (event->type() == QEvent::FocusIn) {
      inputWillBeginEditing(watched);
      keyboardWillShow();
    }
    if (event->type() == QEvent::FocusOut) keyboardWillHide();
  }
  // The event goes on to View::eventFilter, whose result decides whether the input still receives
  // it.
  return View::eventFilter(watched, event);
}

Button* PrizePopView::addBoxButton(const QRectF& frame, const QString& title, bool plain) {
  auto* button = new Button(frame);
  button->setTitle(title);
  button->setFont(Fonts::system(15));
  button->setTitleColor(plain ? UIColorHexBinary::darkTextGrayColor() : QColor(Qt::white));
  button->setBackgroundColor(plain ? UIColorHexBinary::backgroundLightGrayColor()
                                   : UIColorHexBinary::defineGlobalColor());
  button->setCornerRadius(4);
  m_box->addSubview(button);
  return button;
}

void PrizePopView::addBottomButtons(const QString& cancelTitle, std::function<void()> cancel,
                                    const QString& confirmTitle, std::function<void()> confirm) {
  constexpr double kInset = 20, kHeight = 40, kGap = 10;
  const QSizeF size = m_box->frame().size();
  // For a 300 x 200 box: y = 200 - 20 - 40 = 140, and each button is (300 - 40 - 10) / 2 = 125
  // wide, at x 20 and 155.
  const double y = size.height() - kInset - kHeight;
  const double w = (size.width() - 2 * kInset - kGap) / 2;
  addBoxButton(QRectF(kInset, y, w, kHeight), cancelTitle, true)
      ->addAction([cancel = std::move(cancel)](Button*) { cancel(); });
  addBoxButton(QRectF(kInset + w + kGap, y, w, kHeight), confirmTitle)
      ->addAction([confirm = std::move(confirm)](Button*) { confirm(); });
}

Label* PrizePopView::addBoxLabel(const QRectF& frame, const QString& text, double fontSize) {
  auto* label = new Label(frame);
  label->setFont(Fonts::system(fontSize));
  label->setNumberOfLines(0);
  label->setTextAlignment(Qt::AlignCenter);
  label->setText(text);
  m_box->addSubview(label);
  return label;
}
