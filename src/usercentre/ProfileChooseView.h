#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "platform/ui/View.h"

class Button;
class Label;

// The base of the profile's four choosers: a full-screen layer dimmed black
// at 0.3 with a white box of choices in the middle. show() puts it on the
// front window and fades it in over 0.3 s; a tap outside the box fades it out
// and takes it off. A choice calls `block` with its value and takes the
// chooser off at once. The front window owns a shown chooser: each showing
// makes a new one.
class ProfileChooseView : public View {
  Q_OBJECT
 public:
  static constexpr double kFade = 0.3;

  std::function<void(int value)> block;

  void show();
  void before();
  void after();
  void doDismissWithAnim();
  void dismissnow();

  View* contentView() const { return m_content; }
  QList<Button*> choiceButtons() const { return m_choices; }
  // The shown choice with that title, or nullptr.
  Button* choiceTitled(const QString& title) const;

 protected:
  explicit ProfileChooseView(const QString& title);
  // Adds a choice button below the last one; its tag is `value`.
  Button* addChoice(const QString& title, int value);
  // Lays the box out around the choices that are not hidden.
  void layoutChoices();
  virtual void choose(Button* sender);

 private:
  View* m_content;
  Label* m_title;
  QList<Button*> m_choices;
};
