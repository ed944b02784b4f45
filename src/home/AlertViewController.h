#pragma once

#include "platform/ui/ViewController.h"

class FLRultView;

// The shake rules screen, shown by the home screen as a fading pop-up: the
// rules panel with "摇奖规则详细说明" and the shake rules.
class AlertViewController : public ViewController {
  Q_OBJECT
 public:
  FLRultView* rultView() const { return m_rult; }

 protected:
  void loadView() override;

 private:
  FLRultView* m_rult = nullptr;
};
