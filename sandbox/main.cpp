// fl_sandbox: the local server the app talks to during development.
//   fl_sandbox [--port N] [--port-file FILE] [--settings PATH] [--data DIR]
// --port 0 (the default) picks a free port; the port is printed and, with
// --port-file, written to that file once the server listens.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

#include "core/net/ServerSettings.h"
#include "server/SandboxServer.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("fl_sandbox");

  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOption({"port", "Port to listen on (0: a free one).", "N", "0"});
  parser.addOption({"port-file", "Write the port to this file.", "FILE"});
  parser.addOption({"settings", "Server settings file.", "PATH"});
  parser.addOption({"data", "Sample data folder.", "DIR"});
  parser.process(app);

  if (!ServerSettings::shared().loadForArguments(app.arguments())) {
    std::fprintf(stderr, "fl_sandbox: %s\n", qPrintable(ServerSettings::shared().error()));
    return 1;
  }
  bool portOk = false;
  const uint port = parser.value("port").toUInt(&portOk);
  if (!portOk || port > 65535) {
    std::fprintf(stderr, "fl_sandbox: bad port\n");
    return 1;
  }

  SandboxServer server;
  if (parser.isSet("data")) server.setDataDir(parser.value("data"));
  if (!server.start(quint16(port))) {
    std::fprintf(stderr, "fl_sandbox: cannot listen on 127.0.0.1:%u\n", port);
    return 1;
  }
  if (parser.isSet("port-file")) {
    QSaveFile file(parser.value("port-file"));
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(server.port())) < 0 ||
        !file.commit()) {
      std::fprintf(stderr, "fl_sandbox: cannot write the port file\n");
      return 1;
    }
  }
  std::printf("fl_sandbox listening on %s\n", qPrintable(server.baseURL()));
  std::fflush(stdout);
  return app.exec();
}
