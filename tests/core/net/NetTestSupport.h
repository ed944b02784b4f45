#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/net/BaseAPI.h"
#include "core/net/ServerSettings.h"
#include "platform/MainQueue.h"
#include "server/SandboxServer.h"

// What one completion block received, and how often it was called.
struct Outcome {
  std::optional<QVariantMap> json;
  QString msg;
  bool ok = false;
  ResultStatus status = ResultStatus::Failed;
  int calls = 0;

  APIResultBlock block() {
    return [this](const std::optional<QVariantMap>& j, const QString& m, ResultStatus k) {
      json = j;
      msg = m;
      ok = k;
      status = k;
      ++calls;
    };
  }
  // The same for a request whose reply comes as the parsed object (kept as
  // its map, to compare with the other kind).
  JsonResultBlock jsonBlock() {
    return [this](const std::optional<QJsonObject>& j, const QString& m, ResultStatus k) {
      json = j ? std::optional<QVariantMap>(j->toVariantMap()) : std::nullopt;
      msg = m;
      ok = k;
      status = k;
      ++calls;
    };
  }
  // Runs the event loop (and the manual main queue) until the block ran.
  bool wait() {
    return sandboxWaitUntil([this] {
      MainQueue::main().drain();
      return calls > 0;
    });
  }
};

// A sandbox server on a free port with the sample settings pointed at it.
class SandboxFixture {
 public:
  SandboxFixture() {
    ServerSettings::shared().load(ServerSettings::sampleFile());
    server.start(0);
    ServerSettings::shared().setBaseURL(server.baseURL());
  }
  QString url(const QString& path) const { return server.baseURL() + path; }
  SandboxServer server;
};
