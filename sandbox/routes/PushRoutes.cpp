// A tiny push service, for the sandbox only: a device registers and gets an
// id, then polls for its queue (each poll takes as much of it as one reply
// the app reads can hold). The messages a poll takes are numbered, 1 up per
// device, and stay with the service, sent again at every poll, until a poll
// acknowledges them ("ack": the number of the last one the device has kept;
// only then do they count as delivered). Every new registration
// gets the sample messages of data/push/messages.json queued at once, so a
// freshly started app receives some soon. "push/send" queues one message for
// every registered device (a development aid for tests and curl):
//   curl -d content=你好 http://127.0.0.1:PORT/push/send
// or a JSON object as the body for a message with more fields. What waits is
// bounded: a message of at most kMaxMessageBytes (as JSON; a longer one is
// refused with 413), kMaxQueued per device (and as many sent awaiting their
// acknowledgement) and kMaxDevices registrations. A new one past that
// forgets the oldest that no account registered as its device
// ("updatePush.do", state "push/bound"); when every one is an account's, it
// is refused with 503.
#include <QJsonDocument>
#include <QUuid>
#include <algorithm>
#include <limits>

#include "platform/DesktopPushClient.h"
#include "server/SandboxJson.h"
#include "server/SandboxServer.h"

namespace {

const QString kQueues = QStringLiteral("push/queues");
const QString kRegistered = QStringLiteral("push/registered");  // oldest first
// Per device: the messages sent and not yet acknowledged, {"first": the
// number of the first, "messages": [...]}.
const QString kUnacknowledged = QStringLiteral("push/unacknowledged");
const QString kBound = QStringLiteral("push/bound");  // id -> account id
// A device that stopped polling keeps at most this many messages waiting.
constexpr qsizetype kMaxQueued = 100;
// A push service carries small payloads: a message is at most this long.
constexpr qsizetype kMaxMessageBytes = 4096;
constexpr qsizetype kMaxDevices = 1000;

// Takes the oldest messages off `queue` into `sent` (the messages the poll's
// reply carries again) while the reply stays within what the app reads of one
// (it refuses a larger reply whole) and `sent` within kMaxQueued: the rest
// wait for the next poll. A message too large for any reply is dropped.
void takeWhatFits(QVariantList& queue, QVariantList& sent) {
  constexpr qint64 kBudget = DesktopPushClient::kMaxPollReplyBytes;
  qint64 bytes =
      sandboxJson(QVariantMap{{"messages", sent}, {"last", std::numeric_limits<qint64>::max()}})
          .size();
  while (!queue.isEmpty() && sent.size() < kMaxQueued) {
    const qint64 size = sandboxJson(queue.first().toMap()).size() + (sent.isEmpty() ? 0 : 1);
    if (bytes + size <= kBudget) {
      bytes += size;
      sent << queue.takeFirst();
    } else if (sent.isEmpty()) {
      queue.removeFirst();
    } else {
      break;
    }
  }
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
    QVariantMap unacknowledged = server.state().value(kUnacknowledged).toMap();
    // What forgotten devices were sent goes with them.
    for (auto it = unacknowledged.begin(); it != unacknowledged.end();)
      it = queues.contains(it.key()) ? std::next(it) : unacknowledged.erase(it);
    if (!queues.contains(id)) {
      server.state().insert(kUnacknowledged, unacknowledged);
      return reply({{"error", "unknown registration id"}}, 404);
    }
    QVariantMap device = unacknowledged.value(id).toMap();
    qint64 first = qMax<qint64>(1, device.value("first").toLongLong());
    QVariantList sent = device.value("messages").toList();
    // Acknowledged: delivered, dropped here.
    const qint64 ack = http.params.value("ack").toLongLong();
    while (!sent.isEmpty() && first <= ack) {
      sent.removeFirst();
      ++first;
    }
    QVariantList queue = queues.value(id).toList();
    takeWhatFits(queue, sent);
    queues.insert(id, queue);
    unacknowledged.insert(id, QVariantMap{{"first", first}, {"messages", sent}});
    server.state().insert(kQueues, queues);
    server.state().insert(kUnacknowledged, unacknowledged);
    return reply({{"messages", sent}, {"last", first + sent.size() - 1}});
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
