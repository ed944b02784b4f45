#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The social platforms the app signs in with.
enum class SocialPlatform { QQ, Sina };

// What the kit keeps of a platform account after an authorisation.
struct SocialAccount {
  // False when the platform gave no access token at all (an empty one is a token).
  bool hasAccessToken = false;
  QString accessToken;
  QString userName;
  QString iconURL;
  // Set the first time this account authorised the app.
  bool isFirstOauth = false;
};

// The kit's answer to a request: 200 is success, anything else a failure
// (the user cancelled, the platform refused, or it is not available here).
struct SocialResponse {
  int responseCode = 0;
  QString message;
};

// The door to the social platforms' kit (sign-in with a platform account).
// Screens reach it through shared(); tests replace it with a double.
//
// Main thread only; completions run later on the main queue.
class SocialKit {
 public:
  static constexpr int kSuccessCode = 200;

  virtual ~SocialKit() = default;

  static SocialKit& shared();
  // Replaces the shared kit; nullptr restores the desktop kit.
  static void setShared(std::shared_ptr<SocialKit> kit);

  // Whether the QQ app is installed (the QQ button shows only then).
  virtual bool isQQInstalled() const = 0;
  // Authorises the app on the platform; the kit may show its screens over
  // `presenter`. The completion runs once.
  virtual void login(SocialPlatform platform, QObject* presenter,
                     std::function<void(const SocialResponse&)> completion) = 0;
  // The account stored by the last successful authorisation, if any.
  virtual std::optional<SocialAccount> account(SocialPlatform platform) const = 0;
};

// The desktop stand-in: no platform app is installed and no platform can be
// reached from this computer. A login tells the user so (through the notice
// handler) and answers kNotAvailableCode.
class DesktopSocialKit : public SocialKit {
 public:
  static constexpr int kNotAvailableCode = 510;
  static const QString kNotAvailableText;  // "该平台在本机不可用"

  // How the kit tells the user something (the app shows it in the HUD).
  static void setNoticeHandler(std::function<void(const QString&)> handler);

  bool isQQInstalled() const override { return false; }
  void login(SocialPlatform platform, QObject* presenter,
             std::function<void(const SocialResponse&)> completion) override;
  std::optional<SocialAccount> account(SocialPlatform) const override { return std::nullopt; }
};
