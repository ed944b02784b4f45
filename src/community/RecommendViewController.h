#pragma once

#include <QList>
#include <QPair>

#include "core/ui/BaseViewController.h"
#include "sharing/SharePlatformKey.h"

class Button;

// "推荐给好友": seven buttons that recommend the app on the seven targets
// with a fixed text and the short download address. A share says "分享成功!"
// or "分享失败!" for 2 s; it earns no shake.
class RecommendViewController : public BaseViewController {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("蕨光灯");
  static inline const QString kContentPrefix =
      QStringLiteral("各种大礼包在蕨光灯等你摇啦，轻轻一抖，大奖到手，下载地址：");
  static constexpr double kMessageDelay = 2;

  // The fixed text with the download address from the settings.
  static QString content();

  void weixinFriend();
  void weixinHaoyou();
  void sinaWeibo();
  void Qzone();
  void tenxunweibo();
  void yixinhaoyou();
  void duanxin();

  // The button of a key, or nullptr.
  Button* buttonFor(const SharePlatformKey& key) const;

 protected:
  void viewDidLoad() override;

 private:
  void share(const SharePlatformKey& key);

  QList<QPair<QString, Button*>> m_buttons;
};
