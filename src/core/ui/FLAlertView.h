#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "platform/MainQueue.h"
#include "platform/ui/View.h"

class Button;
class Label;
class GestureRecognizer;

using FLAlertViewCallback = std::function<void(int index)>;

// The app's alert: a full-screen view with a centred box holding a title, a
// message and a row of image buttons. One alert is up at a time: showing a new
// one dismisses the newest alert on screen. It only shows: a server message
// that ends the session has signed the user out as its reply arrived
// (SessionEndingReplies), whether its alert shows at once or waits.
//
// An outcome alert (showOutcomeAlert: what became of a payment or of a write
// that spends) is the exception: it stays until the user closes it, with a
// button or a tap outside its box. Meanwhile every later alert, an outcome
// alert too, waits, in the order it was shown, and no later alert or
// dismissNewest() takes the outcome away. When it has gone the waiting alerts
// come one after another, each staying until it goes; the last of them is
// again an ordinary alert that the next one replaces. A waiting alert shows on
// the front window of its turn; should the window in front when it was shown
// (or the view it was shown in) have gone by then, it goes without showing, as
// it would have gone with that window. Its automatic removal counts from when
// it shows. The progress HUD stays above alerts: an alert shown or kept under
// it waits for no HUD and is answered once the HUD has gone.
//
// A shown alert belongs to where it is shown: dismissing it (fade, then
// removal) frees it, unless it was shown with PopupOwnership::Caller; then it
// survives its dismissal to be shown again and the caller deletes it. A
// waiting alert dismissed before its turn never shows, and is freed the same
// way.
class FLAlertView : public View {
  Q_OBJECT
 public:
  static constexpr double kBaseHeight = 200;
  static constexpr double kMessageFitHeight = 82;
  static constexpr double kFade = 0.25;
  // "确定": the button most alerts close with.
  static const QString kOk;

  static FLAlertView* showAlertTitle(const QString& title, const QString& msg,
                                     const QStringList& buttonTitles,
                                     FLAlertViewCallback callBack = {});
  // An alert telling what became of a payment or of a write that spends:
  // shown as showAlertTitle shows (replacing an ordinary alert on screen),
  // then kept until the user closes it (see above).
  static FLAlertView* showOutcomeAlert(const QString& title, const QString& msg,
                                       const QStringList& buttonTitles,
                                       FLAlertViewCallback callBack = {});
  static FLAlertView* autoRemoveAlert(const QString& title, const QString& msg, double delay);
  // Dismisses the newest alert on screen, if any, unless it is an outcome
  // alert: that one stays.
  static void dismissNewest();
  static QList<FLAlertView*> alertsOnScreen();
  // The alerts waiting for their turn, first to show first.
  static QList<FLAlertView*> alertsWaiting();
  // How much taller than size.height() the text is in the font at size.width().
  static double hightChangedByText(const QString& text, const QSizeF& size, const QFont& font);

  FLAlertView();
  void initWithTitle(const QString& title, const QString& msg, const QStringList& buttonTitles,
                     FLAlertViewCallback callBack);
  // Adds the alert to `superView`, or to the front window when nullptr; while
  // an outcome alert is up, or others wait, it waits for its turn.
  void showWithSuperView(View* superView, PopupOwnership ownership = PopupOwnership::Host);
  bool isOutcome() const { return m_outcome; }
  void dismiss();
  void setAutoRemoveDelay(double seconds);
  void showCancelButton();
  void convertButtonToGrayAtIndex(int index);
  void addSingleRecognizer();
  void removeSingleRecognizer();

  // Runs once on the main queue's next turn after the alert went, however it
  // went: a button (after the button's callback), a tap outside the box, its
  // automatic removal, a dismissal, the next alert replacing it, or, waiting,
  // its window going before its turn. A caller waiting for an answer learns
  // here that none will come.
  std::function<void()> closed;

  View* backgroundView() const { return m_background; }
  Label* titleLabel() const { return m_title; }
  Label* msgLabel() const { return m_msg; }
  View* buttonY() const { return m_buttonRow; }
  Button* cancelbutton() const { return m_cancel; }
  QList<Button*> buttons() const { return m_buttons; }
  double backHLayout() const { return m_boxHeight; }

 private:
  // Where a waiting alert is to show when its turn comes.
  struct Place {
    QPointer<View> superView;
    bool inView = false;
    QPointer<View> window;
    PopupOwnership ownership = PopupOwnership::Host;
  };

  static FLAlertView* make(const QString& title, const QString& msg,
                           const QStringList& buttonTitles, FLAlertViewCallback callBack,
                           bool outcome);
  // Whether an alert on screen holds it: an outcome alert, or any alert while
  // others wait behind it.
  static bool screenHeld();
  // Shows the waiting alerts whose turn has come.
  static void showWaiting();
  void present(View* superView, PopupOwnership ownership);
  // A waiting alert that goes without having shown.
  void dropWaiting();
  void buttonPressed(Button* button);
  void setBoxHeight(double height);

  View* m_background;
  Label* m_title;
  Label* m_msg;
  View* m_buttonRow;
  Button* m_cancel;
  QList<Button*> m_buttons;
  FLAlertViewCallback m_callback;
  double m_boxHeight = kBaseHeight;
  GestureRecognizer* m_tap = nullptr;
  MainQueue::TaskId m_autoRemove = 0;
  // A waiting alert's automatic removal, started when it shows (< 0: none).
  double m_autoRemoveDelay = -1;
  bool m_outcome = false;
  Place m_place;
};

// The front window: the last window on the main screen at the normal level.
namespace UIWindowFrontWindow {

// Adds the view to the front window; false when there is none. The window owns
// the view (it is freed when removed, or at once when there is no front
// window) unless the caller keeps it with PopupOwnership::Caller
// (Application::addViewToFront).
bool AddViewToFront(View* view, PopupOwnership ownership = PopupOwnership::Host);

}  // namespace UIWindowFrontWindow
