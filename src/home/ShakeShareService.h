#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/ui/Image.h"

class ViewController;

// What the shake result needs of sharing: the platform picker, the share to
// platforms, the extra shake a share earns and the installed-app checks. The
// share kit sets these hooks at start (sharing is its own area); until then
// the defaults answer "not installed", report the picker and the share as
// missing pages ("抱歉，页面暂不存在！", through HomeShell) and share nothing.
struct ShakeShareService {
  using PickBlock = std::function<void(const QString& platformKey)>;  // empty: none chosen
  using DoneBlock = std::function<void(bool success)>;

  // The QQ kit's installed checks, asked once each for a QZone share.
  std::function<bool()> isQQInstalled;
  std::function<bool()> isQZoneInstalled;
  // Shows the share-platform sheet with its hint line on the front window;
  // `picked` gets the chosen platform key, or an empty text when closed.
  std::function<void(PickBlock picked)> showPicker;
  // Shares to the platforms (SharePlatformKey texts) from `presenter`; `done`
  // runs once with the kit's success.
  std::function<void(const QStringList& platforms, const QString& text, const Image& image,
                     const QString& title, const QString& url, ViewController* presenter,
                     DoneBlock done)>
      shareToPlat;
  // After a successful share: asks the server for one more shake of the ad.
  std::function<void(const QString& advid)> shareToApp;

  static ShakeShareService& shared();

  bool qqInstalled() const;
  bool qzoneInstalled() const;
  void pick(PickBlock picked) const;
  void share(const QStringList& platforms, const QString& text, const Image& image,
             const QString& title, const QString& url, ViewController* presenter,
             DoneBlock done) const;
  void grantShake(const QString& advid) const;
};
