#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class HomeADPager;
class ViewController;

// The first-run guide over the home list: each time the list's root is in
// view again it shows the next tip (the side menu, the shake, the detail)
// and decides whether shaking counts; while a guide animation plays the
// pager's arrows step aside.
class HomeGuideSteps : public QObject {
  Q_OBJECT
 public:
  // Listens for the root-in-view and guide-animation notifications.
  HomeGuideSteps(ViewController* screen, HomeADPager* pager);
  ~HomeGuideSteps() override;

  // What the detail tip's coin opens: the detail of the card in view.
  std::function<void()> openDetailInView;

  // The home list is in view again: shaking comes back on by the guide step,
  // and the guide shows its next tip.
  void showRootEvent();
  // Whether a pop-up is up over the window's root screen.
  bool rootShowsPopup() const;
  void manageGIFViewShow();
  void manageGIFViewDismiss();

 private:
  QPointer<ViewController> m_screen;
  HomeADPager* m_pager;
};
