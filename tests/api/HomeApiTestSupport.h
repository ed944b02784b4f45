#pragma once

#include <QString>
#include <QVariant>
#include <memory>

#include "ModelOutcome.h"
#include "TestEnv.h"
#include "api/HomeADModel.h"
#include "core/model/UserInfoItem.h"
#include "core/net/ServerSettings.h"
#include "platform/CredentialStore.h"
#include "platform/MainQueue.h"
#include "platform/MainScreen.h"
#include "platform/ProgressHud.h"
#include "server/SandboxServer.h"

// Empty app files, an in-memory credential store, a signed-out user and a
// sandbox server on a free port with the sample settings pointed at it.
class HomeApiTest : public AppFilesTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Signs the shared user in through the model with a sample account.
  void signIn(const QString& phone = QStringLiteral("13800138000"),
              const QString& password = QStringLiteral("sandbox123"));
  // A reply the sandbox would not give, for every request to `path`.
  void script(const QString& path, const QVariantMap& reply) {
    server->script(path, SandboxServer::json(reply));
  }
  // The DES key of an endpoint, for building scripted replies.
  static QString desKey(const ApiEndpoint& endpoint) { return endpoint.keys().desKey; }
  // The last request the sandbox received for `path`.
  HttpRequest lastRequest(const QString& path) const;

  std::unique_ptr<SandboxServer> server;
  std::shared_ptr<InMemoryCredentialStore> store;
};
