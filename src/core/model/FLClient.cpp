/*
 * Keeps the app's per-device state in one shared instance, made on the first currentClient() call,
 * and mirrors each stored switch and counter into the standard user defaults through its setters.
 * The constructor reloads those values when the stored version text matches the running app
 * version, and resets the switches and the guide step when it does not. URL opening, rating, the
 * push switch and the feature-switch factory are function hooks held in function-local statics; an
 * action without its hook logs, then returns false or does nothing. The prize, user-pool and room
 * counters follow the signed-in account through claimTipCountsFor, which runs once at construction
 * and again on each sign-in change.
 */
#include "core/model/FLClient.h"

#include <QCoreApplication>
#include <QVersionNumber>
#include <memory>

#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/model/MACModel.h"
#include "core/model/ModelLog.h"
#include "core/model/SignedInUserWatch.h"
#include "platform/DeviceInfo.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

namespace {

// The hooks below are separate statics, so resetCurrentClient() drops the client but leaves every
// installed hook in place.
std::unique_ptr<FLClient>& clientSlot() {
  static std::unique_ptr<FLClient> slot;
  return slot;
}

FLClient::UrlOpener& urlOpener() {
  static FLClient::UrlOpener opener;
  return opener;
}

FLClient::RatingHandler& ratingHandler() {
  static FLClient::RatingHandler handler;
  return handler;
}

FLClient::PushSwitchHandler& pushSwitchHandler() {
  static FLClient::PushSwitchHandler handler;
  return handler;
}

FLClient::FeatureSwitchesFactory& switchesFactory() {
  static FLClient::FeatureSwitchesFactory factory;
  return factory;
}

// Compares numerically: "6.1.3" is below 7.0, and "10.0" is not, although "10.0" sorts before
// "7.0" as text.
bool belowSeven(const QString& systemVersion) {
  return QVersionNumber::fromString(systemVersion) < QVersionNumber(7, 0);
}

bool openUrl(const QUrl& url) {
  if (!urlOpener()) {
    qCInfo(lcModel) << "no URL opener installed; cannot open" << url.scheme();
    return false;
  }
  return urlOpener()(url);
}

}  // namespace

FLClient& FLClient::currentClient() {
  auto& slot = clientSlot();
  // After resetCurrentClient() the next call builds a new client, which runs the version check and
  // reads the defaults again.
  if (!slot) slot.reset(new FLClient);
  return *slot;
}

void FLClient::resetCurrentClient() {
  clientSlot().reset();
}

FLClient::FLClient() {
  UserDefaults& defaults = UserDefaults::standard();
  const QString version = getAppVersion();
  // Example: stored "1.2" with running "1.3" takes the else branch. A missing key takes it too, as
  // on a first install.
  if (defaults.contains(FLLiteralDefaultsKeys::kBundle) &&
      defaults.string(FLLiteralDefaultsKeys::kBundle) == version) {
    m_enableShakeEffect = defaults.boolValue(SYSTEM_SHAKEMUSIC);
    m_enablePrizeEffect = defaults.boolValue(SYSTEM_SHAKEGET);
    m_prizePoolTipCount = int(defaults.integer(SYSTEM_TIP_PRIZEPOOL));
    m_prizeUserPoolTipCount = int(defaults.integer(SYSTEM_TIP_USER_PRIZEPOOL));
    m_boAwardRoomTipCount = int(defaults.integer(SYSTEM_TIP_BOAWARD));
    m_messageCenterTipCount = int(defaults.integer(SYSTEM_TIP_MESSAGECENTER));
    m_userGuidStepName = defaults.string(SYSTEM_NU_GUIDSTEP);
    m_needNewUserGuid = false;
  } else {
    // First launch of this version: the switches start on and the guide
    // starts again. The counters read 0 for this run only; their stored
    // values stay.
    defaults.set(FLLiteralDefaultsKeys::kBundle, version);
    // These go through the setters so that the reset values are also written to the defaults.
    setEnableShakeEffect(true);
    setEnablePrizeEffect(true);
    setUserGuidStepName(kFLUserGuideStep_LeftMenu);
    m_needNewUserGuid = true;
    m_prizePoolTipCount = 0;
    m_prizeUserPoolTipCount = 0;
    m_boAwardRoomTipCount = 0;
    m_messageCenterTipCount = 0;
  }
  // The push switch is read outside the version check, so a new version keeps the user's choice.
  // It is on only when never stored.
  m_enableSTSwitch = defaults.contains(SYSTEM_PUSH) ? defaults.boolValue(SYSTEM_PUSH) : true;
  m_shakeEnable = false;
  m_bootAdvClosed = false;
  m_selectedLocations = defaults.array(SYSTEM_SELECTED_LOCATION);
  m_showAwardAlert = true;
  // The account counters follow the signed-in account, from the account
  // signed in at start (the record read from its archive) on.
  m_tipCountsAccount = defaults.string(FLLiteralDefaultsKeys::kTipAccount);
  // Announce::No zeroes another account's counts without posting anything.
  claimTipCountsFor(SignedInUserWatch::account(), Announce::No);
  // The lambda captures this. m_accountWatch owns the observation, so it ends when this client is
  // destroyed.
  SignedInUserWatch::observe(
      &m_accountWatch, [this] { claimTipCountsFor(SignedInUserWatch::account(), Announce::Yes); });
  // First read of the server's feature switches (starts their fetch).
  if (switchesFactory()) clientFunctionState();
}

void FLClient::claimTipCountsFor(const QString& account, Announce announce) {
  // Example: recorded "A" with "B" signing in sets another = true and zeroes the counts. Recorded
  // "" with "A" signing in only records "A" and keeps the counts.
  if (account.isEmpty() || account == m_tipCountsAccount) return;
  // Counts kept before any account was recorded are taken to be this
  // account's; another account's start again.
  const bool another = !m_tipCountsAccount.isEmpty();
  m_tipCountsAccount = account;
  UserDefaults& defaults = UserDefaults::standard();
  defaults.set(FLLiteralDefaultsKeys::kTipAccount, account);
  if (!another) return;
  qCInfo(lcModel) << "another account signed in: its new-prize, pool and room badges start at 0";
  if (announce == Announce::Yes) {
    // Through the setters, so the badges showing them follow.
    setPrizePoolTipCount(0);
    setPrizeUserPoolTipCount(0);
    setBoAwardRoomTipCount(0);
    return;
  }
  // At start nothing shows them yet (and observers must not reach a client
  // still being made).
  m_prizePoolTipCount = m_prizeUserPoolTipCount = m_boAwardRoomTipCount = 0;
  // The message counter is not reset here, because it belongs to the device rather than to an
  // account.
  for (const char* key : {SYSTEM_TIP_PRIZEPOOL, SYSTEM_TIP_USER_PRIZEPOOL, SYSTEM_TIP_BOAWARD})
    defaults.set(QString::fromLatin1(key), 0);
}

QString FLClient::getUDID() {
  return DeviceInfo::identifier();
}

QString FLClient::getAppVersion() {
  const QString version = QCoreApplication::applicationVersion();
  // Falls back to the build-time FL_APP_VERSION when the application version was never set, so the
  // version check still has text to compare.
  return version.isEmpty() ? QStringLiteral(FL_APP_VERSION) : version;
}

QString FLClient::getSystemVersion() {
  return DeviceInfo::systemVersion();
}

QString FLClient::callMAC() {
  return callMAC(getSystemVersion());
}

QString FLClient::callMAC2() {
  return callMAC2(getSystemVersion());
}

QString FLClient::callMAC(const QString& systemVersion) {
  return belowSeven(systemVersion) ? MACModel::macaddress() : QStringLiteral("020000000000");
}

QString FLClient::callMAC2(const QString& systemVersion) {
  return belowSeven(systemVersion) ? MACModel::macaddress2() : QStringLiteral("02:00:00:00:00:00");
}

QString FLClient::getMode() {
  return DeviceInfo::model();
}

QString FLClient::getNet() {
  return UIDeviceNetWork::netState();
}

QString FLClient::getIP() {
  return MACModel::getIPAddress();
}

QString FLClient::getDeviceName() {
  // The model text is UTF-8 encoded and percent-escaped, then read back as Latin-1, which is safe
  // because the escaped text is pure ASCII.
  return QString::fromLatin1(QUrl::toPercentEncoding(DeviceInfo::localizedModel()));
}

void FLClient::setUrlOpener(UrlOpener opener) {
  urlOpener() = std::move(opener);
}

void FLClient::setRatingHandler(RatingHandler handler) {
  ratingHandler() = std::move(handler);
}

bool FLClient::giveAMark() {
  if (!ratingHandler()) {
    qCInfo(lcModel) << "no rating handler installed";
    return false;
  }
  return ratingHandler()();
}

bool FLClient::callPhone(const QString& number) {
  QUrl url;
  // The number becomes the URL path, so "12345" gives "telprompt:12345".
  url.setScheme(QStringLiteral("telprompt"));
  url.setPath(number);
  return openUrl(url);
}

bool FLClient::openUrlWithSafair(const QString& url) {
  return openUrl(QUrl(url));
}

void FLClient::setEnableShakeEffect(bool on) {
  m_enableShakeEffect = on;
  UserDefaults::standard().set(SYSTEM_SHAKEMUSIC, on);
}

void FLClient::setEnablePrizeEffect(bool on) {
  m_enablePrizeEffect = on;
  UserDefaults::standard().set(SYSTEM_SHAKEGET, on);
}

void FLClient::setEnableTSSwitch(bool on) {
  m_enableSTSwitch = on;
  UserDefaults::standard().set(SYSTEM_PUSH, on);
  // Forces the write before the push handler runs.
  UserDefaults::standard().synchronize();
  // With no handler installed the switch is still stored.
  if (pushSwitchHandler()) pushSwitchHandler()(on);
}

void FLClient::setPushSwitchHandler(PushSwitchHandler handler) {
  pushSwitchHandler() = std::move(handler);
}

void FLClient::setUserGuidStepName(const QString& step) {
  m_userGuidStepName = step;
  UserDefaults::standard().set(SYSTEM_NU_GUIDSTEP, step);
}

// Sets the member, stores it under key, then posts notification. A null notification posts
// nothing, which is how the rooms counter stays silent.
void FLClient::storeCount(int& member, int count, const char* key, const char* notification,
                          Write write) {
  member = count;
  UserDefaults& defaults = UserDefaults::standard();
  // Write::Soon defers the disk write; the member already holds the new count.
  if (write == Write::Soon)
    defaults.setSoon(QString::fromLatin1(key), count);
  else
    defaults.set(QString::fromLatin1(key), count);
  if (notification) NotificationCenter::defaultCenter().post(QString::fromLatin1(notification));
}

void FLClient::setPrizePoolTipCount(int count) {
  storeCount(m_prizePoolTipCount, count, SYSTEM_TIP_PRIZEPOOL,
             kFLNotificationForNewPrizeCountChanged);
}

void FLClient::setPrizeUserPoolTipCount(int count) {
  storeCount(m_prizeUserPoolTipCount, count, SYSTEM_TIP_USER_PRIZEPOOL,
             kFLNotificationForUserPrizePoolCountChanged);
}

void FLClient::setBoAwardRoomTipCount(int count) {
  storeCount(m_boAwardRoomTipCount, count, SYSTEM_TIP_BOAWARD, nullptr);
}

void FLClient::setMessageCenterTipCount(int count) {
  storeCount(m_messageCenterTipCount, count, SYSTEM_TIP_MESSAGECENTER,
             kFLNotificationForMessagePoolCountChanged, Write::Soon);
}

void FLClient::addNewLocal(const QString& name, const QString& code) {
  // Only null texts are rejected; an empty but non-null name or code is added.
  if (name.isNull() || code.isNull()) return;
  // Only the last entry is compared, so choosing codes A, B, A in turn gives three entries.
  if (!m_selectedLocations.isEmpty() &&
      m_selectedLocations.last().toMap().value(SYSTEM_SELECTED_LOCATION_CityCode).toString() ==
          code)
    return;
  const QVariantMap entry{{SYSTEM_SELECTED_LOCATION_CityName, name},
                          {SYSTEM_SELECTED_LOCATION_CityCode, code}};
  // With 4 entries, the oldest is removed before the append, so the list stays at 4.
  if (m_selectedLocations.size() >= 4) m_selectedLocations.removeFirst();
  m_selectedLocations.append(entry);
  UserDefaults::standard().set(SYSTEM_SELECTED_LOCATION, m_selectedLocations);
  NotificationCenter::defaultCenter().post(kFLNotificationLocationChanged, entry);
}

std::shared_ptr<ClientFeatureSwitches> FLClient::clientFunctionState() {
  // The factory may return null. In that case the next read asks it again.
  if (!m_clientFunctionState && switchesFactory()) m_clientFunctionState = switchesFactory()();
  // Runs on every read; the switches object decides whether a fetch actually starts.
  if (m_clientFunctionState) m_clientFunctionState->getInitData();
  return m_clientFunctionState;
}

void FLClient::setClientFunctionStateFactory(FeatureSwitchesFactory factory) {
  switchesFactory() = std::move(factory);
}
