// The sandbox server's HTTP request parser and its routes. The parser reads
// from a socket, so each input goes through a loopback connection to a server
// in this process: the bytes are written, the sending side is shut, and the
// event loop runs until the server has answered and closed.
//
// Input: the raw request bytes (one or more requests, possibly cut short).

#include <sys/socket.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzApp.h"
#include "core/net/ServerSettings.h"
#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"

namespace {

SandboxServer* g_server = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzApp::init();
  ServerSettings::shared().load(ServerSettings::sampleFile());
  g_server = new SandboxServer;
  if (!g_server->start(0)) {
    std::fprintf(stderr, "cannot listen on the loopback address\n");
    std::abort();
  }
  ServerSettings::shared().setBaseURL(g_server->baseURL());
  // Deleted before the leak check at exit, with what it owns. The accounts
  // registry is made first so that it is still there when the server goes.
  SandboxUsers::of(*g_server);
  std::atexit([] {
    delete g_server;
    g_server = nullptr;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, g_server->port());
  if (!client.waitForConnected(5000)) {
    std::fprintf(stderr, "cannot connect to the sandbox server\n");
    std::abort();
  }
  client.write(reinterpret_cast<const char*>(data), qint64(size));
  while (client.bytesToWrite() > 0)
    if (!client.waitForBytesWritten(5000)) break;
  ::shutdown(int(client.socketDescriptor()), SHUT_WR);
  // The server reads to the end, answers what it parsed and closes.
  const bool closed = FuzzApp::spin(
      [&client] {
        client.readAll();
        return client.state() == QAbstractSocket::UnconnectedState;
      },
      100000);
  if (!closed) {
    std::fprintf(stderr, "the server kept the connection open after the request ended\n");
    std::abort();
  }
  g_server->clearReceived();
  g_server->state().clear();
  return 0;
}
