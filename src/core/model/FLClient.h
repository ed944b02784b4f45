#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>

// The server's feature switches, as the client state carries them. The model
// that fetches them lives above this library (it needs the network layer) and
// registers a factory with FLClient::setClientFunctionStateFactory().
class ClientFeatureSwitches {
 public:
  virtual ~ClientFeatureSwitches() = default;
  // Starts a fetch unless one is in flight or one has succeeded.
  virtual void getInitData() = 0;

  // The switches as last fetched; readers do not wait for a fetch.
  bool initState() const { return m_initState; }
  bool phoneopen() const { return m_phoneopen; }
  bool caiopen() const { return m_caiopen; }
  bool iospointswall() const { return m_iospointswall; }
  bool ddzforandoid() const { return m_ddzforandoid; }
  bool ddzforios() const { return m_ddzforios; }
  bool wlprule() const { return m_wlprule; }

 protected:
  bool m_initState = false;
  bool m_phoneopen = false;
  bool m_caiopen = false;
  bool m_iospointswall = false;
  bool m_ddzforandoid = false;
  bool m_ddzforios = false;
  bool m_wlprule = true;
};

// The state of the app on this device that is not the user's record: sound and
// push switches, the new-user guide's step, the four badge counters, the recent
// locations and the flags that gate the shake event. Most of it is kept in the
// standard user defaults and reset when a new version starts for the first time.
// Its static operations give device information for requests.
//
// Three badge counters count what one account earned (its new prizes, its
// prizes put on sale, the rooms it joined); they belong to the account that
// was signed in when they last changed hands, kept under
// FLLiteralDefaultsKeys::kTipAccount. When another account signs in they
// start again from 0; signing out keeps them, so the same account signing in
// again (or at the next start) finds its own. The message counter is the
// device's: it counts the messages of the device's message store, which every
// account on the device reads.
//
// Main thread only.
class FLClient {
 public:
  // The shared instance, made on the first call.
  static FLClient& currentClient();
  // Drops the shared instance so the next currentClient() starts afresh, as a
  // new launch does (tests).
  static void resetCurrentClient();

  // --- Device information --------------------------------------------------
  static QString getUDID();
  static QString getAppVersion();
  static QString getSystemVersion();
  // The hardware address without / with colons; from system version 7.0 on the
  // fixed "020000000000" / "02:00:00:00:00:00" (the version compares numerically).
  static QString callMAC();
  static QString callMAC2();
  static QString callMAC(const QString& systemVersion);
  static QString callMAC2(const QString& systemVersion);
  static QString getMode();
  // Always "none".
  static QString getNet();
  // The IPv4 address as dotted text, or a null text.
  static QString getIP();
  // The localized model text, percent-escaped as UTF-8.
  static QString getDeviceName();

  // --- System actions --------------------------------------------------------
  // Opening URLs and the store belong to the app shell, which installs these
  // hooks at start-up. Without a hook the actions log and report false.
  using UrlOpener = std::function<bool(const QUrl&)>;
  using RatingHandler = std::function<bool()>;
  static void setUrlOpener(UrlOpener opener);
  static void setRatingHandler(RatingHandler handler);
  // Asks the user to rate the app (through the rating hook).
  static bool giveAMark();
  // Opens "telprompt:<number>"; returns whether it was opened.
  static bool callPhone(const QString& number);
  static bool openUrlWithSafair(const QString& url);
  // Does nothing.
  static void sendMessage(const QString& text) { Q_UNUSED(text); }

  // --- Stored switches -------------------------------------------------------
  bool enableShakeEffect() const { return m_enableShakeEffect; }
  void setEnableShakeEffect(bool on);
  bool enablePrizeEffect() const { return m_enablePrizeEffect; }
  void setEnablePrizeEffect(bool on);
  // The push switch: read from SYSTEM_PUSH at start (on when never stored;
  // a new version keeps it).
  bool enableSTSwitch() const { return m_enableSTSwitch; }
  void setEnableSTSwitch(bool on) { m_enableSTSwitch = on; }
  // Stores the push switch under SYSTEM_PUSH and tells the push handler.
  void setEnableTSSwitch(bool on);
  // The push client installs this to pause (false) and resume (true) itself.
  using PushSwitchHandler = std::function<void(bool on)>;
  static void setPushSwitchHandler(PushSwitchHandler handler);

  QString userGuidStepName() const { return m_userGuidStepName; }
  void setUserGuidStepName(const QString& step);

  // --- In-memory flags -------------------------------------------------------
  bool needNewUserGuid() const { return m_needNewUserGuid; }
  void setNeedNewUserGuid(bool on) { m_needNewUserGuid = on; }
  bool shakeEnable() const { return m_shakeEnable; }
  void setShakeEnable(bool on) { m_shakeEnable = on; }
  bool bootAdvClosed() const { return m_bootAdvClosed; }
  void setBootAdvClosed(bool on) { m_bootAdvClosed = on; }
  bool showAwardAlert() const { return m_showAwardAlert; }
  void setShowAwardAlert(bool on) { m_showAwardAlert = on; }

  // --- Badge counters (stored; all but the rooms' post a change) -------------
  int prizePoolTipCount() const { return m_prizePoolTipCount; }
  void setPrizePoolTipCount(int count);
  int prizeUserPoolTipCount() const { return m_prizeUserPoolTipCount; }
  void setPrizeUserPoolTipCount(int count);
  int boAwardRoomTipCount() const { return m_boAwardRoomTipCount; }
  void setBoAwardRoomTipCount(int count);
  int messageCenterTipCount() const { return m_messageCenterTipCount; }
  // Raised by every push message: kept at once and written a moment later
  // (UserDefaults::setSoon), once for a burst of messages.
  void setMessageCenterTipCount(int count);

  // --- Recent locations --------------------------------------------------------
  // Entries {SYSTEM_SELECTED_LOCATION_CityName: name,
  // SYSTEM_SELECTED_LOCATION_CityCode: code}, at most 4, oldest first.
  QVariantList selectedLocations() const { return m_selectedLocations; }
  void setSelectedLocations(const QVariantList& list) { m_selectedLocations = list; }
  // Adds a location unless a text is null or the code equals the last entry's;
  // drops the oldest past 4, stores the list and posts
  // kFLNotificationLocationChanged with the new entry.
  void addNewLocal(const QString& name, const QString& code);

  // --- Server feature switches -----------------------------------------------
  // Made by the registered factory on the first read; every read asks it to
  // fetch (it fetches until one fetch has succeeded). Null without a factory.
  std::shared_ptr<ClientFeatureSwitches> clientFunctionState();
  void setClientFunctionState(std::shared_ptr<ClientFeatureSwitches> state) {
    m_clientFunctionState = std::move(state);
  }
  using FeatureSwitchesFactory = std::function<std::shared_ptr<ClientFeatureSwitches>()>;
  static void setClientFunctionStateFactory(FeatureSwitchesFactory factory);

 private:
  FLClient();
  // Hands the account's counters to `account` when it is signed in: another
  // account's counts go back to 0, posted as each setter posts when
  // `announce` says so. A guest (empty text) changes nothing.
  enum class Announce { No, Yes };
  void claimTipCountsFor(const QString& account, Announce announce);
  enum class Write { Now, Soon };
  void storeCount(int& member, int count, const char* key, const char* notification,
                  Write write = Write::Now);

  bool m_enableShakeEffect = false;
  bool m_enablePrizeEffect = false;
  bool m_enableSTSwitch = false;
  QString m_userGuidStepName;
  bool m_needNewUserGuid = false;
  int m_prizePoolTipCount = 0;
  int m_prizeUserPoolTipCount = 0;
  int m_boAwardRoomTipCount = 0;
  int m_messageCenterTipCount = 0;
  QVariantList m_selectedLocations;
  bool m_shakeEnable = false;
  bool m_bootAdvClosed = false;
  bool m_showAwardAlert = true;
  std::shared_ptr<ClientFeatureSwitches> m_clientFunctionState;
  QString m_tipCountsAccount;
  // Owns the sign-in observation; it ends with the client.
  QObject m_accountWatch;
};
