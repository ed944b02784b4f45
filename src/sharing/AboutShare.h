#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <functional>

#include "sharing/SharePlatformKey.h"

class ViewController;

// The app's one door to the social kit: its set-up at launch (and the
// feedback kit's), the links and activation the app hands on, the mapping of
// the app's share targets to the kit's platforms, sharing, following the
// official Weibo account and the share reward (one more shake for an ad).
// Class operations only; main thread only. The keys, ids and addresses come
// from KitSettings.
class AboutShare {
 public:
  AboutShare() = delete;

  using ShareBlock = std::function<void(bool success)>;
  // The reward's answer: whether the extra shake was granted.
  using RewardBlock = std::function<void(bool granted)>;

  static inline const QString kRewardText = QStringLiteral("分享成功，成功增加一次摇奖机会!");
  static inline const QString kFollowText = QStringLiteral("关注蕨光灯微博成功");
  static inline const QString kFollowFailureText = QStringLiteral("关注失败:%1");

  static void initAboutShare();
  static bool handleOpenURL(const QUrl& url);
  // The source application and the annotation are not passed on.
  static bool openURL(const QUrl& url, const QString& sourceApplication,
                      const QVariant& annotation);
  static void applicationDidBecomeActive();

  // The kit's platform name of a key, or "" for any other text.
  static QString getplatformByCustomName(const SharePlatformKey& key);
  // Every key mapped, in order (an unknown key gives an empty entry).
  static QStringList getPlatforms(const QStringList& keys);

  // Shares to the keys' platforms, presented over `presenter`. Returns false
  // and calls the block with false at once when the key list is empty; else
  // hands the post to the kit and calls the block once with whether the kit
  // answered with its success code. `image` may be null, `url` empty.
  static bool shareToPlat(const QStringList& keys, const QString& info, const QImage& image,
                          const QString& title, const QString& url, ViewController* presenter,
                          ShareBlock block);

  // Asks the kit to follow the official Weibo account; shows the outcome.
  // Always true (before the kit answers).
  static bool addFallowToSina(const QVariant& unused = {});

  // Claims the share reward for the ad: HUD, shaking off, the request, then
  // whatever happens shaking back on and the outcome in the alert. `done`
  // (optional) learns whether the shake was granted.
  static void shareToApp(const QString& advid, RewardBlock done = {});
};
