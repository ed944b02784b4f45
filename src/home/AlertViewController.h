#pragma once

#include "platform/ui/ViewController.h"

class Label;

// The shake rules, shown by the home screen as a fading pop-up: a small
// rounded, half-transparent white panel with the title "摇奖规则详细说明" and
// the five rules. No actions of its own; a tap on the dimmed background
// closes it.
class AlertViewController : public ViewController {
  Q_OBJECT
 public:
  static const QString kTitle;
  static const QString kRules;

  Label* titleView() const { return m_title; }
  Label* rulesLabel() const { return m_rules; }

 protected:
  void viewDidLoad() override;

 private:
  void AlertText();

  Label* m_title = nullptr;
  Label* m_rules = nullptr;
};
