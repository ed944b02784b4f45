#pragma once

#include <QList>
#include <QPointer>

#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"

class Label;

// The bar at the top of a navigation controller: 64 points with the status
// bar. It shows the top screen's navigation item: the title (or title view)
// in the middle, the left item and the right items at the sides.
class NavigationBar : public View {
  Q_OBJECT
 public:
  static constexpr double kHeight = 64;
  static constexpr double kStatusBarHeight = 20;

  explicit NavigationBar(const QRectF& frame);

  QColor barTintColor() const { return m_barTint; }
  void setBarTintColor(const QColor& color);
  QColor tintColor() const { return m_tint; }
  void setTintColor(const QColor& color);
  bool isTranslucent() const { return m_translucent; }
  void setTranslucent(bool translucent);
  QColor titleColor() const { return m_titleColor; }
  void setTitleColor(const QColor& color);

  // The look every bar takes (the bar appearance of the app).
  static void setAppearanceBackgroundImage(const Image& image);
  static void setAppearanceShadowImage(const Image& image);

  void showItem(NavigationItem* item);
  Label* titleLabel() const { return m_title; }

 protected:
  void draw(QPainter& painter, const QRectF& rect) override;
  void layoutSubviews() override;

 private:
  QColor m_barTint = QColor(0xf8, 0xf8, 0xf8);
  QColor m_tint = QColor(0x00, 0x7a, 0xff);
  QColor m_titleColor = Qt::black;
  bool m_translucent = true;
  Label* m_title = nullptr;
  QPointer<NavigationItem> m_item;
  QList<QPointer<View>> m_shown;
};

// A stack of screens under a navigation bar. A screen's view is sized to the
// area under the bar before its viewDidLoad.
class NavigationController : public ViewController {
  Q_OBJECT
 public:
  explicit NavigationController(ViewController* root = nullptr);

  NavigationBar* navigationBar();
  QList<ViewController*> viewControllers() const;
  ViewController* topViewController() const;
  void setRootViewController(ViewController* root);
  void pushViewController(ViewController* controller, bool animated);
  // The popped screen, deleted later; nullptr when only the root is left.
  ViewController* popViewController(bool animated);
  void popToRootViewController(bool animated);
  bool isNavigationBarHidden() const { return m_barHidden; }
  void setNavigationBarHidden(bool hidden);
  static constexpr double kPushDuration = 0.35;

 protected:
  void loadView() override;
  QRectF childViewFrame() const override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 private:
  QRectF contentFrame() const;
  void showTop();
  QList<QPointer<ViewController>> m_stack;
  NavigationBar* m_bar = nullptr;
  View* m_content = nullptr;
  bool m_barHidden = false;
};
