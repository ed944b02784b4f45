/*
 * Builds and tears down the home API fixture. SetUp installs an in-memory credential store, clears
 * the shared user, loads the sample settings and points their base URL at a sandbox started on
 * port 0. TearDown destroys the server before clearing the user again.
 */
#include "HomeApiTestSupport.h"

#include "api/UserInfoModel.h"

void HomeApiTest::SetUp() {
  AppFilesTest::SetUp();
  store = std::make_shared<InMemoryCredentialStore>();
  CredentialStore::setShared(store);
  UserInfoItem::resetSharedUser();
  MainScreen::setBounds(QSizeF(375, 667));
  ServerSettings::shared().load(ServerSettings::sampleFile());
  server = std::make_unique<SandboxServer>();
  ASSERT_TRUE(server->start(0));
  ServerSettings::shared().setBaseURL(server->baseURL());
}

void HomeApiTest::TearDown() {
  server.reset();
  UserInfoItem::resetSharedUser();
  AppFilesTest::TearDown();
}

void HomeApiTest::signIn(const QString& phone, const QString& password) {
  ModelOutcome login;
  UserInfoModel::sharedModel().loginWithPhone(phone, password, login.block());
  ASSERT_TRUE(login.wait());
  ASSERT_TRUE(login.ok) << login.msg.toStdString();
  ASSERT_TRUE(UserInfoItem::sharedUser().isLogin());
}

HttpRequest HomeApiTest::lastRequest(const QString& path) const {
  const auto& all = server->received();
  // Walks newest first, so the latest request to `path` wins; if nothing matches, the result is a
  // default HttpRequest.
  for (auto it = all.crbegin(); it != all.crend(); ++it)
    if (it->path == path) return *it;
  return HttpRequest{};
}
