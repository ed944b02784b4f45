/*
 * Connects the app to the push client. setJGPush installs a listener that sends every client event
 * into handle, first moving it onto the application's main thread when it arrives on another
 * thread; handle then dispatches by event kind. Register and login events store the client's
 * registration id in the user defaults. Received messages are bounded, posted as an announcement,
 * appended to the message store and counted on the message centre's badge. The settings' push
 * switch pauses or resumes the shared client.
 */
#include "community/JGPushOptions.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include "community/CommunityLog.h"
#include "community/MessageCenterModel.h"
#include "community/PushMessageLimits.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

namespace {
const QString kRegistrationIDKey = QStringLiteral("registrionID");
}  // namespace

void JGPushOptions::setJGPush(const QVariantMap& launchOptions) {
  PushClient& client = PushClient::shared();
  QPointer<JGPushOptions> self(this);
  // The listener holds only a guarded pointer, so events that arrive after this object is
  // destroyed are dropped instead of reaching a dead handler.
  client.setListener([self](const PushClient::Event& event) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    if (QThread::currentThread() == app->thread()) {
      if (self) self->handle(event);
      return;
    }
    // Off the main thread: queue the event for the main loop.
    QMetaObject::invokeMethod(
        app,
        [self, event] {
          // The guard is checked again on the main thread, because the object may be destroyed
          // between queuing and delivery.
          if (self) self->handle(event);
        },
        Qt::QueuedConnection);
  });
  client.registerForRemoteNotificationTypes(kRemoteNotificationTypes);
  client.start(launchOptions);
  // The settings' push switch: off pauses the client, on resumes it.
  FLClient::setPushSwitchHandler([self](bool on) {
    if (!self) return;
    PushClient& shared = PushClient::shared();
    on ? shared.resume() : shared.pause();
  });
  // The client is always started, then paused at once when the stored switch is off; the switch
  // handler above resumes it when the user turns the switch on.
  if (!FLClient::currentClient().enableSTSwitch()) client.pause();
}

void JGPushOptions::handle(const PushClient::Event& event) {
  switch (event.kind) {
    case PushClient::EventKind::NetworkDidSetup:
      return networkDidSetup();
    case PushClient::EventKind::NetworkDidClose:
      return networkDidClose();
    case PushClient::EventKind::NetworkDidRegister:
      return networkDidRegister();
    case PushClient::EventKind::NetworkDidLogin:
      return networkDidLogin();
    case PushClient::EventKind::NetworkDidReceiveMessage:
      return networkDidReceiveMessage(event.userInfo);
    case PushClient::EventKind::ServiceError:
      return networkErrorMessage();
  }
}

void JGPushOptions::networkDidSetup() {
  qCInfo(lcCommunity) << "已连接";
}

void JGPushOptions::networkDidClose() {
  qCInfo(lcCommunity) << "未连接。。。";
}

void JGPushOptions::networkErrorMessage() {
  qCInfo(lcCommunity) << "ss";
}

QString JGPushOptions::storedRegistrationID() {
  return UserDefaults::standard().string(kRegistrationIDKey);
}

void JGPushOptions::storeRegistrationID() {
  const QString id = PushClient::shared().registrationID();
  // The id identifies this device to the push service: logged at debug level only.
  qCDebug(lcCommunity).noquote() << "registrionID==" << id;
  UserDefaults& defaults = UserDefaults::standard();
  // An empty id deletes the stored key instead of saving an empty value.
  if (id.isEmpty())
    defaults.remove(kRegistrationIDKey);
  else
    defaults.set(kRegistrationIDKey, id);
  defaults.synchronize();
}

void JGPushOptions::networkDidRegister() {
  storeRegistrationID();
  qCInfo(lcCommunity) << "已注册";
}

void JGPushOptions::networkDidLogin() {
  storeRegistrationID();
  qCInfo(lcCommunity) << "已登录";
}

void JGPushOptions::networkDidReceiveMessage(const QVariantMap& received) {
  // Dropped when too large, its texts cut to length: the sender is outside the app.
  const std::optional<QVariantMap> userInfo = PushMessageLimits::bounded(received);
  // A message that PushMessageLimits rejects has no effect: no notification, no store entry and no
  // badge change.
  if (!userInfo) return;
  NotificationCenter::defaultCenter().post(kFLNotificationForAnnouncementCome, *userInfo);
  MessageCenterModel::storeMessage(userInfo->value(QStringLiteral("content")));
  FLClient& client = FLClient::currentClient();
  // The badge grows by one for each accepted message. This includes a message without a "content"
  // key, which storeMessage records as an entry holding only the day.
  client.setMessageCenterTipCount(client.messageCenterTipCount() + 1);
}

void JGPushOptions::tagsAliasCallback(int rescode, const QStringList& tags, const QString& alias) {
  // Only logs the result. The tags are joined with ", " and nothing is stored.
  qCInfo(lcCommunity).noquote() << QStringLiteral("rescode: %1, \ntags: %2, \nalias: %3\n")
                                       .arg(rescode)
                                       .arg(tags.join(QStringLiteral(", ")), alias);
}
