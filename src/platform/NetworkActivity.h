#pragma once

#include <memory>

class QNetworkReply;

// The app's requests in flight: each reply counts from the moment it is sent
// until it has finished (or gone away unfinished), and work that finishes a
// reply off the main thread (a picture decoded after its download) can hold
// the count a little longer. Nothing in the app reads it; tests wait until
// it falls to zero ("the reply arrived") before they look or tap.
namespace NetworkActivity {

void track(QNetworkReply* reply);
int inFlight();

// Counts as one request in flight for as long as it lives.
class Hold {
 public:
  Hold();
  ~Hold();
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
};
std::shared_ptr<Hold> hold();

}  // namespace NetworkActivity
