#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/ui/View.h"

class NavigationController;
class NavigationItem;

// How the pop-up presenter brings a pop-up in and takes it out.
enum class PopupTransition {
  FromBottom = 1,  // in from the bottom, out at the top
  FromRight = 2,   // in from the right, out to the left
  DownAndOut = 3,  // in from the bottom, out at the bottom
  Fade = 4,        // fades in and out
};

// A screen. Its view is made on first use (loadView(), sized to its
// container's area, then viewDidLoad());
// the appearance calls come when the view enters or leaves a shown window, or
// when a container (navigation, presentation) moves it, always in the order
// will-appear, did-appear, will-disappear, did-disappear.
//
// Controllers are QObjects: a parent controller, a navigation stack, a window
// or a presenting screen owns the controllers it holds; a pop-up host owns its
// pop-ups unless they were shown with PopupOwnership::Caller.
class ViewController : public QObject {
  Q_OBJECT
 public:
  ViewController();
  ~ViewController() override;

  View* view();
  bool isViewLoaded() const { return m_view != nullptr; }
  // Sets the view before it loads (a screen built elsewhere); viewDidLoad follows.
  void setView(View* view);

  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  virtual void updateViewConstraints() {}
  bool isVisible() const { return m_appearance == Appearance::Appeared; }

  QString title() const;
  void setTitle(const QString& title);
  NavigationItem* navigationItem();
  NavigationController* navigationController() const;

  // Containment.
  ViewController* parentViewController() const { return m_parentController; }
  QList<ViewController*> childViewControllers() const;
  void addChildViewController(ViewController* child);
  void removeFromParentViewController();

  // Modal presentation over the whole window (slides up from the bottom).
  void presentViewController(ViewController* controller, bool animated,
                             std::function<void()> completion = {});
  // Dismisses what this screen presented, or this screen (or the container it
  // is in) when it was presented. The dismissed controller is deleted later.
  bool dismissViewController(bool animated, std::function<void()> completion = {});
  ViewController* presentedViewController() const { return m_presented; }
  ViewController* presentingViewController() const;

  // The pop-up presenter: shows `popup`'s view centred over this screen (its
  // size kept) on a dimmed background, coming in by `transition`. A tap on the
  // dimmed background dismisses it with the transition it came with. Showing a
  // pop-up while another is up fades the other out; showing the one that is up
  // does nothing.
  //
  // Ownership: with PopupOwnership::Host (the default) the screen owns the
  // pop-up and deletes it when its dismissal animation ends, or with itself.
  // Show a new one each time. With PopupOwnership::Caller the caller keeps it
  // (and deletes it): it survives its dismissal, and the screen going, to be
  // shown again. `dismissed` runs after the dismissal animation, unless this
  // screen is gone by then.
  void presentPopupViewController(ViewController* popup, PopupTransition transition,
                                  std::function<void()> dismissed = {},
                                  PopupOwnership ownership = PopupOwnership::Host);
  // Called on the host or on the pop-up itself; nothing happens when no
  // pop-up is up (a second dismissal, say).
  void dismissPopupViewController(PopupTransition transition);
  ViewController* popupViewController() const { return m_popup; }
  static constexpr double kPopupAnimationDuration = 0.35;

  // Container transitions: containers call these around moving a child.
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();
  // The view tree under `root` entered or left a window.
  static void viewTreeChanged(View* root);

 protected:
  virtual void navigationItemChanged() {}
  // The frame a child screen's view gets in this container: its view takes
  // it before its viewDidLoad, so that it builds at the size it is shown.
  // Null (the default): the child keeps the size loadView gave it.
  virtual QRectF childViewFrame() const { return QRectF(); }

 private:
  enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
  friend class NavigationItem;
  void treeAppearance(bool inWindow);
  void transition(bool appearing, bool animated, bool propagate);
  void finishTransition(bool propagate);
  ViewController* topController();
  void finishPopupDismissal(ViewController* popup);
  void releasePopups();

  QPointer<View> m_view;
  bool m_loading = false;
  Appearance m_appearance = Appearance::Disappeared;
  bool m_transitionAnimated = false;
  NavigationItem* m_navigationItem = nullptr;
  QPointer<ViewController> m_parentController;
  QPointer<ViewController> m_presented;
  QPointer<ViewController> m_presenting;
  QPointer<View> m_hiddenPresenterView;
  int m_hiddenPresenterIndex = 0;
  // As a host: the pop-up up now, its dimming and callback, and every pop-up
  // shown or still going out.
  QPointer<ViewController> m_popup;
  QPointer<View> m_popupOverlay;
  std::function<void()> m_popupDismissed;
  QList<QPointer<ViewController>> m_hostedPopups;
  // As a pop-up: the screen it is on (until its dismissal ends) and who owns it.
  QPointer<ViewController> m_popupHost;
  PopupOwnership m_popupOwnership = PopupOwnership::Host;
};

// The title and bar items a screen shows in its navigation bar. Bar items are
// custom views (buttons, mostly 40 x 40 points).
class NavigationItem : public QObject {
  Q_OBJECT
 public:
  explicit NavigationItem(ViewController* owner);
  // The item owns its bar views: a bar shows them only while the item is on top.
  ~NavigationItem() override;
  QString title() const { return m_title; }
  void setTitle(const QString& title);
  View* titleView() const { return m_titleView; }
  void setTitleView(View* view);
  View* leftBarButtonItem() const { return m_left; }
  void setLeftBarButtonItem(View* customView);
  QList<View*> rightBarButtonItems() const;
  View* rightBarButtonItem() const;
  void setRightBarButtonItem(View* customView);
  void setRightBarButtonItems(const QList<View*>& customViews);

 Q_SIGNALS:
  void changed();

 private:
  void adopt(View* view);
  QString m_title;
  QPointer<View> m_titleView;
  QPointer<View> m_left;
  QList<QPointer<View>> m_right;
};
