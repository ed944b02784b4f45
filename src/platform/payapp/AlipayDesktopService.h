#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/AlipayService.h"
#include "platform/WebModule.h"

// The payment app on the desktop: posts the signed order string to the
// payment page (a setting) in a window of its own and ends with the result the
// page's navigation to the return scheme carries ("resultStatus", "memo",
// "result"). Closing the window before the user posted anything on the page
// is 6001 (cancelled); a page that cannot be loaded (or a web module that
// cannot be) is 4000. Once the user posted one of the page's forms, closing
// the window before its answer has loaded (it is under way, or it was lost:
// the page's server may have taken the payment) is 8000: the result is not
// known yet, and the app must not take it as cancelled. A posted form that
// could not leave the machine (connection refused, host not found) is 6002
// with the network failure's text: nothing was paid. One payment at a time: a
// second one while a window is up ends the first as closing its window does.
// The completion runs at most once.
class AlipayDesktopService : public AlipayService {
 public:
  // `pageURL` is asked at each payment (the settings load after the service
  // is installed).
  explicit AlipayDesktopService(std::function<QString()> pageURL);
  ~AlipayDesktopService() override;

  void payOrder(const QString& orderString, const QString& scheme, ResultBlock completion) override;

  // The window of the payment under way, or nullptr (tests drive its page).
  QWidget* window() const { return m_window; }

 private:
  void end(const QVariantMap& result);
  // What closing the window of the payment under way means.
  QVariantMap closedOutcome() const;

  std::function<QString()> m_pageURL;
  QPointer<QWidget> m_window;
  PaymentPageWindow* m_page = nullptr;  // m_window's; valid while it is
  ResultBlock m_completion;
};
