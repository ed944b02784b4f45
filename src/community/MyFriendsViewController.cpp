/*
 * Hosts an FLPeoplePickerViewController as a full-size child and sets it up for either the friends
 * list or the prize-giving mode. viewDidLoad embeds the picker and wires its success callback.
 * viewWillAppear passes statusPicker and prizeInfo to the picker on every appearance, so values
 * set after loading still reach it before it shows.
 */
#include "community/MyFriendsViewController.h"

#include "community/FLPeoplePickerViewController.h"
#include "core/ui/FLNavBar.h"
#include "platform/ui/NavigationController.h"

MyFriendsViewController::MyFriendsViewController() : prizeInfo{{"id", "0"}, {"name", "奖品名称"}} {}

void MyFriendsViewController::viewDidLoad() {
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
  setNavigationBarShouldUpdateWithGlobalColor(true);
  m_people = new FLPeoplePickerViewController;
  // The picker's callback can run after this controller is gone; the QPointer turns such a late
  // call into a no-op.
  QPointer<MyFriendsViewController> self(this);
  m_people->didSuccessWithGivingPrizes = [self] {
    if (!self) return;
    if (self->didSuccessWithGivingPrizes) self->didSuccessWithGivingPrizes();
    // Pops back when there is a controller beneath this one on the navigation stack; otherwise it
    // leaves through the nav bar's back action.
    if (NavigationController* nav = self->navigationController();
        nav && nav->viewControllers().size() > 1)
      nav->popViewController(true);
    else
      UIViewControllerFLNavBar::backAction(self);
  };
  addChildViewController(m_people);
  m_people->view()->setFrame(view()->bounds());
  view()->addSubview(m_people->view());
}

void MyFriendsViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  m_people->setStatusPicker(statusPicker);
  m_people->setPrizeInfo(prizeInfo);
  setTitle(statusPicker == 1 ? QStringLiteral("转赠给好友") : QStringLiteral("我的好友"));
}
