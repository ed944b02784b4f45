#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QPainterPath>
#include <QPointer>
#include <QRectF>
#include <QTransform>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/ui/Animation.h"
#include "platform/ui/Geometry.h"

class GestureRecognizer;
class ViewController;
class Window;
class ViewEffect;
class QVariantAnimation;
class QAbstractAnimation;

// Who deletes a pop-up (a view put on the front window, or a screen shown with
// ViewController::presentPopupViewController) once it has closed.
enum class PopupOwnership {
  // The window or screen showing it: the pop-up is deleted when it closes.
  Host,
  // The caller keeps it (to show it again) and deletes it itself.
  Caller,
};

// The level a view takes when it sits directly on a window. The window keeps
// its views in this order, bottom to top, whatever order they were added or
// raised in: raising a view (or adding one) moves it only among the views of
// its own level.
enum class WindowLevel {
  Screens = 0,      // screens: the root screen and the ones presented over it
  Overlays = 1,     // the window's own overlays: pop-ups, tips, sheets, the shake view
  Alerts = 2,       // alerts
  ProgressHUD = 3,  // the progress HUD, above everything
};

// A view: a rectangle in points with a background, corner radius, border,
// shadow, alpha and transform, holding subviews in z-order (last is in front).
// Frames are in the superview's coordinates; a view with a transform keeps its
// bounds and paints itself and its subviews scaled or rotated about its centre.
//
// Use setFrame()/setCenter()/setHidden() of this class, not QWidget's geometry
// calls: the view keeps its own geometry and animates what it shows.
//
// A view removed from its superview stays alive: keep it to add it again, or
// call dispose() (remove and delete) when it goes for good. Pop-ups owned by
// their window are the exception (setDeletesWhenRemoved()).
class View : public QWidget {
  Q_OBJECT
 public:
  enum Autoresizing {
    AutoresizingNone = 0,
    FlexibleLeftMargin = 1,
    FlexibleWidth = 2,
    FlexibleRightMargin = 4,
    FlexibleTopMargin = 8,
    FlexibleHeight = 16,
    FlexibleBottomMargin = 32,
    FlexibleAll = 63,
  };

  explicit View(const QRectF& frame = QRectF());
  ~View() override;

  // Geometry, in points. frame() is the transformed bounds in the superview.
  QRectF frame() const;
  void setFrame(const QRectF& frame);
  QRectF bounds() const { return QRectF(m_boundsOrigin, m_size); }
  void setBoundsOrigin(const QPointF& origin);
  void setBoundsSize(const QSizeF& size);
  QPointF center() const { return m_center; }
  void setCenter(const QPointF& center);
  QTransform transform() const { return m_transform; }
  void setTransform(const QTransform& transform);

  double alpha() const { return m_alpha; }
  void setAlpha(double alpha);
  bool isHidden() const { return m_hidden; }
  void setHidden(bool hidden);
  QColor backgroundColor() const { return m_background; }
  void setBackgroundColor(const QColor& color);

  // Layer look.
  double cornerRadius() const { return m_cornerRadius; }
  void setCornerRadius(double radius);
  bool masksToBounds() const { return m_masksToBounds; }
  void setMasksToBounds(bool masks);
  void setClipsToBounds(bool clips) { setMasksToBounds(clips); }
  double borderWidth() const { return m_borderWidth; }
  void setBorderWidth(double width);
  QColor borderColor() const { return m_borderColor; }
  void setBorderColor(const QColor& color);
  double shadowOpacity() const { return m_shadowOpacity; }
  void setShadowOpacity(double opacity);
  void setShadowColor(const QColor& color);
  void setShadowOffset(const QPointF& offset);
  double shadowRadius() const { return m_shadowRadius; }
  void setShadowRadius(double radius);
  void setShadowPath(const QPainterPath& path);
  QPainterPath shadowPath() const { return m_shadowPath; }

  int tag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }
  View* viewWithTag(int tag);
  bool isUserInteractionEnabled() const { return m_interaction; }
  void setUserInteractionEnabled(bool enabled);
  int autoresizingMask() const { return m_autoresizing; }
  void setAutoresizingMask(int mask) { m_autoresizing = mask; }
  // Where the view stacks when it is on a window (Screens unless set).
  WindowLevel windowLevel() const { return m_windowLevel; }
  void setWindowLevel(WindowLevel level);

  // The view tree.
  View* superview() const;
  QList<View*> subviews() const;
  void addSubview(View* view);
  void insertSubview(View* view, int index);
  void insertSubviewBelow(View* view, View* sibling);
  void insertSubviewAbove(View* view, View* sibling);
  void bringSubviewToFront(View* view);
  void sendSubviewToBack(View* view);
  void removeFromSuperview();
  void dispose();
  // When on, the view deletes itself once it is without a superview at the end
  // of a turn of the event loop: removed (or never added) and not put back in
  // the same turn. Pop-ups their window owns work this way (closing them frees
  // them; removing and re-adding at once, to show one afresh, keeps it). Off
  // by default.
  bool deletesWhenRemoved() const { return m_deletesWhenRemoved; }
  void setDeletesWhenRemoved(bool deletes);
  bool isDescendantOfView(const View* view) const;
  Window* window() const;
  ViewController* viewController() const;

  QPointF convertPoint(const QPointF& point, const View* to) const;
  QRectF convertRect(const QRectF& rect, const View* to) const;
  virtual View* hitTest(const QPointF& point);
  virtual bool pointInside(const QPointF& point) const;

  // Touches. Controls override these; gesture recognizers see touches first.
  void addGestureRecognizer(GestureRecognizer* recognizer);
  void removeGestureRecognizer(GestureRecognizer* recognizer);
  QList<GestureRecognizer*> gestureRecognizers() const;
  virtual void touchBegan(const QPointF&) {}
  virtual void touchMoved(const QPointF&) {}
  virtual void touchEnded(const QPointF&) {}
  virtual void touchCancelled() {}
  // True for views that take Qt's own mouse and key input (text fields).
  virtual bool wantsNativeInput() const { return false; }
  // Controls (buttons) keep their touches from the tap recognizers above them.
  virtual bool isControl() const { return false; }

  // Layout: called after the bounds size changed (subviews have been resized
  // by their autoresizing masks already) and by layoutIfNeeded().
  virtual void layoutSubviews() {}
  void setNeedsLayout();
  void layoutIfNeeded();
  virtual QSizeF sizeThatFits(const QSizeF& size) const { return size.isValid() ? m_size : m_size; }
  void sizeToFit();
  void setNeedsDisplay() { update(); }

  // View animations: the block's changes of frame, centre, alpha, transform and
  // background colour are animated from what is shown now; the views' values
  // change at once. The completion gets false when a later change took over.
  static void animate(double duration, const std::function<void()>& animations,
                      const std::function<void(bool)>& completion = {});
  static void animate(double duration, double delay, Curve curve,
                      const std::function<void()>& animations,
                      const std::function<void(bool)>& completion = {});
  static void performWithoutAnimation(const std::function<void()>& changes);

  // Layer animations, by key; adding under a used key replaces that animation.
  void addAnimation(const LayerAnimation& animation, const QString& key);
  void removeAnimation(const QString& key);
  void removeAllAnimations();
  bool hasAnimation(const QString& key) const { return m_layerAnims.contains(key); }
  QStringList animationKeys() const { return m_layerAnims.keys(); }

  // What is on screen now, animations included.
  QRectF presentationFrame() const;
  double presentationAlpha() const;
  QTransform presentationTransform() const;

 protected:
  // Draws the view's content over its background, in bounds coordinates.
  virtual void draw(QPainter& painter, const QRectF& rect);
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class ViewController;
  friend class ViewAnimator;
  enum class Prop { Center, Size, Alpha, Transform, Background };
  struct Implicit;
  struct LayerRun;

  void applyPresentation();
  QPointF toSuperview(const QPointF& point) const;
  QPointF fromSuperview(const QPointF& point) const;
  void applyEffect();
  void updateMask();
  void placeChildren();
  void didChangeSize(const QSizeF& old);
  void attachTo(View* parent);
  void treeChanged();
  void subviewsReordered();
  int screenBottomMask(const QSizeF& oldScreen) const;
  void scheduleRemovalCheck();
  bool animateProp(Prop prop, const QVariant& from, const QVariant& to);
  void stopProp(Prop prop);
  QVariant presentationValue(Prop prop) const;

  QPointF m_center;
  QSizeF m_size;
  QPointF m_boundsOrigin;
  QTransform m_transform;
  double m_alpha = 1;
  bool m_hidden = false;
  QColor m_background = Qt::transparent;
  double m_cornerRadius = 0;
  bool m_masksToBounds = false;
  double m_borderWidth = 0;
  QColor m_borderColor = Qt::black;
  double m_shadowOpacity = 0;
  QColor m_shadowColor = Qt::black;
  QPointF m_shadowOffset = QPointF(0, -3);
  double m_shadowRadius = 3;
  QPainterPath m_shadowPath;
  int m_tag = 0;
  bool m_interaction = true;
  int m_autoresizing = AutoresizingNone;
  WindowLevel m_windowLevel = WindowLevel::Screens;
  bool m_needsLayout = false;
  bool m_deletesWhenRemoved = false;

  // Shown values while view animations run.
  QPointF m_presCenter;
  QSizeF m_presSize;
  double m_presAlpha = 1;
  QTransform m_presTransform;
  QColor m_presBackground = Qt::transparent;
  QMap<Prop, std::shared_ptr<Implicit>> m_implicit;
  QMap<QString, std::shared_ptr<LayerRun>> m_layerAnims;

  QList<QPointer<GestureRecognizer>> m_recognizers;
  QPointer<ViewController> m_controller;
  ViewEffect* m_effect = nullptr;
};
