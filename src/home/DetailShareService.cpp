/*
 * Holds the process-wide sharing service behind shared(), which setShared can replace. The default
 * service does little: the sheet reports its screen missing and answers as if closed, a platform
 * share reports failure, and shareToApp asks the ad model to count an extra shake and only logs
 * the reply.
 */
#include "home/DetailShareService.h"

#include "api/HomeADModel.h"
#include "home/HomeLog.h"
#include "home/HomeShell.h"

namespace {
std::shared_ptr<DetailShareService>& instance() {
  // The function-local static creates the default on first use.
  static std::shared_ptr<DetailShareService> service = std::make_shared<DetailShareService>();
  return service;
}
}  // namespace

DetailShareService& DetailShareService::shared() {
  return *instance();
}

void DetailShareService::setShared(std::shared_ptr<DetailShareService> service) {
  // A null argument installs a fresh default, so shared() always has an object to dereference.
  instance() = service ? std::move(service) : std::make_shared<DetailShareService>();
}

void DetailShareService::showUserShare(ViewController*,
                                       std::function<void(const QString&)> chosen) {
  HomeShell::shared().missingScreen(QStringLiteral("Share"), QStringLiteral("UserShareView"));
  // An empty platform key is how callers learn that the sheet was closed.
  if (chosen) chosen(QString());
}

void DetailShareService::shareToPlat(const QString& platform, const Content&, ViewController*,
                                     std::function<void(bool)> done) {
  qCInfo(lcHome).noquote() << "no share service for" << platform;
  if (done) done(false);
}

void DetailShareService::shareToApp(const QString& advid) {
  HomeADModel::sharedModel().addAccountShakeCountWithAdvid(
      advid, [](const QVariant&, const QString& msg, bool ok) {
        qCInfo(lcHome).noquote() << "extra shake for a share:" << ok << msg;
      });
}
