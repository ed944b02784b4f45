#pragma once

#include <functional>

#include "prizes/PrizeBaseTableViewCell.h"

class Button;

// A phone row: "%@:%@" with the label and the number, and a call control
// that hands both to `phoneAction` (the screen's phone sheet).
class PrizePhoneTableViewCell : public PrizeBaseTableViewCell {
  Q_OBJECT
 public:
  static constexpr double kHeight = 50;

  PrizePhoneTableViewCell();
  void setPhoneNumber(const QString& phone, const QString& target);
  void setPhoneAction(std::function<void(const QString& target, const QString& phone)> action) {
    m_action = std::move(action);
  }
  void callPhone();

  QString phone() const { return m_phone; }
  QString target() const { return m_target; }
  Label* phoneLabel() const { return m_label; }
  Button* callButton() const { return m_call; }

 protected:
  void layoutSubviews() override;

 private:
  QString m_phone;
  QString m_target;
  std::function<void(const QString&, const QString&)> m_action;
  View* m_card;
  Label* m_label;
  Button* m_call;
};
