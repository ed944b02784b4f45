/*
 * Draws a view's rendered pixmap with extra opacity, a transform about the source's centre and a
 * drop shadow built from rings. setLook stores the look and refreshes the bounding rect.
 * boundingRectFor and draw both use aboutCentre, so the repainted area matches what is drawn.
 */
#include "platform/ui/ViewEffect.h"

#include <QPainter>

bool ViewEffect::needed(double opacity, const QTransform& transform, double shadowOpacity) {
  // Opacity within 0.001 of 1 counts as opaque.
  return opacity < 0.999 || !transform.isIdentity() || shadowOpacity > 0;
}

void ViewEffect::setLook(double opacity, const QTransform& transform, double shadowOpacity,
                         const QColor& shadowColor, const QPointF& shadowOffset,
                         double shadowRadius, const QPainterPath& shadowPath, double cornerRadius) {
  m_opacity = opacity;
  m_transform = transform;
  m_shadowOpacity = shadowOpacity;
  m_shadowColor = shadowColor;
  m_shadowOffset = shadowOffset;
  m_shadowRadius = shadowRadius;
  m_shadowPath = shadowPath;
  m_cornerRadius = cornerRadius;
  updateBoundingRect();
  update();
}

QTransform ViewEffect::aboutCentre(const QRectF& rect) const {
  const QPointF c = rect.center();
  // The centre is moved to the origin, the transform is applied, and the centre is moved back.
  // With a 2x scale on rect 0..100, x 100 becomes 50, then 100, then 150.
  return QTransform::fromTranslate(-c.x(), -c.y()) * m_transform *
         QTransform::fromTranslate(c.x(), c.y());
}

QRectF ViewEffect::boundingRectFor(const QRectF& rect) const {
  QRectF out = aboutCentre(rect).mapRect(rect);
  if (m_shadowOpacity > 0) {
    // Radius 4 gives a margin of 10 on each side. The widest ring reaches 8 past the path, and the
    // rest is room for antialiasing.
    const double grow = m_shadowRadius * 2 + 2;
    out |= aboutCentre(rect).mapRect(
        rect.translated(m_shadowOffset).adjusted(-grow, -grow, grow, grow));
  }
  return out;
}

void ViewEffect::draw(QPainter* painter) {
  QPoint offset;
  const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
  if (pixmap.isNull()) return;
  const QRectF src = sourceBoundingRect(Qt::LogicalCoordinates);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->setOpacity(painter->opacity() * m_opacity);
  painter->setWorldTransform(aboutCentre(src), true);
  if (m_shadowOpacity > 0) {
    QPainterPath path = m_shadowPath;
    if (path.isEmpty()) path.addRoundedRect(src, m_cornerRadius, m_cornerRadius);
    path.translate(m_shadowOffset);
    // A soft edge made of widening translucent outlines.
    const int rings = qMax(1, int(m_shadowRadius * 2));
    painter->setBrush(Qt::NoBrush);
    for (int i = rings; i >= 1; --i) {
      QColor c = m_shadowColor;
      c.setAlphaF(m_shadowOpacity * (1.0 - double(i) / (rings + 1)) / rings * 2);
      painter->setPen(QPen(c, i * 2.0));
      painter->drawPath(path);
    }
    QColor fill = m_shadowColor;
    fill.setAlphaF(m_shadowOpacity);
    painter->fillPath(path, fill);
  }
  // The content is drawn last, over its shadow and under the same transform.
  painter->drawPixmap(offset, pixmap);
  painter->restore();
}
