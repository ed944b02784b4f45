#pragma once

#include <QColor>
#include <QString>

#include "platform/ui/TableView.h"

class Button;
class ImageView;
class Label;
class TaskModelItem;

// One task: icon, name, reward and the button whose look follows the task's
// state.
class TaskTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr char kIdentifier[] = "kTaskTableViewCellIdentify";
  static constexpr double kHeight = 74;

  // The button of a state: "1" claimed, "2" ready to claim, "3" not done.
  struct ButtonState {
    QString title;
    QColor titleColor;  // invalid: the layout's colour
    bool enabled = true;
    bool clearBackground = false;
  };
  static ButtonState buttonState(const TaskModelItem& task);

  TaskTableViewCell();
  void fill(const TaskModelItem& task);

  ImageView* iconImage() const { return m_icon; }
  Label* taskName() const { return m_name; }
  Label* taskAward() const { return m_award; }
  Button* taskButton() const { return m_button; }

 protected:
  void layoutSubviews() override;

 private:
  ImageView* m_icon;
  Label* m_name;
  Label* m_award;
  Button* m_button;
  View* m_separator;
};
