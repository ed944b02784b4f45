#include "AlipayPageWindow.h"

#include <QCloseEvent>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "AlipayWebPage.h"

namespace st {
constexpr int kWidth = 360;
constexpr int kHeight = 560;
}  // namespace st

AlipayPageWindow::AlipayPageWindow(const QUrl& pageURL, const QString& returnScheme)
    : m_pageURL(pageURL),
      // A profile without a storage name is off the record.
      m_profile(new QWebEngineProfile),
      m_page(new AlipayWebPage(m_profile, pageURL, returnScheme)),
      m_view(new QWebEngineView) {
  setWindowTitle(QStringLiteral("支付宝收银台"));
  setFixedSize(st::kWidth, st::kHeight);
  m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  // The page opens no windows of its own and reads no local files.
  QWebEngineSettings* settings = m_page->settings();
  settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  // The page returns to the app by itself (a redirect after the answer is
  // posted), not only on a click: the return scheme must reach
  // AlipayWebPage::acceptNavigationRequest either way. That check refuses
  // every other scheme, so no outside handler is ever started.
  settings->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
  m_view->setPage(m_page);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_view);
  connect(m_page, &AlipayWebPage::returned, this, [this](const QUrl& url) {
    if (returned) returned(url);
  });
  // Only the first load can fail the payment: later ones are the page's own
  // steps (a refused navigation also ends its load as failed).
  connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
    if (m_loaded) return;
    m_loaded = ok;
    if (!ok && loadFailed) loadFailed();
  });
}

AlipayPageWindow::~AlipayPageWindow() {
  // The page goes before its profile, the view before its page.
  delete m_view;
  delete m_page;
  delete m_profile;
}

void AlipayPageWindow::post(const QByteArray& form) {
  QWebEngineHttpRequest request(m_pageURL, QWebEngineHttpRequest::Post);
  request.setHeader("Content-Type", "application/x-www-form-urlencoded");
  request.setPostData(form);
  m_page->load(request);
}

void AlipayPageWindow::closeQuietly() {
  m_closingByCode = true;
  close();
}

void AlipayPageWindow::closeEvent(QCloseEvent* event) {
  if (!m_closingByCode && closedByUser) closedByUser();
  event->accept();
}
