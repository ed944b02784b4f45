#pragma once

#include <QStringList>

#include "platform/ui/View.h"

class Button;
class Label;
class TextView;

// Every code the user holds in a paid room, in a box over the dimmed screen on
// the front window; its button closes it. The window owns it once shown.
class BoCodeListAlartView : public View {
  Q_OBJECT
 public:
  static constexpr double kFadeIn = 0.3;
  static constexpr double kFadeOut = 0.5;

  BoCodeListAlartView();

  void showWithCodes(const QStringList& codes);
  void dismiss();

  View* contentView() const { return m_content; }
  TextView* codeListTextView() const { return m_text; }
  Button* dismissBtn() const { return m_dismiss; }

 private:
  View* m_content;
  TextView* m_text;
  Button* m_dismiss;
  bool m_closing = false;
};
