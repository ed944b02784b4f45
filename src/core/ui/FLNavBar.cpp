/*
 * Gives a screen its navigation-bar buttons, moves between storyboard screens, and attaches
 * pull-to-refresh and infinite-scrolling views to a table. The back button holds its screen
 * through a QPointer, so a tap after the screen is gone does nothing. The table helpers post their
 * state changes to the next main-queue turn and check there that the table still exists.
 */
#include "core/ui/FLNavBar.h"

#include <QPointer>

#include "core/model/FLNotificationNames.h"
#include "core/ui/FLSideMenu.h"
#include "core/ui/RefreshViews.h"
#include "core/ui/UiLog.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

namespace UIViewControllerFLNavBar {

void setHomeLeftBarItem(ViewController* screen) {
  auto* button = new Button(QRectF(0, 0, 40, 40));
  button->setBackgroundImage(Image::named("home_left_menu"));
  button->addAction([](Button*) { showLeftMenu(); });
  screen->navigationItem()->setLeftBarButtonItem(button);
}

void showLeftMenu() {
  // The menu opens only when there is a current one; the left-menu notification is posted either
  // way.
  if (FLSideMenu* menu = FLSideMenu::current()) menu->showLeftViewController(true);
  NotificationCenter::defaultCenter().post(kFLNotificationForLeftMenuShow);
}

void setLeftBarBackItem(ViewController* screen, BackItemStyle style) {
  auto* button = new Button(QRectF(0, 0, 40, 40));
  // A style other than Red or White leaves the button without an image.
  if (style == BackItemStyle::Red) button->setBackgroundImage(Image::named("back_btn_r"));
  if (style == BackItemStyle::White) button->setBackgroundImage(Image::named("back_btn_w"));
  QPointer<ViewController> weak(screen);
  button->addAction([weak](Button*) {
    if (weak) backAction(weak);
  });
  screen->navigationItem()->setLeftBarButtonItem(button);
}

void setLeftBarBackItemRed(ViewController* screen) {
  setLeftBarBackItem(screen, BackItemStyle::Red);
}

void setLeftBarBackItemWhite(ViewController* screen) {
  setLeftBarBackItem(screen, BackItemStyle::White);
}

void backAction(ViewController* screen) {
  NavigationController* nav = screen->navigationController();
  // Falls back to dismissing the screen when it has no navigation controller or the pop returns
  // false.
  if (nav && nav->popViewController(true)) return;
  screen->dismissViewController(true);
}

ViewController* getControllerByStoryboardName(const QString& storyboard,
                                              const QString& storyboardID) {
  // Logs and returns nullptr for an unknown storyboard or identifier, so callers must check the
  // result.
  if (!Storyboard::hasStoryboard(storyboard)) {
    qCWarning(lcUi).noquote() << QString("Local: not found %1 storyboard!").arg(storyboard);
    return nullptr;
  }
  ViewController* controller = Storyboard::instantiate(storyboard, storyboardID);
  if (!controller) {
    qCWarning(lcUi).noquote()
        << QString("Local:view controller not found %1 in storyboard!").arg(storyboardID);
  }
  return controller;
}

bool pushCtrWithStoryboardName(ViewController* screen, const QString& storyboard,
                               const QString& storyboardID) {
  // Presents modally when a controller was made; the result is true whether or not one was.
  if (ViewController* c = getControllerByStoryboardName(storyboard, storyboardID))
    screen->presentViewController(c, true);
  return true;
}

bool navPushCtrWithStoryboardName(ViewController* screen, const QString& storyboard,
                                  const QString& storyboardID) {
  NavigationController* nav = screen->navigationController();
  ViewController* c = getControllerByStoryboardName(storyboard, storyboardID);
  // A controller made without a navigation controller to take it is deleted, since nothing else
  // owns it; delete on nullptr does nothing.
  if (!c || !nav) {
    delete c;
    return false;
  }
  nav->pushViewController(c, true);
  return true;
}

}  // namespace UIViewControllerFLNavBar

namespace UITableViewPull {

namespace {
void installStateViews(RefreshControlView* control, RefreshPlace place) {
  // Registers a state view for each of the states 2, 0 and 1, each made for the given place.
  for (int state : {2, 0, 1})
    control->setCustomView(new ZZSXSVRefurbishStateView(state, place), state);
}
}  // namespace

void addPullAction(TableView* table, std::function<void()> action) {
  table->addPullToRefresh(std::move(action));
  // The control exists only after addPullToRefresh, so its state views are installed afterwards.
  installStateViews(table->pullToRefreshView(), RefreshPlace::Top);
}

void startPull(TableView* table) {
  // Does nothing on a table with no pull-to-refresh added.
  if (table->pullToRefreshView()) table->pullToRefreshView()->trigger();
}

void resetPull(TableView* table) {
  QPointer<TableView> weak(table);
  // Runs on the next turn; the QPointer skips a table destroyed meanwhile, then the spinner stops
  // and the table scrolls back to the top, animated.
  MainQueue::main().post([weak] {
    if (!weak) return;
    if (weak->pullToRefreshView()) weak->pullToRefreshView()->stopAnimating();
    weak->setContentOffset(QPointF(0, 0), true);
  });
}

void addInfinite(TableView* table, bool shown, std::function<void()> completion) {
  // The scrolling view is made once, on the first call with shown true; later calls reuse it and
  // ignore their completion.
  if (shown && !table->infiniteScrollingView()) {
    table->addInfiniteScrolling(std::move(completion));
    installStateViews(table->infiniteScrollingView(), RefreshPlace::Bottom);
  }
  QPointer<TableView> weak(table);
  // Also deferred to the next turn: the view is shown or hidden and its spinner stopped, skipped
  // if the table or the view is gone.
  MainQueue::main().post([weak, shown] {
    if (!weak || !weak->infiniteScrollingView()) return;
    weak->infiniteScrollingView()->setShown(shown);
    weak->infiniteScrollingView()->stopAnimating();
  });
}

void resetInfinite(TableView* table) {
  // Hides and then shows again, both on the next turn in that order, which stops the spinner and
  // keeps the existing completion.
  addInfinite(table, false);
  addInfinite(table, true);
}

}  // namespace UITableViewPull
