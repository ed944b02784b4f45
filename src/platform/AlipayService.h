#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>

// The payment app as the app sees it: two operations. Its result dictionary
// carries "resultStatus" (a numeric text), "memo" and "result".
//
// On the phone this is the payment app's client kit; on the desktop
// AlipayDesktopService (platform/payapp) shows the payment page in a web view
// of its own. Tests that do not need the page install a double with setShared().
class AlipayService {
 public:
  using ResultBlock = std::function<void(const QVariantMap& result)>;
  virtual ~AlipayService() = default;

  // Pays a signed order string. The app is reopened through `scheme`; the
  // completion gets the result dictionary (at most once).
  virtual void payOrder(const QString& orderString, const QString& scheme,
                        ResultBlock completion) = 0;
  // Reads the result out of the URL the payment app reopened the app with.
  // Returns false when the URL carries no query at all.
  static bool processOrderWithPaymentResult(const QUrl& url, const ResultBlock& completion);

  // The service in use; nullptr until one is installed.
  static AlipayService* shared();
  static void setShared(std::unique_ptr<AlipayService> service);
};
