/*
 * Keeps a screen's navigation bar and background in the theme colour by observing the
 * global-colour notification while either flag is set, and gives the base screens and navigation
 * bars their shared look. Each flag setter repaints at once when turned on, then observe() drops
 * and, if still needed, re-adds the single colour observer. The screen is held through a QPointer,
 * so every step that reaches it first checks that it still exists.
 */
#include "core/ui/BaseViewController.h"

#include "core/model/FLNotificationNames.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/NotificationCenter.h"

ThemeColorFollower::~ThemeColorFollower() {
  // Drops the screen's observations when the follower goes, so the notification no longer calls
  // into it.
  if (m_screen) NotificationCenter::defaultCenter().removeObserver(m_screen);
}

void ThemeColorFollower::observe(bool on) {
  if (!m_screen) return;
  auto& center = NotificationCenter::defaultCenter();
  // Removing before adding keeps at most one colour observer registered, however often the setters
  // run.
  center.removeObserver(m_screen, kFLNotificationForDefineGlobalColorChanged);
  if (on) {
    // The handler repaints whatever the two flags ask for when the notification arrives, not when
    // it was registered.
    center.addObserver(m_screen, kFLNotificationForDefineGlobalColorChanged,
                       [this](const Notification&) { updateGlobalColor(); });
  }
}

void ThemeColorFollower::setNavigationBarShouldUpdateWithGlobalColor(bool update) {
  m_bar = update;
  if (update) updateGlobalColor();
  // Observation stays on while either flag is set; clearing one flag keeps it for the other.
  observe(m_bar || m_view);
}

void ThemeColorFollower::setViewShouldUpdateWithGlobalColor(bool update) {
  m_view = update;
  if (update) updateGlobalColor();
  observe(m_bar || m_view);
}

void ThemeColorFollower::updateGlobalColor() {
  if (!m_screen) return;
  if (m_bar) setNavigationBarColor(UIColorHexBinary::defineGlobalColor());
  if (m_view) m_screen->view()->setBackgroundColor(UIColorHexBinary::defineGlobalColor());
}

void ThemeColorFollower::setNavigationBarColor(const QColor& color) {
  if (!m_screen) return;
  NavigationController* nav = m_screen->navigationController();
  if (!nav) return;
  // An invalid colour, as the default argument is, falls back to the theme colour.
  nav->navigationBar()->setBarTintColor(color.isValid() ? color
                                                        : UIColorHexBinary::defineGlobalColor());
  nav->navigationBar()->setTranslucent(false);
}

void BaseTableViewController::viewWillAppear(bool animated) {
  TableViewController::viewWillAppear(animated);
  // Constraints are updated each time the table screen is about to appear, not only on first load.
  updateViewConstraints();
}

void BaseNavigationViewController::viewDidLoad() {
  NavigationController::viewDidLoad();
  const Image flat = Image::named("transparency_bar");
  // These appearance images apply to navigation bars app-wide, not just to this controller's own
  // bar.
  NavigationBar::setAppearanceBackgroundImage(flat);
  NavigationBar::setAppearanceShadowImage(flat);
  navigationBar()->setTranslucent(false);
}

void BaseNavigationViewController::viewDidAppear(bool animated) {
  NavigationController::viewDidAppear(animated);
  NavigationBar* bar = navigationBar();
  // A bar placed at the very top edge gets the standard bar height.
  if (bar->frame().top() == 0) {
    QRectF f = bar->frame();
    f.setHeight(NavigationBar::kHeight);
    bar->setFrame(f);
  }
}
