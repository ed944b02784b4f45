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
  // Whether the picker shows its hint line (one more shake for a share): only
  // the shake result's picker does; the ad and shop detail's does not.
  enum class PickerHint { None, ExtraShake };

  // The QQ kit's installed checks, asked once each for a QZone share.
  std::function<bool()> isQQInstalled;
  std::function<bool()> isQZoneInstalled;
  // Shows the share-platform sheet on the front window, with its hint line
  // for PickerHint::ExtraShake; `picked` gets the chosen platform key, or an
  // empty text when closed. It runs while the sheet is still up: a picture of
  // the screen for the share is taken before the picker is asked for.
  std::function<void(PickerHint hint, PickBlock picked)> showPicker;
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
  void pick(PickerHint hint, PickBlock picked) const;
  void share(const QStringList& platforms, const QString& text, const Image& image,
             const QString& title, const QString& url, ViewController* presenter,
             DoneBlock done) const;
  void grantShake(const QString& advid) const;
};
