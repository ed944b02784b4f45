#pragma once

#include <QString>

class ViewController;
class TableView;
#include <functional>

// The navigation-bar operations of every screen (table screens included).
namespace UIViewControllerFLNavBar {

// A 40 x 40 "home_left_menu" button on the left that opens the side menu.
void setHomeLeftBarItem(ViewController* screen);
void showLeftMenu();
// The back button's look: "back_btn_w", "back_btn_r", or no image.
enum class BackItemStyle { White = 0, Red = 1, None = 2 };

void setLeftBarBackItem(ViewController* screen, BackItemStyle style);
void setLeftBarBackItemRed(ViewController* screen);
void setLeftBarBackItemWhite(ViewController* screen);
// Pops the screen, or dismisses it when nothing was popped.
void backAction(ViewController* screen);
// The screen registered under the storyboard and identifier, or nullptr (logged).
ViewController* getControllerByStoryboardName(const QString& storyboard,
                                              const QString& storyboardID);
bool pushCtrWithStoryboardName(ViewController* screen, const QString& storyboard,
                               const QString& storyboardID);
bool navPushCtrWithStoryboardName(ViewController* screen, const QString& storyboard,
                                  const QString& storyboardID);

}  // namespace UIViewControllerFLNavBar

// Pull-to-refresh and load-more on a table, with the app's state views.
namespace UITableViewPull {

void addPullAction(TableView* table, std::function<void()> action);
void startPull(TableView* table);
void resetPull(TableView* table);
void addInfinite(TableView* table, bool shown, std::function<void()> completion = {});
void resetInfinite(TableView* table);

}  // namespace UITableViewPull
