#pragma once

#include <QTemporaryDir>

#include "UsercentreTestSupport.h"
#include "platform/AlipayService.h"

// The payment app double: keeps the order strings and answers when told.
class ScriptedAlipayApp : public AlipayService {
 public:
  void payOrder(const QString& orderString, const QString&, ResultBlock completion) override {
    paid << orderString;
    pending = std::move(completion);
  }
  void answer(const QString& status) {
    if (pending) pending(QVariantMap{{"resultStatus", status}, {"memo", ""}, {"result", ""}});
  }
  QStringList paid;
  ResultBlock pending;
};

// The sample user signed in against the sandbox, a scripted payment app and a
// record of what the wallet screens post.
class WalletScreenTest : public UsercentreTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Presents a registered screen from the root, once the screen has settled;
  // its top screen.
  ViewController* open(const QString& storyboard, const QString& identifier);
  // Shows `screen` pushed on a navigation over a plain root.
  template <typename Screen>
  Screen* show(Screen* screen) {
    pushOnWindow(screen);
    return screen;
  }
  // The form of the last request to `path` ("/wlp/alipay/createOrder.do").
  QVariantMap lastForm(const QString& path) const;
  int requestsTo(const QString& path) const;
  // Saves the window under build/screens/wallet/ once it has settled.
  void shoot(const QString& name);
  static void closeAlerts();

  QTemporaryDir keys;
  ScriptedAlipayApp* alipay = nullptr;
  QObject observer;
  int userInfoChanged = 0;
  QList<QVariantMap> jumps;
};
