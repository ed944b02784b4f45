#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QNetworkReply;

// The app's requests in flight: each reply counts from the moment it is sent
// until it has finished (or gone away unfinished), and work that finishes a
// reply off the main thread (a picture decoded after its download) can hold
// the count a little longer. Nothing in the app reads it; tests wait until
// it falls to zero ("the reply arrived") before they look or tap, and name
// what is still in flight when it does not.
namespace NetworkActivity {

void track(QNetworkReply* reply);
int inFlight();
// What is in flight, one line each: the method and path of a request, or
// what a hold said it was for.
QStringList describe();

// Counts as one request in flight for as long as it lives.
class Hold {
 public:
  explicit Hold(QString what);
  ~Hold();
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  quint64 m_id;
};
std::shared_ptr<Hold> hold(QString what);

}  // namespace NetworkActivity
