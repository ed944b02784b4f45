/*
 * Aborts replies that stay silent for longer than their limit. Replies are queued per origin; only
 * the first kConnectionsPerHost of a queue, or one Qt reports as leaving, count as out, and only
 * an out request has a timer. Each sign of life moves lastSign, and the single timer compares
 * against it when it fires. Callbacks hold weak references, so a removed entry makes them do
 * nothing.
 */
#include "core/net/TransferWatch.h"

#include <QNetworkReply>

#include "core/net/NetLog.h"

struct TransferWatch::Entry {
  QPointer<QNetworkReply> reply;
  QString origin;
  double limit = 0;
  bool out = false;
  double lastSign = 0;  // main-queue time of the last sign of life
  MainQueue::TaskId timer = 0;
};

namespace {

QString originOf(const QUrl& url) {
  const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
  return url.scheme() + QStringLiteral("://") + url.host() + ':' +
         QString::number(url.port(defaultPort));
}

}  // namespace

TransferWatch::TransferWatch(QObject* parent) : QObject(parent) {}

// Pending timers are cancelled so none fires after the watch is gone.
TransferWatch::~TransferWatch() {
  for (const auto& entry : std::as_const(m_entries))
    if (entry->timer) MainQueue::main().cancel(entry->timer);
}

void TransferWatch::add(QNetworkReply* reply, double limitSeconds) {
  auto entry = std::make_shared<Entry>();
  entry->reply = reply;
  entry->origin = originOf(reply->url());
  entry->limit = limitSeconds;
  m_entries.insert(reply, entry);
  QList<std::shared_ptr<Entry>>& queue = m_hosts[entry->origin];
  queue.append(entry);

  std::weak_ptr<Entry> weak = entry;
  // Qt shows that the request left its queue...
  auto leaving = [this, weak] {
    const auto e = weak.lock();
    if (e && !e->out) goOut(e);
  };
  connect(reply, &QNetworkReply::socketStartedConnecting, this, leaving);
  connect(reply, &QNetworkReply::requestSent, this, leaving);
#ifndef QT_NO_SSL
  connect(reply, &QNetworkReply::encrypted, this, leaving);
#endif
  // ...or the server took bytes or sent some: the silence starts again.
  auto alive = [this, weak] {
    if (const auto e = weak.lock()) signOfLife(e);
  };
  connect(reply, &QNetworkReply::uploadProgress, this, alive);
  connect(reply, &QNetworkReply::metaDataChanged, this, alive);
  connect(reply, &QNetworkReply::downloadProgress, this, alive);
  connect(reply, &QNetworkReply::readyRead, this, alive);  // progress signals are throttled
  // Only the first kConnectionsPerHost requests of an origin start their timer at once; the rest
  // wait for a Qt signal or for promote().
  if (queue.size() <= kConnectionsPerHost) goOut(entry);
}

void TransferWatch::remove(QNetworkReply* reply) {
  // A reply not watched, or already removed, is ignored.
  const auto entry = m_entries.take(reply);
  if (!entry) return;
  if (entry->timer) MainQueue::main().cancel(entry->timer);
  entry->timer = 0;
  auto host = m_hosts.find(entry->origin);
  if (host == m_hosts.end()) return;
  host->removeOne(entry);
  if (host->isEmpty())
    m_hosts.erase(host);
  else
    promote(entry->origin);
}

int TransferWatch::timedCount() const {
  int count = 0;
  for (const auto& entry : m_entries)
    count += entry->timer ? 1 : 0;
  return count;
}

void TransferWatch::promote(const QString& origin) {
  const QList<std::shared_ptr<Entry>> queue = m_hosts.value(origin);
  for (qsizetype i = 0; i < queue.size() && i < kConnectionsPerHost; ++i)
    if (!queue.at(i)->out) goOut(queue.at(i));
}

void TransferWatch::goOut(const std::shared_ptr<Entry>& entry) {
  entry->out = true;
  entry->lastSign = MainQueue::main().now();
  // An entry already timed keeps its one timer.
  if (!entry->timer) arm(entry, entry->limit);
}

void TransferWatch::signOfLife(const std::shared_ptr<Entry>& entry) {
  // A sign of life from a request still counted as waiting means it already left, so it goes out
  // now.
  if (!entry->out) {
    goOut(entry);
    return;
  }
  entry->lastSign = MainQueue::main().now();
}

void TransferWatch::arm(const std::shared_ptr<Entry>& entry, double after) {
  // One timer per request; signs of life only move lastSign and the timer
  // looks at it when it fires (no new timer for every chunk downloaded).
  std::weak_ptr<Entry> weak = entry;
  // Example: limit 30, timer armed at t=0, last sign at t=12: at t=30 the quiet is 18, so the
  // timer re-arms for 12; with no further sign it fires at t=42 and aborts.
  entry->timer = MainQueue::main().postAfter(after, [this, weak] {
    const auto e = weak.lock();
    if (!e) return;
    e->timer = 0;
    // A reply deleted or removed from the watch is not aborted.
    if (!e->reply || !m_entries.contains(e->reply.data())) return;
    const double quiet = MainQueue::main().now() - e->lastSign;
    // The small margin keeps a timer that fires a hair early from re-arming for almost no time.
    if (quiet + 1e-6 < e->limit) {
      arm(e, e->limit - quiet);
      return;
    }
    qCInfo(lcNet).noquote() << "no answer for" << e->limit << "s:" << e->reply->url().path();
    e->reply->abort();  // finished() follows; the layer reports the network text
  });
}
