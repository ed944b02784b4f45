#include "platform/NetworkActivity.h"

#include <QMap>
#include <QMutex>
#include <QNetworkReply>
#include <atomic>

namespace NetworkActivity {
namespace {
std::atomic<int> g_inFlight{0};

// What each hold is for, by the order it began. Holds come and go on worker
// threads too.
struct Named {
  QMutex lock;
  quint64 next = 0;
  QMap<quint64, QString> what;
};
Named& named() {
  static Named n;
  return n;
}

QString describeRequest(const QNetworkReply* reply) {
  const QByteArray verb = reply->operation() == QNetworkAccessManager::GetOperation    ? "GET"
                          : reply->operation() == QNetworkAccessManager::PostOperation ? "POST"
                          : reply->operation() == QNetworkAccessManager::PutOperation  ? "PUT"
                                                                                       : "other";
  // The path alone: a query can carry a request's parameters.
  return QString::fromLatin1(verb) + ' ' + reply->url().path();
}
}  // namespace

Hold::Hold(QString what) {
  Named& n = named();
  QMutexLocker locked(&n.lock);
  m_id = n.next++;
  n.what.insert(m_id, std::move(what));
  ++g_inFlight;
}

Hold::~Hold() {
  Named& n = named();
  QMutexLocker locked(&n.lock);
  n.what.remove(m_id);
  --g_inFlight;
}

std::shared_ptr<Hold> hold(QString what) {
  return std::make_shared<Hold>(std::move(what));
}

void track(QNetworkReply* reply) {
  if (!reply) return;
  // Released once: when the reply finishes, or when it is deleted unfinished.
  // One that ended while it was being sent reports on the next turn.
  auto mark =
      std::make_shared<std::unique_ptr<Hold>>(std::make_unique<Hold>(describeRequest(reply)));
  QObject::connect(reply, &QNetworkReply::finished, reply, [mark] { mark->reset(); });
  QObject::connect(reply, &QObject::destroyed, [mark] { mark->reset(); });
  if (reply->isFinished())
    QMetaObject::invokeMethod(
        reply, [mark] { mark->reset(); }, Qt::QueuedConnection);
}

int inFlight() {
  return g_inFlight.load();
}

QStringList describe() {
  Named& n = named();
  QMutexLocker locked(&n.lock);
  return n.what.values();
}

}  // namespace NetworkActivity
