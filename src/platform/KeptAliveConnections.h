#pragma once

#include <QtGlobal>

class QNetworkRequest;

// How long the app keeps an idle HTTP connection open for the next request.
//
// A server closes a kept-alive connection once it has been quiet for the
// server's own keep-alive time. If the app sends a request on it just then,
// the request meets a closed connection: Qt can send it again only when its
// body can be rewound, and the app never lets a request that takes money, a
// chance or a prize go out twice. So the app stops reusing connections well
// before any server would close them: Qt drops its connections to a host this
// many seconds after the last request to that host ended. (While requests to
// the host keep coming, one of its sockets left idle among them can stay open
// longer: a read that meets it closed is sent again, a write fails once with
// the network text.) Every reader of the app (the API, pictures,
// the card plugin's gateway and bank icons, push) sends its requests with it
// (BoundedReply::prepare applies it).
//
// The value is the `[server] keep_alive` setting; a deployment keeps its
// servers' keep-alive time longer than that.
class KeptAliveConnections {
 public:
  // Apache httpd and Node.js close idle connections after 5 s by default,
  // the shortest of the common servers; 4 s stays under it and still keeps
  // the connections of one screen's burst of requests.
  static constexpr int kDefaultIdleSeconds = 4;

  static int idleSeconds();
  // 0: a connection is closed as soon as its requests are done.
  static void setIdleSeconds(int seconds);

  static void prepare(QNetworkRequest& request);
};
