/*
 * Implements the alert box and the queue that decides when alerts show: onScreen() lists shown
 * alerts oldest first and waiting() the ones held back. make() replaces the newest ordinary alert
 * when the screen is free, then showWithSuperView either presents at once or records a Place and
 * queues the alert. dismiss() and an alert's destruction lead to showWaiting(), which presents
 * queued alerts in order until screenHeld() turns true again. Both lists hold QPointers, so
 * deleted alerts appear as nulls that readers skip or purge, and closed is posted to a later turn
 * rather than called in place.
 */
#include "core/ui/FLAlertView.h"

#include <utility>

#include "core/ui/StringHelpers.h"
#include "core/ui/UiLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

const QString FLAlertView::kOk = QStringLiteral("确定");

namespace {

constexpr double kBoxWidth = 280;

QList<QPointer<FLAlertView>>& onScreen() {
  // Alerts shown and not yet dismissed, oldest first; dismissNewest() looks only at the last
  // entry.
  static QList<QPointer<FLAlertView>> list;
  return list;
}

// Alerts shown while the screen was held, first shown first.
QList<QPointer<FLAlertView>>& waiting() {
  static QList<QPointer<FLAlertView>> list;
  return list;
}

}  // namespace

namespace UIWindowFrontWindow {

bool AddViewToFront(View* view, PopupOwnership ownership) {
  return Application::addViewToFront(view, ownership);
}

}  // namespace UIWindowFrontWindow

FLAlertView::FLAlertView() : View(Screen::bounds()) {
  setWindowLevel(WindowLevel::Alerts);
  // The full-screen dim behind the box: black at alpha 77 of 255.
  setBackgroundColor(QColor(0, 0, 0, 77));
  m_background = new View(QRectF(0, 0, kBoxWidth, kBaseHeight));
  m_background->setBackgroundColor(Qt::white);
  m_background->setCornerRadius(5);
  m_background->setMasksToBounds(true);
  addSubview(m_background);

  m_title = new Label(QRectF(20, 14, kBoxWidth - 40, 26));
  m_title->setFont(Fonts::boldSystem(17));
  m_title->setTextAlignment(Qt::AlignHCenter);
  m_title->setTextColor(QColor(0x33, 0x33, 0x33));
  m_background->addSubview(m_title);

  m_msg = new Label(QRectF(20, 46, kBoxWidth - 40, kMessageFitHeight));
  m_msg->setFont(Fonts::system(15));
  m_msg->setNumberOfLines(0);
  m_msg->setTextAlignment(Qt::AlignHCenter);
  m_msg->setTextColor(QColor(0x66, 0x66, 0x66));
  // A flexible height lets the message grow with the box when setBoxHeight enlarges it.
  m_msg->setAutoresizingMask(FlexibleHeight);
  m_background->addSubview(m_msg);

  // The button row sits 62 points above the box's bottom and keeps that distance as the box grows,
  // through its flexible top margin.
  m_buttonRow = new View(QRectF(20, kBaseHeight - 62, kBoxWidth - 40, 50));
  m_buttonRow->setAutoresizingMask(FlexibleTopMargin);
  m_background->addSubview(m_buttonRow);

  m_cancel = new Button(QRectF(kBoxWidth - 34, 4, 30, 30));
  m_cancel->setTitle(QString::fromUtf8("×"));
  m_cancel->setTitleColor(QColor(0x99, 0x99, 0x99));
  m_cancel->setFont(Fonts::system(22));
  m_cancel->setHidden(true);
  // The × button dismisses without going through buttonPressed, so the callback is not called.
  m_cancel->addAction([this](Button*) { dismiss(); });
  m_background->addSubview(m_cancel);
  setBoxHeight(kBaseHeight);
  // Should it go without a dismissal (its window closed), those waiting
  // behind it take their turn.
  connect(this, &QObject::destroyed, [] {
    if (!waiting().isEmpty()) MainQueue::main().post(&FLAlertView::showWaiting);
  });
}

void FLAlertView::setBoxHeight(double height) {
  // Centres the box for the given height; on a 375-wide view the 280-wide box starts at x = 47.5.
  m_boxHeight = height;
  m_background->setFrame(QRectF((bounds().width() - kBoxWidth) / 2,
                                (bounds().height() - height) / 2, kBoxWidth, height));
}

FLAlertView* FLAlertView::make(const QString& title, const QString& msg,
                               const QStringList& buttonTitles, FLAlertViewCallback callBack,
                               bool outcome) {
  // It takes the place of the ordinary alert on screen, or waits its turn.
  if (!screenHeld() && waiting().isEmpty()) dismissNewest();
  auto* alert = new FLAlertView;
  alert->m_outcome = outcome;
  alert->addSingleRecognizer();
  alert->initWithTitle(title, msg, buttonTitles, std::move(callBack));
  alert->showWithSuperView(nullptr);
  return alert;
}

FLAlertView* FLAlertView::showAlertTitle(const QString& title, const QString& msg,
                                         const QStringList& buttonTitles,
                                         FLAlertViewCallback callBack) {
  return make(title, msg, buttonTitles, std::move(callBack), false);
}

FLAlertView* FLAlertView::showOutcomeAlert(const QString& title, const QString& msg,
                                           const QStringList& buttonTitles,
                                           FLAlertViewCallback callBack) {
  return make(title, msg, buttonTitles, std::move(callBack), true);
}

FLAlertView* FLAlertView::autoRemoveAlert(const QString& title, const QString& msg, double delay) {
  // No buttons and no callback: it closes by a tap outside the box or by the delay.
  FLAlertView* alert = showAlertTitle(title, msg, {}, {});
  alert->setAutoRemoveDelay(delay);
  return alert;
}

void FLAlertView::dismissNewest() {
  auto& list = onScreen();
  // Alerts deleted without a dismissal are purged before the newest is looked at.
  list.removeAll(nullptr);
  // An outcome alert on top shields those beneath it, since only the newest is ever considered.
  if (!list.isEmpty() && !list.last()->m_outcome) list.last()->dismiss();
}

QList<FLAlertView*> FLAlertView::alertsOnScreen() {
  QList<FLAlertView*> out;
  for (const auto& a : onScreen()) {
    if (a) out << a;
  }
  return out;
}

QList<FLAlertView*> FLAlertView::alertsWaiting() {
  QList<FLAlertView*> out;
  for (const auto& a : waiting()) {
    if (a) out << a;
  }
  return out;
}

bool FLAlertView::screenHeld() {
  // Any live waiting alert makes every live alert on screen hold the screen, so the queue drains
  // one alert at a time.
  const bool othersWait = !alertsWaiting().isEmpty();
  for (const auto& a : onScreen()) {
    if (a && (a->m_outcome || othersWait)) return true;
  }
  return false;
}

void FLAlertView::showWaiting() {
  auto& queue = waiting();
  // Each presented alert joins onScreen(); while more wait it holds the screen, so one pass
  // normally shows one alert, plus any skipped before it.
  while (!queue.isEmpty() && !screenHeld()) {
    const QPointer<FLAlertView> next = queue.takeFirst();
    if (!next) continue;
    // A Place recorded for a super view checks that view, one recorded without checks the front
    // window taken then; either gone means the alert is dropped.
    if (next->m_place.inView ? !next->m_place.superView : !next->m_place.window) {
      qCInfo(lcUi) << "a waiting alert's window went before its turn";
      next->dropWaiting();
      continue;
    }
    // The place is consumed here: presenting uses the super view and ownership recorded when it
    // was asked to show, or else whichever window is in front now.
    const Place place = std::exchange(next->m_place, {});
    // It fades in now, not when it was made.
    next->setAlpha(0);
    next->present(place.superView, place.ownership);
    View::animate(kFade, [next] {
      if (next) next->setAlpha(1);
    });
  }
}

double FLAlertView::hightChangedByText(const QString& text, const QSizeF& size, const QFont& font) {
  // Measures at the label's width with a 1000-point height cap; a message needing 120 points
  // against the 82 that fit grows the box by 38 to 238.
  const QSizeF need = NSStringSize::calculateSize(text, QSizeF(size.width(), 1000), font);
  return std::max(0.0, need.height() - size.height());
}

void FLAlertView::initWithTitle(const QString& title, const QString& msg,
                                const QStringList& buttonTitles, FLAlertViewCallback callBack) {
  setBoxHeight(kBaseHeight);
  // A null string leaves the label as it is, while an empty one clears it.
  if (!title.isNull()) m_title->setText(title);
  if (!msg.isNull()) {
    m_msg->setText(msg);
    const double grow =
        hightChangedByText(msg, QSizeF(m_msg->bounds().width(), kMessageFitHeight), m_msg->font());
    if (grow > 0) setBoxHeight(kBaseHeight + grow);
  }
  const Image normal = Image::named("jcxq_105_c");
  const Image highlighted = Image::named("jcxq_105_b");
  const double rowWidth = m_buttonRow->bounds().width();
  const int count = int(buttonTitles.size());
  for (int k = 0; k < count; ++k) {
    // Each button is centred in an equal slot of the row; with the 240-wide row and two buttons
    // the slots are 0 to 120 and 120 to 240.
    const double slot = count > 0 ? rowWidth / count : 0;
    const double left = std::floor(slot * k), right = std::floor(slot * (k + 1));
    const QSizeF size = normal.size();
    auto* button = new Button(
        QRectF(left + (right - left - size.width()) / 2, 0, size.width(), size.height()));
    button->setBackgroundImage(normal, Button::Normal);
    button->setBackgroundImage(highlighted, Button::Highlighted);
    button->setTitle(buttonTitles[k]);
    button->setFont(Fonts::named("Arial", 14));
    // The tag is the button's index, which buttonPressed hands to the callback.
    button->setTag(k);
    button->addAction([this](Button* b) { buttonPressed(b); });
    m_buttons << button;
    m_buttonRow->addSubview(button);
  }
  m_callback = std::move(callBack);
  // Fades in from transparent; showWaiting sets alpha to 0 again for an alert that waited.
  setAlpha(0);
  View::animate(kFade, [this] { setAlpha(1); });
}

void FLAlertView::showWithSuperView(View* superView, PopupOwnership ownership) {
  // An alert already on screen is presented again directly, even while the screen is held, so
  // showing it again never queues it behind others.
  if (!onScreen().contains(this) && (screenHeld() || !alertsWaiting().isEmpty())) {
    // Without a super view the front window is recorded only so its turn can check that the window
    // still exists.
    m_place = Place{superView, superView != nullptr,
                    superView ? nullptr : Application::frontWindow(), ownership};
    if (!waiting().contains(this)) waiting() << this;
    // Not freed while it waits; a kept alert still fading out goes at once.
    setDeletesWhenRemoved(false);
    // Taking it off its superview hides it while it waits, without freeing it, since deletion on
    // removal was just turned off.
    if (superview()) removeFromSuperview();
    // The queue is tried at once, as this alert's turn may already have come, for example when
    // others wait but none is on screen.
    showWaiting();
    return;
  }
  present(superView, ownership);
}

void FLAlertView::present(View* superView, PopupOwnership ownership) {
  if (superView) {
    superView->addSubview(this);
    // Host ownership lets the super view free the alert when it is removed; Caller leaves deleting
    // it to the caller.
    setDeletesWhenRemoved(ownership == PopupOwnership::Host);
  } else {
    UIWindowFrontWindow::AddViewToFront(this, ownership);
  }
  // Removing first keeps one entry per alert and moves a re-shown alert to the newest position.
  onScreen().removeAll(this);
  onScreen() << this;
  // A kept alert shown again comes back from its fade-out.
  if (alpha() < 1) View::animate(kFade, [this] { setAlpha(1); });
  // A delay stored while waiting starts now and is reset to -1 so it starts only once.
  if (m_autoRemoveDelay >= 0) setAutoRemoveDelay(std::exchange(m_autoRemoveDelay, -1));
}

void FLAlertView::dropWaiting() {
  waiting().removeAll(this);
  waiting().removeAll(nullptr);
  m_autoRemoveDelay = -1;
  // closed is taken out before posting, so it runs at most once.
  if (closed) MainQueue::main().post(std::exchange(closed, nullptr));
  // Only a Host-owned waiting alert frees itself; deleteLater lets the current call finish first.
  if (std::exchange(m_place, {}).ownership == PopupOwnership::Host) deleteLater();
}

void FLAlertView::buttonPressed(Button* button) {
  // The callback may delete the alert; the QPointer keeps dismiss from running on a freed object.
  QPointer<FLAlertView> self(this);
  if (m_callback) m_callback(button->tag());
  if (self) dismiss();
}

void FLAlertView::addSingleRecognizer() {
  if (m_tap) return;
  m_tap = new TapGestureRecognizer([this](GestureRecognizer* r) {
    const QPointF p = r->locationInView(this);
    const QRectF box = m_background->frame();
    // The point must lie strictly inside the box; a tap on its very edge counts as outside and
    // dismisses.
    const bool strictlyInside =
        p.x() > box.left() && p.x() < box.right() && p.y() > box.top() && p.y() < box.bottom();
    if (!strictlyInside) dismiss();
  });
  addGestureRecognizer(m_tap);
}

void FLAlertView::removeSingleRecognizer() {
  if (!m_tap) return;
  removeGestureRecognizer(m_tap);
  m_tap->deleteLater();
  m_tap = nullptr;
}

void FLAlertView::setAutoRemoveDelay(double seconds) {
  // A waiting alert only stores the delay; present() starts it when the alert shows.
  if (waiting().contains(this)) {
    m_autoRemoveDelay = seconds;
    return;
  }
  // A new delay replaces a running one rather than adding a second timer.
  if (m_autoRemove) MainQueue::main().cancel(m_autoRemove);
  QPointer<FLAlertView> self(this);
  m_autoRemove = MainQueue::main().postAfter(seconds, [self] {
    if (!self) return;
    self->m_autoRemove = 0;
    self->removeSingleRecognizer();
    self->dismiss();
  });
}

void FLAlertView::showCancelButton() {
  m_cancel->setHidden(false);
}

void FLAlertView::convertButtonToGrayAtIndex(int index) {
  if (index < 0 || index >= m_buttons.size()) return;
  // Gray means the normal state shows the highlighted image; the title and action stay.
  m_buttons[index]->setBackgroundImage(Image::named("jcxq_105_b"), Button::Normal);
}

void FLAlertView::dismiss() {
  m_cancel->setHidden(true);
  // A waiting alert never showed, so it leaves the queue instead of fading.
  if (waiting().contains(this)) {
    dropWaiting();
    return;
  }
  if (m_autoRemove) MainQueue::main().cancel(m_autoRemove);
  m_autoRemove = 0;
  onScreen().removeAll(this);
  onScreen().removeAll(nullptr);
  // Later, not here: the alert replacing this one is still being shown.
  if (closed) MainQueue::main().post(std::exchange(closed, nullptr));
  QPointer<FLAlertView> self(this);
  // The completion checks both lists because the alert may have been shown or queued again during
  // the fade; only otherwise is it removed, which frees it when its host owns it.
  View::animate(
      kFade, [this] { setAlpha(0); },
      [self](bool) {
        // Gone unless it was shown again meanwhile; where it was shown decides
        // whether it is freed.
        if (self && !onScreen().contains(self) && !waiting().contains(self))
          self->removeFromSuperview();
      });
  // The next waiting alert shows as this one fades.
  showWaiting();
}
