/*
 * Runs one payment at a time in a payment-page window from WebModule and turns what the window
 * reports into the result map its completion receives. payOrder() wires the window's callbacks,
 * posts the order form and shows the window. Every path then reaches end(), which cancels the wait
 * tasks, closes the window, schedules its deletion and calls the completion if one is still
 * waiting. Each callback carries the window it belongs to and does nothing once m_window has moved
 * on, so a late report cannot end a newer payment. After the user posts a form, two main-queue
 * tasks show a pending notice and later give up with the processing result.
 */
#include "platform/payapp/AlipayDesktopService.h"

#include <QUrlQuery>
#include <utility>

#include "platform/PlatformLog.h"

namespace {
// The payment app's code for a payment that failed on the network.
constexpr char kNetworkFailed[] = "6002";

QVariantMap outcome(const char* status, const QString& memo) {
  // Every result built here carries resultStatus, memo and an empty result string.
  return {{"resultStatus", QString::fromLatin1(status)}, {"memo", memo}, {"result", ""}};
}

// A payment whose result is not known yet: the page's server may have taken it.
QVariantMap processing() {
  return outcome("8000", QStringLiteral("正在处理中"));
}
}  // namespace

AlipayDesktopService::AlipayDesktopService(std::function<Settings()> settings)
    : m_settings(std::move(settings)) {}

AlipayDesktopService::~AlipayDesktopService() {
  // Cleared first, so a payment still open when the service is destroyed reports nothing.
  m_completion = nullptr;
  cancelWait();
  if (m_window) m_page->closeQuietly();
  delete m_window;
}

void AlipayDesktopService::payOrder(const QString& orderString, const QString& scheme,
                                    ResultBlock completion) {
  // A payment still open is ended first, with the result a user close would give, so the earlier
  // completion always gets an answer.
  if (m_completion) end(closedOutcome());
  m_completion = std::move(completion);
  // Without a settings function, the defaults of Settings are used.
  const Settings settings = m_settings ? m_settings() : Settings{};
  const QUrl pageURL(settings.pageURL);
  // A malformed or relative page address ends the payment before any window exists.
  if (!pageURL.isValid() || pageURL.scheme().isEmpty()) {
    qCWarning(lcPlatform) << "payment page: no address in the settings";
    end(outcome("4000", QStringLiteral("支付页面无法打开")));
    return;
  }
  WebModule* web = WebModule::shared();
  if (!web) {
    end(outcome("4000", QStringLiteral("支付页面无法打开")));
    return;
  }
  // A fresh window (and page process) for every payment: nothing of an
  // earlier page can answer for this one.
  PaymentPageWindow* page = web->createPaymentWindow(pageURL, scheme);
  QWidget* window = page->widget();
  m_window = window;
  m_page = page;
  // Each callback compares its captured window with m_window; once end() clears it or a later
  // payOrder() replaces it, the old window's reports are ignored.
  page->closedByUser = [this, window] {
    if (window == m_window) end(closedOutcome());
  };
  // settings is captured by value, so the wait uses the durations read when this payment began.
  page->formPosted = [this, window, settings] {
    if (window == m_window) startWait(settings);
  };
  page->postNotSent = [this, window] {
    if (window == m_window)
      end(outcome(kNetworkFailed, QStringLiteral("网络错误,请检查网络设置!")));
  };
  page->loadFailed = [this, window] {
    if (window == m_window) end(outcome("4000", QStringLiteral("支付页面无法打开")));
  };
  page->returned = [this, window](const QUrl& url) {
    if (window != m_window) return;
    // A return that processOrderWithPaymentResult refuses still ends the payment, with a status
    // and memo of its own.
    if (!AlipayService::processOrderWithPaymentResult(
            url, [this](const QVariantMap& result) { end(result); }))
      end(outcome("4000", QStringLiteral("支付结果无法读取")));
  };
  QUrlQuery form;
  form.addQueryItem("order", QString::fromLatin1(QUrl::toPercentEncoding(orderString)));
  form.addQueryItem("scheme", QString::fromLatin1(QUrl::toPercentEncoding(scheme)));
  page->post(form.toString(QUrl::FullyEncoded).toLatin1());
  window->show();
  window->raise();
}

QVariantMap AlipayDesktopService::closedOutcome() const {
  // A form posted without a return counts as processing, since the server may already hold the
  // payment; any other close gives 6001.
  if (m_window && m_page->resultUnknown()) return processing();
  return outcome("6001", QStringLiteral("用户中途取消"));
}

void AlipayDesktopService::startWait(const Settings& settings) {
  // Repeated formPosted reports keep the first timers, so the wait counts from the first post.
  if (MainQueue::main().isPending(m_waitTask)) return;
  MainQueue& queue = MainQueue::main();
  // For example, with resultNoticeDelay 10 and resultWait 60, the notice shows 10 seconds after
  // the post and the payment ends as processing 50 seconds after that.
  m_noticeTask = queue.postAfter(settings.resultNoticeDelay, [this] {
    m_noticeTask = 0;
    if (m_window) m_page->showResultPending();
  });
  m_waitTask = queue.postAfter(settings.resultWait, [this] {
    m_waitTask = 0;
    qCWarning(lcPlatform) << "payment page: no result within the wait; the payment is processing";
    end(processing());
  });
}

void AlipayDesktopService::cancelWait() {
  // Each id is zeroed as it is cancelled, so the fields never name a task that is finished or
  // cancelled.
  MainQueue::main().cancel(std::exchange(m_noticeTask, 0));
  MainQueue::main().cancel(std::exchange(m_waitTask, 0));
}

void AlipayDesktopService::end(const QVariantMap& result) {
  cancelWait();
  // The completion is taken out before it is called, so a second end() does nothing and a
  // completion that starts a new payment is not ended by the check in payOrder().
  ResultBlock done = std::move(m_completion);
  m_completion = nullptr;
  if (QWidget* window = m_window) {
    // Cleared before closeQuietly(), so any callback fired during the close fails its window
    // check.
    m_window = nullptr;
    m_page->closeQuietly();
    m_page = nullptr;
    // deleteLater(), because end() may run inside one of the window's own signals, and deleting
    // the window at once would free it under its caller.
    window->deleteLater();
  }
  if (done) done(result);
}
