#pragma once

#include <QVariantMap>
#include <functional>

#include "core/ui/BaseViewController.h"

class FLPeoplePickerViewController;

// "我的好友" (friends mode, 0: invite contacts by SMS) and "转赠给好友" (give
// mode, 1: give the prize of prizeInfo to a contact). The prize screens set
// statusPicker 1 and prizeInfo {"id": exchange id, "name": prize name} and
// push it; an accepted gift pops it.
class MyFriendsViewController : public BaseViewController {
  Q_OBJECT
 public:
  MyFriendsViewController();

  int statusPicker = 0;
  QVariantMap prizeInfo;
  // Told when a gift was accepted.
  std::function<void()> didSuccessWithGivingPrizes;

  FLPeoplePickerViewController* peopleVC() const { return m_people; }

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  FLPeoplePickerViewController* m_people = nullptr;
};
