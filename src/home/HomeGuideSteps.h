#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class HomeADPager;
class TipGIFView;
class ViewController;

// The first-run guide over the home list: each time the list's root is in
// view again it shows the next tip (the side menu, the shake, the detail)
// and decides whether shaking counts; while a guide animation plays the
// pager's arrows step aside. A tip shows only over the list while the list
// is shown, and goes when the list leaves the window.
class HomeGuideSteps : public QObject {
  Q_OBJECT
 public:
  // Listens for the root-in-view and guide-animation notifications.
  HomeGuideSteps(ViewController* screen, HomeADPager* pager);
  ~HomeGuideSteps() override;

  // What the detail tip's coin opens: the detail of the card in view.
  std::function<void()> openDetailInView;

  // The home list is in view again: shaking comes back on by the guide step,
  // and the guide shows its next tip. Nothing happens while the list is not
  // the screen shown (another screen replaced it at the menu's root, or
  // covers it).
  void showRootEvent();
  // The list leaves the window: its tip, if one is up, goes with it.
  void screenLeft();
  // Whether a pop-up is up over the window's root screen.
  bool rootShowsPopup() const;
  void manageGIFViewShow();
  void manageGIFViewDismiss();

 private:
  bool screenShown() const;
  void showTip(TipGIFView* tip);

  QPointer<ViewController> m_screen;
  HomeADPager* m_pager;
  QPointer<TipGIFView> m_tip;
};
