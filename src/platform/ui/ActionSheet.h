#pragma once

#include <QList>
#include <QStringList>
#include <functional>

#include "platform/ui/View.h"

class Button;

// A choice of actions that slides up from the bottom of the front window over
// a dimmed backdrop: an optional title, the buttons (indices 0 .. n-1, one of
// them may be destructive, in red) and, apart below them, the cancel button
// (index n) when it has a title. A tap on a button, or on the backdrop
// (reported as the cancel button's index, or -1 without one), calls
// `clicked` at once; the sheet then slides away and deletes itself.
//
//   auto* sheet = new ActionSheet("支付方式选择", {"支付宝", "维克付"}, "稍后");
//   sheet->setDestructiveButtonIndex(0);
//   sheet->clicked = [self = QPointer(this)](int index) { if (self) self->pay(index); };
//   sheet->show();
class ActionSheet : public View {
  Q_OBJECT
 public:
  static constexpr double kAnimationDuration = 0.25;

  ActionSheet(const QString& title, const QStringList& buttons,
              const QString& cancelTitle = QString());

  QString title() const { return m_title; }
  int numberOfButtons() const { return int(m_titles.size()) + (m_cancelIndex >= 0 ? 1 : 0); }
  QString buttonTitle(int index) const;
  // The button at that index (the cancel button included), or nullptr.
  Button* buttonAtIndex(int index) const;
  int cancelButtonIndex() const { return m_cancelIndex; }
  int destructiveButtonIndex() const { return m_destructiveIndex; }
  // -1 for none; set before show().
  void setDestructiveButtonIndex(int index);
  // The part that slides up (title and buttons).
  View* panel() const { return m_panel; }

  std::function<void(int index)> clicked;

  // Shows the sheet on the front window (the newest normal-level window).
  // Without one the sheet deletes itself and false is returned.
  bool show();
  bool isClosing() const { return m_closing; }

 private:
  void build();
  void choose(int index);
  QRectF shownPanelFrame() const;

  QString m_title;
  QStringList m_titles;
  QString m_cancelTitle;
  int m_cancelIndex = -1;
  int m_destructiveIndex = -1;
  View* m_panel;
  QList<Button*> m_buttons;
  bool m_built = false;
  bool m_closing = false;
};
