#pragma once

#include <QString>
#include <functional>

#include "sharing/SharePlatformKey.h"

// The server's share texts, one request per target (module "wlp/moother_618",
// keys in the settings group "share"). Nothing in the app calls them: the
// screens share texts of their own. Class operations only; main thread only.
class ShareModuleData {
 public:
  ShareModuleData() = delete;

  // (the text, whether it came); called once.
  using Block = std::function<void(const QString& text, bool ok)>;
  static inline const QString kPlatformErrorText = QStringLiteral("platform error!");

  // Routes the key to its request and returns true; any other key ("Message"
  // included) calls the block with ("platform error!", false), sends nothing
  // and returns false.
  static bool getShareInfo(const SharePlatformKey& key, const QString& shareFrom,
                           const QString& type, const QString& aid, const QString& prize,
                           Block block);

  static bool getShareToWechatSessionInfo(const QString& shareFrom, const QString& type,
                                          const QString& aid, const QString& prize, Block block);
  static bool getShareToYXSessionInfo(const QString& shareFrom, const QString& type,
                                      const QString& aid, const QString& prize, Block block);
  static bool getShareToSinaInfo(const QString& shareFrom, const QString& type, const QString& aid,
                                 const QString& prize, Block block);
  static bool getShareToQzoneInfo(const QString& shareFrom, const QString& type, const QString& aid,
                                  const QString& prize, Block block);
  static bool getShareToTencentInfo(const QString& shareFrom, const QString& type,
                                    const QString& aid, const QString& prize, Block block);
};
