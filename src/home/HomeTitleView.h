#pragma once

#include <functional>

#include "platform/ui/View.h"

class Button;
class ImageView;

// The home screen's title in home mode: a button with the title that runs
// `showADTypeList` (the screen opens the type chooser), and a tag arrow that
// turns half a turn while the chooser is shown and back when it goes.
class HomeTitleView : public View {
  Q_OBJECT
 public:
  static const QString kTitle;  // "摇一摇"
  static constexpr double kTurnSeconds = 0.1;

  HomeTitleView();
  ~HomeTitleView() override;

  std::function<void()> showADTypeList;
  void selectTitleButton();
  ImageView* titleTagImageView() const { return m_arrow; }
  Button* titleButton() const { return m_button; }
  // Takes the arrow away (a title without one ignores the chooser).
  void removeTitleTag();

 protected:
  HomeTitleView(const QString& title, double turnSeconds);

 private:
  void turn(bool down);
  Button* m_button;
  ImageView* m_arrow;
  double m_turnSeconds;
};
