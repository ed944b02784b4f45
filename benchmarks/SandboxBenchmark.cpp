// Requests a second the sandbox answers on loopback, the way the app asks:
// a few kept-alive connections, each sending its next request when the last
// reply is in. Every endpoint gets a real encoded request (ciphertexts and
// token) that the server checks and decrypts; the figure to beat is a raw
// route that answers a fixed reply without any of that work.
// Target: 10,000 requests a second or more for every endpoint that serves
// sample data (the home list builds its items from data/home/ads.json).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrlQuery>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "core/net/CommonAPI.h"
#include "core/net/ServerSettings.h"
#include "server/SandboxServer.h"

namespace {

constexpr int kConnections = 4;

// One HTTP/1.1 POST with a form body, kept alive.
QByteArray buildRequest(const QString& path, const QVariantMap& form) {
  QUrlQuery query;
  for (auto it = form.constBegin(); it != form.constEnd(); ++it)
    query.addQueryItem(it.key(), QString::fromLatin1(QUrl::toPercentEncoding(it->toString())));
  const QByteArray body = query.toString(QUrl::FullyEncoded).toUtf8();
  return "POST /" + path.toUtf8() +
         " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: " +
         QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray encodedRequest(const QString& area, const QString& path, const QVariantMap& encrypted,
                          const QVariantMap& plain) {
  const EndpointKeyPair keys = ServerSettings::shared().keyPair(area, path.section('/', -1));
  const auto form =
      CommonAPI::encryptParams(encrypted, plain, QString(""), keys.desKey, keys.tokenKey);
  return buildRequest(path, form.value_or(QVariantMap()));
}

// Reads one reply (headers and Content-Length body) from the socket; false
// on a closed connection or a reply that is not a success ("status" "0").
bool readReply(int fd, QByteArray& buffer, qsizetype* bodyBytes) {
  for (;;) {
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end >= 0) {
      const qsizetype at = buffer.indexOf("Content-Length: ");
      const qsizetype length =
          at >= 0 ? buffer.mid(at + 16, buffer.indexOf("\r\n", at) - at - 16).toLongLong() : 0;
      if (buffer.size() >= end + 4 + length) {
        const bool ok = buffer.startsWith("HTTP/1.1 200") &&
                        buffer.mid(end + 4, length).contains("\"status\":\"0\"");
        *bodyBytes = length;
        buffer.remove(0, end + 4 + length);
        return ok;
      }
    }
    char chunk[64 * 1024];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer.append(chunk, n);
  }
}

struct Result {
  double perSecond = 0;
  qsizetype replyBytes = 0;
  bool ok = true;
};

// Runs `total` requests over kConnections client threads while the main
// thread's event loop serves them.
Result measure(quint16 port, const QByteArray& request, int total) {
  std::atomic<int> left{total};
  std::atomic<int> done{0};
  std::atomic<bool> failed{false};
  std::atomic<qsizetype> replyBytes{0};
  std::vector<std::thread> clients;
  QElapsedTimer timer;
  timer.start();
  for (int c = 0; c < kConnections; ++c) {
    clients.emplace_back([&] {
      const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in addr{};
      addr.sin_family = AF_INET;
      addr.sin_port = htons(port);
      addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      const int one = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) failed = true;
      QByteArray buffer;
      while (!failed && left.fetch_sub(1) > 0) {
        qsizetype bytes = 0;
        if (::write(fd, request.constData(), size_t(request.size())) != request.size() ||
            !readReply(fd, buffer, &bytes))
          failed = true;
        replyBytes = bytes;
        ++done;
      }
      ::close(fd);
    });
  }
  while (done.load() < total && !failed.load())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  const double seconds = timer.nsecsElapsed() / 1e9;
  for (std::thread& t : clients)
    t.join();
  return Result{total / seconds, replyBytes.load(), !failed.load()};
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  QCoreApplication app(argc, argv);
  ServerSettings::shared().load(ServerSettings::sampleFile());
  const int total = argc > 1 ? std::max(100, std::atoi(argv[1])) : 20000;

  SandboxServer server;
  server.addRoute("/bench/static",
                  [](const HttpRequest&) { return SandboxServer::success(QStringLiteral("ok")); });
  if (!server.start(0)) {
    std::printf("cannot listen\n");
    return 1;
  }
  ServerSettings::shared().setBaseURL(server.baseURL());

  struct Case {
    const char* name;
    QByteArray request;
    bool target;  // an endpoint that serves sample data
  };
  const QVariantMap app1{{"appid", QStringLiteral("1")}};
  const std::vector<Case> cases{
      {"raw route, fixed reply", buildRequest("bench/static", {}), false},
      {"switches (sample, whole data encrypted)",
       encodedRequest("core", "wlp/molive_618/queryAllOpenOrOff.do", app1, {}), true},
      {"ad types (sample, fields encrypted)",
       encodedRequest("home", "wlp/moprize_618/queryAdvType.do", app1, {}), true},
      {"home list, 10 ads (built per request)",
       encodedRequest("home", "wlp/moprize_618/queryAdvList.do",
                      QVariantMap{{"appid", QStringLiteral("1")}, {"areaid", "310100"}},
                      QVariantMap{{"pagecount", "10"}, {"imgtype", "3"}, {"typeid", "0"}}),
       true},
  };
  measure(server.port(), cases.front().request, 2000);  // warm up
  std::printf("%d requests each over %d kept-alive connections\n", total, kConnections);
  bool met = true;
  for (const Case& c : cases) {
    measure(server.port(), c.request, total / 10);
    const Result r = measure(server.port(), c.request, total);
    std::printf("%-42s %8.0f requests/s  (reply %lld bytes)%s\n", c.name, r.perSecond,
                static_cast<long long>(r.replyBytes), r.ok ? "" : "  FAILED");
    if (c.target) met = met && r.ok && r.perSecond >= 10000;
  }
  std::printf("sample data endpoints >= 10,000 requests/s: %s\n", met ? "ok" : "UNDER");
  return 0;
}
