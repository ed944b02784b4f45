#pragma once

#include <QColor>
#include <QGraphicsEffect>
#include <QPainterPath>
#include <QTransform>

// Paints a view and its subviews with an opacity, a transform about the view's
// centre and a drop shadow; installed on a view only while one of them is set.
class ViewEffect : public QGraphicsEffect {
 public:
  using QGraphicsEffect::QGraphicsEffect;

  void setLook(double opacity, const QTransform& transform, double shadowOpacity,
               const QColor& shadowColor, const QPointF& shadowOffset, double shadowRadius,
               const QPainterPath& shadowPath, double cornerRadius);
  static bool needed(double opacity, const QTransform& transform, double shadowOpacity);

  QRectF boundingRectFor(const QRectF& rect) const override;

 protected:
  void draw(QPainter* painter) override;

 private:
  QTransform aboutCentre(const QRectF& rect) const;

  double m_opacity = 1;
  QTransform m_transform;
  double m_shadowOpacity = 0;
  QColor m_shadowColor = Qt::black;
  QPointF m_shadowOffset;
  double m_shadowRadius = 0;
  QPainterPath m_shadowPath;
  double m_cornerRadius = 0;
};
