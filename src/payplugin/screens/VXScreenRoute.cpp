/*
 * Opens plugin screens: push instantiates a storyboard screen, lets the caller set it up, then
 * pushes it animated on the engine's navigation controller. setInputs passes a QVariantMap through
 * Qt's meta-object system.
 */
#include "payplugin/screens/VXScreenRoute.h"

#include <QMetaObject>

#include "payplugin/engine/VXPayEngine.h"
#include "payplugin/screens/PayPluginScreens.h"
#include "payplugin/screens/PayScreensLog.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace st {
const QString kMissingPage = QStringLiteral("抱歉，页面暂不存在！");
}  // namespace st

namespace VXScreenRoute {

bool push(ViewController* from, const QString& identifier,
          const std::function<void(ViewController*)>& fill) {
  NavigationController* nav = VXPayEngine::sharedEngine().VXNav();
  // Refuses when the engine has no navigation controller or `from` is not on top, so a repeated
  // tap pushes nothing more.
  if (!nav || nav->topViewController() != from) return false;
  ViewController* next = Storyboard::instantiate(PayPluginScreens::kStoryboard, identifier);
  if (!next) {
    qCWarning(lcPayScreens).noquote() << "no plugin screen" << identifier;
    VXPayEngine::sharedEngine().alert(st::kMissingPage);
    return false;
  }
  // fill runs before the push, so the new screen is set up before it appears.
  if (fill) fill(next);
  nav->pushViewController(next, true);
  return true;
}

bool setInputs(ViewController* screen, const QVariantMap& inputs) {
  if (!screen) return false;
  // Looking up the signature first turns an absent method into a plain false.
  const int index = screen->metaObject()->indexOfMethod("setInputs(QVariantMap)");
  if (index < 0) return false;
  return QMetaObject::invokeMethod(screen, "setInputs", Qt::DirectConnection,
                                   Q_ARG(QVariantMap, inputs));
}

}  // namespace VXScreenRoute
