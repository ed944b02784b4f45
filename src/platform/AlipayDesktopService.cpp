/*
 * Runs a payment through a window and a page client. payOrder opens the order on the page and
 * shows it; each of the window's signals (a user's close, accepting a refusal, a choice) leads to
 * end(), which hands the result to the stored completion. A choice is only sent once the page has
 * given a session.
 */
#include "platform/AlipayDesktopService.h"

#include "platform/AlipayPageClient.h"
#include "platform/AlipayPageWindow.h"
#include "platform/PlatformLog.h"

namespace {
QVariantMap cancelled() {
  return {{"resultStatus", "6001"}, {"memo", QStringLiteral("用户中途取消")}, {"result", ""}};
}
}  // namespace

AlipayDesktopService::AlipayDesktopService(const QString& pageURL)
    : m_pageURL(pageURL), m_client(new AlipayPageClient(pageURL)) {}

AlipayDesktopService::~AlipayDesktopService() {
  if (m_window) m_window->closeQuietly();
  delete m_window;
  delete m_client;
}

void AlipayDesktopService::payOrder(const QString& orderString, const QString& scheme,
                                    ResultBlock completion) {
  // A payment still waiting is ended as cancelled first, so its completion still gets a result.
  if (m_completion) end(cancelled());
  m_completion = std::move(completion);
  m_session.clear();
  if (!m_window) {
    m_window = new AlipayPageWindow;
    QObject::connect(m_window, &AlipayPageWindow::closedByUser, [this] { end(cancelled()); });
    QObject::connect(m_window, &AlipayPageWindow::refusalAccepted, [this] {
      end({{"resultStatus", "4000"},
           {"memo", m_window ? m_window->property("refusal") : QVariant()},
           {"result", ""}});
    });
    QObject::connect(m_window, &AlipayPageWindow::choiceMade, [this](int choice) {
      // An empty session means no order has been shown yet, so a choice is ignored.
      if (m_session.isEmpty()) return;
      m_window->setBusy(true);
      m_client->choose(m_session, choice, [this](const QString& url, const QString& message) {
        if (url.isNull()) {
          end({{"resultStatus", "4000"}, {"memo", message}, {"result", ""}});
          return;
        }
        // The result is read from the return URL's query; a URL with no query ends as 4000 with
        // the page's message.
        if (!AlipayService::processOrderWithPaymentResult(
                QUrl(url), [this](const QVariantMap& result) { end(result); }))
          end({{"resultStatus", "4000"}, {"memo", message}, {"result", ""}});
      });
    });
  }
  m_window->showLoading();
  m_window->setBusy(false);
  m_window->show();
  m_window->raise();
  m_client->openOrder(orderString, scheme, [this](const AlipayPageClient::Page& page) {
    // The page may answer after the payment ended or the window went away; the answer is then
    // dropped.
    if (!m_window || !m_completion) return;
    if (!page.ok) {
      qCWarning(lcPlatform).noquote() << "payment page refused the order:" << page.message;
      m_window->setProperty("refusal", page.message);
      m_window->showRefusal(page.message);
      return;
    }
    m_session = page.session;
    m_window->showOrder(page.subject, page.totalFee);
  });
}

void AlipayDesktopService::end(const QVariantMap& result) {
  // The completion is taken out first, so any later end() finds none and a completion runs at most
  // once.
  ResultBlock done = std::move(m_completion);
  m_completion = nullptr;
  m_session.clear();
  if (m_window) m_window->closeQuietly();
  if (done) done(result);
}
