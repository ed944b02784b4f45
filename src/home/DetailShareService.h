#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class ViewController;

// What the ad and shop detail needs of sharing: the platform sheet, the share
// itself and the extra shake a shared ad earns. The sharing area installs its
// service at start; until then the sheet reports its screen missing and
// nothing is shared. Tests install doubles.
class DetailShareService {
 public:
  struct Content {
    QString text;
    QImage image;
    QString title;
    QString url;
  };

  virtual ~DetailShareService() = default;

  static DetailShareService& shared();
  // Replaces the service; nullptr restores the default.
  static void setShared(std::shared_ptr<DetailShareService> service);

  // The platform sheet; `chosen` gets the platform key, or an empty text when
  // the user closed it.
  virtual void showUserShare(ViewController* presenter,
                             std::function<void(const QString& platform)> chosen);
  // Shares to one platform; `done` says whether it went out.
  virtual void shareToPlat(const QString& platform, const Content& content,
                           ViewController* presenter, std::function<void(bool ok)> done);
  // The extra shake that sharing an ad earns (the server counts it).
  virtual void shareToApp(const QString& advid);
};
