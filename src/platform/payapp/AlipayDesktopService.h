#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/AlipayService.h"
#include "platform/MainQueue.h"
#include "platform/WebModule.h"

// The payment app on the desktop: posts the signed order string to the
// payment page (a setting) in a window of its own and ends with the result the
// page's navigation to the return scheme carries ("resultStatus", "memo",
// "result"). Closing the window before the user posted anything on the page
// is 6001 (cancelled); a page that cannot be loaded (or a web module that
// cannot be) is 4000. Once the user posted one of the page's forms, only the
// page's return tells the result: the page's server may have taken the
// payment whatever else came back (nothing yet, a lost answer, a garbled or
// empty page). Closing the window then is 8000: the result is not known yet,
// and the app must not take it as cancelled. The wait has an end: a while
// after the first post the window says the result is being confirmed, and at
// the bound it closes with 8000 as well. A posted form that could not leave
// the machine (connection refused, host not found) is 6002 with the network
// failure's text: nothing was paid. One payment at a time: a second one while
// a window is up ends the first as closing its window does. The completion
// runs at most once. Time runs on MainQueue's clock.
class AlipayDesktopService : public AlipayService {
 public:
  static constexpr int kDefaultResultNoticeDelay = 5;
  static constexpr int kDefaultResultWait = 60;
  // What a payment reads from the deployment's settings.
  struct Settings {
    // The payment page's address.
    QString pageURL;
    // Seconds from the first form the user posted until the window says the
    // result is being confirmed, and until the payment ends as processing.
    int resultNoticeDelay = kDefaultResultNoticeDelay;
    int resultWait = kDefaultResultWait;
  };

  // `settings` are asked at each payment (they load after the service is
  // installed).
  explicit AlipayDesktopService(std::function<Settings()> settings);
  ~AlipayDesktopService() override;

  void payOrder(const QString& orderString, const QString& scheme, ResultBlock completion) override;

  // The window of the payment under way, or nullptr (tests drive its page).
  QWidget* window() const { return m_window; }

 private:
  void end(const QVariantMap& result);
  // What closing the window of the payment under way means.
  QVariantMap closedOutcome() const;
  // The user posted a form: the clock of the wait starts at the first.
  void startWait(const Settings& settings);
  void cancelWait();

  std::function<Settings()> m_settings;
  QPointer<QWidget> m_window;
  PaymentPageWindow* m_page = nullptr;  // m_window's; valid while it is
  ResultBlock m_completion;
  MainQueue::TaskId m_noticeTask = 0;
  MainQueue::TaskId m_waitTask = 0;
};
