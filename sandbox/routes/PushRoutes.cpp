// A tiny push service, for the sandbox only: a device registers and gets an
// id, then polls for its queue (each poll takes as much of it as one reply
// the app reads can hold). Every new registration
// gets the sample messages of data/push/messages.json queued at once, so a
// freshly started app receives some soon. "push/send" queues one message for
// every registered device (a development aid for tests and curl):
//   curl -d content=你好 http://127.0.0.1:PORT/push/send
// or a JSON object as the body for a message with more fields. What waits is
// bounded: a message of at most kMaxMessageBytes (as JSON; a longer one is
// refused with 413), kMaxQueued per device and kMaxDevices registrations. A
// new one past that forgets the oldest that no account registered as its
// device ("updatePush.do", state "push/bound"); when every one is an
// account's, it is refused with 503.
#include <QJsonDocument>
#include <QUuid>
#include <algorithm>

#include "platform/DesktopPushClient.h"
#include "server/SandboxJson.h"
#include "server/SandboxServer.h"

namespace {

const QString kQueues = QStringLiteral("push/queues");
const QString kRegistered = QStringLiteral("push/registered");  // oldest first
const QString kBound = QStringLiteral("push/bound");            // id -> account id
// A device that stopped polling keeps at most this many messages waiting.
constexpr qsizetype kMaxQueued = 100;
// A push service carries small payloads: a message is at most this long.
constexpr qsizetype kMaxMessageBytes = 4096;
constexpr qsizetype kMaxDevices = 1000;

// Takes the oldest messages off `queue` while the poll's reply stays within
// what the app reads of one (it refuses a larger reply whole): the rest wait
// for the next poll. A message too large for any reply is dropped.
QVariantList takeWhatFits(QVariantList& queue) {
  constexpr qint64 kBudget = DesktopPushClient::kMaxPollReplyBytes;
  qint64 bytes = sandboxJson(QVariantMap{{"messages", QVariantList()}}).size();
  QVariantList taken;
  while (!queue.isEmpty()) {
    const qint64 size = sandboxJson(queue.first().toMap()).size() + (taken.isEmpty() ? 0 : 1);
    if (bytes + size <= kBudget) {
      bytes += size;
      taken << queue.takeFirst();
    } else if (taken.isEmpty()) {
      queue.removeFirst();
    } else {
      break;
    }
  }
  return taken;
}

HttpResponse reply(const QVariantMap& body, int status = 200) {
  HttpResponse response = SandboxServer::json(body, status, "application/json;charset=UTF-8");
  return response;
}

}  // namespace

void registerPushRoutes(SandboxServer& server) {
  server.addRoute("push/register", [&server](const HttpRequest&) {
    const QString id = QUuid::createUuid().toString(QUuid::Id128).left(20);
    QVariantMap queues = server.state().value(kQueues).toMap();
    QStringList registered = server.state().value(kRegistered).toStringList();
    const QVariantMap bound = server.state().value(kBound).toMap();
    while (registered.size() >= kMaxDevices) {
      // A device an account signed in with stays.
      const auto anonymous =
          std::find_if(registered.begin(), registered.end(),
                       [&bound](const QString& r) { return !bound.contains(r); });
      if (anonymous == registered.end()) return reply({{"error", "too many registrations"}}, 503);
      queues.remove(*anonymous);
      registered.erase(anonymous);
    }
    registered.append(id);
    queues.insert(id, server.sampleData("push/messages.json").toList());
    server.state().insert(kQueues, queues);
    server.state().insert(kRegistered, registered);
    return reply({{"registrationId", id}});
  });

  server.addRoute("push/poll", [&server](const HttpRequest& http) {
    const QString id = http.params.value("registrationId").toString();
    QVariantMap queues = server.state().value(kQueues).toMap();
    if (!queues.contains(id)) return reply({{"error", "unknown registration id"}}, 404);
    QVariantList queue = queues.value(id).toList();
    const QVariantList messages = takeWhatFits(queue);
    queues.insert(id, queue);
    server.state().insert(kQueues, queues);
    return reply({{"messages", messages}});
  });

  server.addRoute("push/send", [&server](const HttpRequest& http) {
    QVariantMap message;
    const QJsonDocument body = QJsonDocument::fromJson(http.body);
    if (body.isObject())
      message = body.toVariant().toMap();
    else
      message = http.params;
    if (message.isEmpty()) return reply({{"error", "empty message"}}, 400);
    if (QJsonDocument::fromVariant(message).toJson(QJsonDocument::Compact).size() >
        kMaxMessageBytes)
      return reply({{"error", "message too large"}}, 413);
    QVariantMap queues = server.state().value(kQueues).toMap();
    for (auto it = queues.begin(); it != queues.end(); ++it) {
      QVariantList queue = it.value().toList();
      queue << message;
      while (queue.size() > kMaxQueued)
        queue.removeFirst();
      it.value() = queue;
    }
    server.state().insert(kQueues, queues);
    return reply({{"queued", int(queues.size())}});
  });
}
