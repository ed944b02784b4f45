#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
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

// The kit's own names of the share targets.
namespace SocialPlatformName {
inline constexpr char kWechatSession[] = "wxsession";
inline constexpr char kWechatTimeline[] = "wxtimeline";
inline constexpr char kYixinSession[] = "yxsession";
inline constexpr char kSina[] = "sina";
inline constexpr char kQzone[] = "qzone";
inline constexpr char kTencentWeibo[] = "tencent";
inline constexpr char kSms[] = "sms";
}  // namespace SocialPlatformName

// One share: the text, an optional picture, the title and an optional link,
// to the listed platforms (the kit's names; an empty name reaches none).
struct SocialPost {
  QStringList platforms;
  QString title;
  QString text;
  QImage image;  // null: no picture
  QString url;   // empty: no link resource
};

// What the app gave the kit at launch.
struct SocialKitSetup {
  QString appKey;
  bool logEnabled = false;
  bool sinaSSO = false;
  QString sinaRedirectURL;
  QString wechatAppId;
  QString wechatAppSecret;
  QString wechatURL;
  QString qqAppId;
  QString qqAppKey;
  QString qqURL;
  bool qqWebView = false;
  QString yixinAppKey;
  QString yixinURL;
};

// The door to the social platforms' kit: its set-up, sign-in with a platform
// account, sharing, following an account and the links the platforms send
// back. Screens reach it through shared(); tests replace it with a double.
//
// Main thread only; completions run later on the main queue.
class SocialKit {
 public:
  static constexpr int kSuccessCode = 200;
  // The answer of a kit that cannot reach the platform from here.
  static constexpr int kNotAvailableCode = 510;
  using Completion = std::function<void(const SocialResponse&)>;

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

  // --- Set-up (each call is kept in setup()) ---------------------------------
  virtual void setAppKey(const QString& key) { m_setup.appKey = key; }
  virtual void setLogEnabled(bool on) { m_setup.logEnabled = on; }
  virtual void openSinaSSO(const QString& redirectURL);
  virtual void setWechat(const QString& appId, const QString& appSecret, const QString& url);
  virtual void setQQ(const QString& appId, const QString& appKey, const QString& url);
  virtual void setQQSupportWebView(bool on) { m_setup.qqWebView = on; }
  virtual void setYixin(const QString& appKey, const QString& url);
  const SocialKitSetup& setup() const { return m_setup; }

  // --- Links and activation --------------------------------------------------
  // A link the app was opened with; true when it was a platform's answer.
  virtual bool handleOpenURL(const QUrl&) { return false; }
  virtual void applicationDidBecomeActive() {}

  // --- Sharing and following -------------------------------------------------
  virtual bool isQZoneInstalled() const { return false; }
  // Posts to the platforms; the kit may show its screens over `presenter`.
  // The completion runs once. The base kit reaches no platform.
  virtual void post(const SocialPost& post, QObject* presenter, Completion completion);
  // Makes the signed-in account of `platform` follow `userIds`.
  virtual void follow(SocialPlatform platform, const QStringList& userIds, Completion completion);

 protected:
  // Answers kNotAvailableCode on the main queue.
  static void answerNotAvailable(Completion completion);

 private:
  SocialKitSetup m_setup;
};

// The desktop stand-in: no platform app is installed and no platform can be
// reached from this computer. A login or a follow tells the user so (through
// the notice handler) and answers kNotAvailableCode. A post goes to the share
// sheet the app installs (copy the text and link, open the platform's web
// share page, save the picture); without one it is not available either.
class DesktopSocialKit : public SocialKit {
 public:
  static const QString kNotAvailableText;  // "该平台在本机不可用"

  // How the kit tells the user something (the app shows it in the HUD).
  static void setNoticeHandler(std::function<void(const QString&)> handler);

  // The sheet that carries out a post on this computer: it gets the post, the
  // presenter, the platform's web share page (empty when there is none) and
  // the completion, which it calls once.
  using ShareSheet = std::function<void(const SocialPost& post, QObject* presenter,
                                        const QUrl& webPage, Completion completion)>;
  static void setShareSheet(ShareSheet sheet);

  // Web share pages by kit platform name: an address in which "{url}",
  // "{title}" and "{text}" stand for the post's values (percent-encoded).
  static void setWebSharePages(const QHash<QString, QString>& pages);
  // The page of the first listed platform that has one; only http and https
  // pages count. Empty when none.
  static QUrl webSharePage(const SocialPost& post);

  void post(const SocialPost& post, QObject* presenter, Completion completion) override;
  void follow(SocialPlatform platform, const QStringList& userIds, Completion completion) override;

  bool isQQInstalled() const override { return false; }
  void login(SocialPlatform platform, QObject* presenter,
             std::function<void(const SocialResponse&)> completion) override;
  std::optional<SocialAccount> account(SocialPlatform) const override { return std::nullopt; }
};
