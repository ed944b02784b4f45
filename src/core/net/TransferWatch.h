#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "platform/MainQueue.h"

class QNetworkReply;

// Ends requests whose server stays silent too long, without counting the time
// a request waits for a connection.
//
// Qt opens at most kConnectionsPerHost connections to a host and queues the
// other requests to it in order. A request counts as gone out when it is among
// the first kConnectionsPerHost unfinished requests to its host, or when Qt
// shows that it went out (connecting, request written, TLS up). From then on
// its silence timer runs; every sign of life from the server (body bytes
// taken, reply headers or data) starts it again. When it runs out the reply is aborted, which
// finishes it with QNetworkReply::OperationCanceledError.
//
// Timers run on the main queue's clock (the manual clock in tests).
class TransferWatch : public QObject {
  Q_OBJECT
 public:
  static constexpr int kConnectionsPerHost = 6;

  explicit TransferWatch(QObject* parent = nullptr);
  ~TransferWatch() override;

  // Starts watching a reply that was just handed to Qt.
  void add(QNetworkReply* reply, double limitSeconds);
  // The reply finished or went away: stops its timer and lets the next
  // request queued for its host go out.
  void remove(QNetworkReply* reply);

  // Requests whose silence timer runs (gone out, unfinished).
  int timedCount() const;

 private:
  struct Entry;
  void goOut(const std::shared_ptr<Entry>& entry);
  void signOfLife(const std::shared_ptr<Entry>& entry);
  void arm(const std::shared_ptr<Entry>& entry, double after);
  void promote(const QString& origin);

  QHash<QNetworkReply*, std::shared_ptr<Entry>> m_entries;
  // Unfinished requests per "scheme://host:port", oldest first.
  QHash<QString, QList<std::shared_ptr<Entry>>> m_hosts;
};
