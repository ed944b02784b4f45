#pragma once

#include <QFont>
#include <QMap>
#include <functional>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

// A button: a title, an image and a background image for each state, and
// actions for its control events. The image sits left of the title, both
// centred, and shrinks (keeping its shape) to fit a smaller button; the
// background image fills the button. A disabled button with no disabled
// title, title colour or picture of its own draws its pictures in grey, its
// title as it is.
class Button : public View {
  Q_OBJECT
 public:
  enum State { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };
  enum ControlEvent { TouchDown = 1, TouchUpInside = 2, TouchCancel = 4 };
  using Action = std::function<void(Button*)>;

  explicit Button(const QRectF& frame = QRectF());

  void setTitle(const QString& title, State state = Normal);
  QString title(State state = Normal) const;
  QString currentTitle() const;
  void setTitleColor(const QColor& color, State state = Normal);
  QColor titleColor(State state = Normal) const;
  void setImage(const Image& image, State state = Normal);
  Image image(State state = Normal) const;
  void setBackgroundImage(const Image& image, State state = Normal);
  Image backgroundImage(State state = Normal) const;
  Image currentBackgroundImage() const;
  QFont font() const { return m_font; }
  void setFont(const QFont& font);

  bool isSelected() const { return m_selected; }
  void setSelected(bool selected);
  bool isHighlighted() const { return m_highlighted; }
  void setHighlighted(bool highlighted);
  // Called each time the highlight turns on or off (a press, a move out and
  // back in, a release): a picture beside the button can follow it.
  std::function<void(Button*)> highlightChanged;
  int state() const;

  void addAction(Action action, int events = TouchUpInside);
  void removeAllActions() { m_actions.clear(); }
  void sendActionsForControlEvents(int events);

  bool isControl() const override { return true; }
  void touchBegan(const QPointF& point) override;
  void touchMoved(const QPointF& point) override;
  void touchEnded(const QPointF& point) override;
  void touchCancelled() override;

  QSizeF sizeThatFits(const QSizeF& size) const override;

 protected:
  void draw(QPainter& painter, const QRectF& rect) override;
  void changeEvent(QEvent* event) override;

 private:
  bool hasDisabledLook() const;
  void drawPictures(QPainter& painter, const QRectF& rect, const Image& img,
                    const QRectF& imgRect) const;
  template <typename T>
  T pick(const QMap<int, T>& map, const T& fallback) const;

  QMap<int, QString> m_titles;
  QMap<int, QColor> m_titleColors;
  QMap<int, Image> m_images;
  QMap<int, Image> m_backgrounds;
  QFont m_font;
  bool m_selected = false;
  bool m_highlighted = false;
  bool m_tracking = false;
  std::vector<std::pair<int, Action>> m_actions;
};
