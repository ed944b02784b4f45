/*
 * Holds the share hooks in one process-wide instance and gives each hook a fallback for when the
 * share kit has not set it.
 */
#include "home/ShakeShareService.h"

#include "home/HomeLog.h"
#include "home/HomeShell.h"

namespace {
const QString kShareStoryboard = QStringLiteral("Share");
}  // namespace

// A function-local static: one instance, made on first use.
ShakeShareService& ShakeShareService::shared() {
  static ShakeShareService service;
  return service;
}

bool ShakeShareService::qqInstalled() const {
  return isQQInstalled ? isQQInstalled() : false;
}

bool ShakeShareService::qzoneInstalled() const {
  return isQZoneInstalled ? isQZoneInstalled() : false;
}

void ShakeShareService::pick(PickerHint hint, PickBlock picked) const {
  if (showPicker) return showPicker(hint, std::move(picked));
  // Without a picker hook, the screen is reported through HomeShell::missingScreen.
  HomeShell::shared().missingScreen(kShareStoryboard, QStringLiteral("UserShareView"));
  // Nothing was chosen: the caller's "closed" path runs.
  if (picked) picked(QString());
}

void ShakeShareService::share(const QStringList& platforms, const QString& text, const Image& image,
                              const QString& title, const QString& url, ViewController* presenter,
                              DoneBlock done) const {
  if (shareToPlat)
    return shareToPlat(platforms, text, image, title, url, presenter, std::move(done));
  HomeShell::shared().missingScreen(kShareStoryboard, QStringLiteral("AboutShare"));
  // Without the hook the share counts as failed, so `done` still runs once.
  if (done) done(false);
}

void ShakeShareService::grantShake(const QString& advid) const {
  if (shareToApp) return shareToApp(advid);
  // Without the hook no extra shake is asked for; only a log line is written.
  qCInfo(lcHome) << "no share kit to grant a shake for ad" << advid;
}
