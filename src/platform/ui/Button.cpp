/*
 * Implements a button whose titles, title colours, images and backgrounds are stored per state
 * mask and resolved for the current state by pick(). Touches drive the highlight and fire the
 * actions whose event mask matches. Drawing centres the image and title side by side. A disabled
 * button with no disabled look of its own has its pictures drawn in grey.
 */
#include "platform/ui/Button.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPointer>

#include "platform/ui/Label.h"

Button::Button(const QRectF& frame) : View(frame), m_font(Fonts::system(15)) {
  // Only a white Normal title colour is set by default.
  m_titleColors.insert(Normal, Qt::white);
}

void Button::setTitle(const QString& title, State state) {
  m_titles.insert(state, title);
  update();
}

QString Button::title(State state) const {
  return m_titles.value(state);
}

// Lookup order is the exact combined state, then Highlighted, Selected and Disabled alone (each
// only if set), then Normal, then the fallback. For example, highlighted plus selected with only
// Selected and Normal entries resolves to Selected.
template <typename T>
T Button::pick(const QMap<int, T>& map, const T& fallback) const {
  const int s = state();
  if (map.contains(s)) return map.value(s);
  if ((s & Highlighted) && map.contains(Highlighted)) return map.value(Highlighted);
  if ((s & Selected) && map.contains(Selected)) return map.value(Selected);
  if ((s & Disabled) && map.contains(Disabled)) return map.value(Disabled);
  return map.value(Normal, fallback);
}

QString Button::currentTitle() const {
  return pick(m_titles, QString());
}

void Button::setTitleColor(const QColor& color, State state) {
  m_titleColors.insert(state, color);
  update();
}

QColor Button::titleColor(State state) const {
  return m_titleColors.value(state);
}

void Button::setImage(const Image& image, State state) {
  m_images.insert(state, image);
  update();
}

Image Button::image(State state) const {
  return m_images.value(state);
}

void Button::setBackgroundImage(const Image& image, State state) {
  m_backgrounds.insert(state, image);
  update();
}

Image Button::backgroundImage(State state) const {
  return m_backgrounds.value(state);
}

Image Button::currentBackgroundImage() const {
  return pick(m_backgrounds, Image());
}

void Button::setFont(const QFont& font) {
  m_font = font;
  update();
}

void Button::setSelected(bool selected) {
  m_selected = selected;
  update();
}

void Button::setHighlighted(bool highlighted) {
  // The button redraws every time, but highlightChanged fires only on a real change.
  const bool changed = m_highlighted != highlighted;
  m_highlighted = highlighted;
  update();
  if (changed && highlightChanged) highlightChanged(this);
}

// Builds the mask afresh on each call, so Disabled follows isEnabled() with no stored copy.
int Button::state() const {
  int s = Normal;
  if (m_highlighted) s |= Highlighted;
  if (!isEnabled()) s |= Disabled;
  if (m_selected) s |= Selected;
  return s;
}

void Button::addAction(Action action, int events) {
  m_actions.emplace_back(events, std::move(action));
}

void Button::sendActionsForControlEvents(int events) {
  // Actions are copied so that ones added during the loop don't disturb it. The guard stops the
  // loop if an action deletes the button.
  QPointer<Button> self(this);
  const auto actions = m_actions;
  for (const auto& [mask, action] : actions) {
    if (!self) return;
    // An action runs when its mask shares any bit with the events sent.
    if ((mask & events) && action) action(this);
  }
}

void Button::touchBegan(const QPointF&) {
  // A disabled button starts no tracking, so later moves and ends are ignored too.
  if (!isEnabled()) return;
  m_tracking = true;
  setHighlighted(true);
  sendActionsForControlEvents(TouchDown);
}

void Button::touchMoved(const QPointF& point) {
  if (!m_tracking) return;
  // The highlight follows whether the touch lies within the bounds grown by 70 on each side. A
  // 100-wide button stays highlighted from x = -70 to 170.
  setHighlighted(bounds().adjusted(-70, -70, 70, 70).contains(point));
}

void Button::touchEnded(const QPointF& point) {
  if (!m_tracking) return;
  m_tracking = false;
  setHighlighted(false);
  // A release inside that same grown area counts as TouchUpInside. Outside it, only the highlight
  // is cleared.
  if (bounds().adjusted(-70, -70, 70, 70).contains(point))
    sendActionsForControlEvents(TouchUpInside);
}

void Button::touchCancelled() {
  if (!m_tracking) return;
  m_tracking = false;
  setHighlighted(false);
  sendActionsForControlEvents(TouchCancel);
}

QSizeF Button::sizeThatFits(const QSizeF&) const {
  const Image img = pick(m_images, Image());
  const QSizeF text = TextMetrics::size(currentTitle(), m_font, QSizeF(), false);
  // Width is the image plus the text and height is the taller of the two. A background image can
  // only enlarge the result.
  QSizeF s(img.size().width() + text.width(), std::max(img.size().height(), text.height()));
  const Image bg = currentBackgroundImage();
  if (!bg.isNull()) s = s.expandedTo(bg.size());
  return s;
}

void Button::drawPictures(QPainter& painter, const QRectF& rect, const Image& img,
                          const QRectF& imgRect) const {
  const Image bg = currentBackgroundImage();
  if (!bg.isNull()) bg.draw(painter, rect);
  if (!img.isNull()) img.draw(painter, imgRect);
}

void Button::draw(QPainter& painter, const QRectF& rect) {
  const Image img = pick(m_images, Image());
  const QString title = currentTitle();
  // The image keeps its shape and shrinks to fit the button.
  QSizeF imgSize = img.isNull() ? QSizeF(0, 0) : img.size();
  // Only oversized images are scaled, keeping their shape. An 80×40 image in a 40×40 rect becomes
  // 40×20.
  if (imgSize.width() > rect.width() || imgSize.height() > rect.height())
    imgSize.scale(rect.size(), Qt::KeepAspectRatio);
  const QSizeF textSize =
      title.isEmpty() ? QSizeF(0, 0) : TextMetrics::size(title, m_font, QSizeF(), false);
  // The content width is capped at the rect's width and centred. The title starts after the image.
  const double total = std::min(rect.width(), imgSize.width() + textSize.width());
  double x = rect.left() + (rect.width() - total) / 2;
  const QRectF imgRect(x, rect.top() + (rect.height() - imgSize.height()) / 2, imgSize.width(),
                       imgSize.height());
  if (!img.isNull()) x += imgSize.width();
  if (!isEnabled() && !hasDisabledLook()) {
    // Disabled with no look of its own: its pictures in grey, so that it does
    // not look tappable; the title stays as the screen set it.
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The layer is sized in device pixels so the grey copy stays sharp (100×40 at a ratio of 2
    // gives 200×80). If the image cannot be made, no pictures are drawn.
    QImage layer((rect.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (!layer.isNull()) {
      layer.setDevicePixelRatio(dpr);
      layer.fill(Qt::transparent);
      {
        QPainter lp(&layer);
        lp.setRenderHints(painter.renderHints());
        // The translation lets drawPictures use the same coordinates as on the outer painter.
        lp.translate(-rect.topLeft());
        drawPictures(lp, rect, img, imgRect);
      }
      for (int y = 0; y < layer.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int i = 0; i < layer.width(); ++i) {
          // Each pixel's three colour channels take its grey level, and its alpha is kept.
          const int g = qGray(line[i]);
          line[i] = qRgba(g, g, g, qAlpha(line[i]));
        }
      }
      painter.drawImage(rect.topLeft(), layer);
    }
  } else {
    drawPictures(painter, rect, img, imgRect);
  }
  if (!title.isEmpty()) {
    QColor color = pick(m_titleColors, QColor(Qt::white));
    // Without a Highlighted colour of its own, a highlighted title is drawn at half alpha.
    if (m_highlighted && !m_titleColors.contains(Highlighted)) color.setAlphaF(0.5);
    painter.setFont(m_font);
    painter.setPen(color);
    const QRectF box(x, rect.top(), rect.right() - x, rect.height());
    // The title fills the box from x to the right edge and is elided at the end when it doesn't
    // fit.
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(m_font).elidedText(title, Qt::ElideRight, box.width()));
  }
}

// Any Disabled entry counts as a look of its own and suppresses the grey drawing.
bool Button::hasDisabledLook() const {
  return m_backgrounds.contains(Disabled) || m_images.contains(Disabled) ||
         m_titleColors.contains(Disabled) || m_titles.contains(Disabled);
}

void Button::changeEvent(QEvent* event) {
  // Repaints on enable changes, since the state and the grey drawing depend on them.
  if (event->type() == QEvent::EnabledChange) update();
  View::changeEvent(event);
}
