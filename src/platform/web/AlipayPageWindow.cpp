#include "AlipayPageWindow.h"

#include <QCloseEvent>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "AlipayResultNotice.h"
#include "AlipayWebPage.h"
#include "WebLog.h"

namespace st {
constexpr int kWidth = 360;
constexpr int kHeight = 560;
// Chromium's code for a navigation stopped before it loaded (one this page
// refused itself): no answer was lost there.
constexpr int kAborted = -3;
}  // namespace st

namespace {

// Whether a load failed before any byte of its request could reach the
// server: the address could not be resolved or no connection was made (or
// its certificate was refused before the request went out). Every other
// failure may come after the server took the request.
bool neverLeft(const QWebEngineLoadingInfo& info) {
  switch (info.errorDomain()) {
    case QWebEngineLoadingInfo::DnsErrorDomain:
    case QWebEngineLoadingInfo::CertificateErrorDomain:
      return true;
    case QWebEngineLoadingInfo::ConnectionErrorDomain:
      break;
    default:
      return false;
  }
  // Chromium's network error codes.
  enum : int {
    ConnectionRefused = -102,
    ConnectionFailed = -104,
    NameNotResolved = -105,
    InternetDisconnected = -106,
    AddressInvalid = -108,
    AddressUnreachable = -109,
    ConnectionTimedOut = -118,  // while connecting
    ProxyConnectionFailed = -130,
    NameResolutionFailed = -137,
  };
  switch (info.errorCode()) {
    case ConnectionRefused:
    case ConnectionFailed:
    case NameNotResolved:
    case InternetDisconnected:
    case AddressInvalid:
    case AddressUnreachable:
    case ConnectionTimedOut:
    case ProxyConnectionFailed:
    case NameResolutionFailed:
      return true;
    default:
      return false;
  }
}

}  // namespace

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
  // A page that does not come is told in the window's own words, never the
  // browser's English error page.
  settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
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
  // From the moment the user posts one of the loaded page's forms the server
  // may take the payment; only the page's return tells what became of it.
  connect(m_page, &AlipayWebPage::formPosted, this, [this] {
    if (!m_loaded || m_notSent) return;
    ++m_posts;
    if (formPosted) formPosted();
  });
  connect(m_page, &QWebEnginePage::loadingChanged, this,
          [this](const QWebEngineLoadingInfo& info) { onLoading(info); });
}

void AlipayPageWindow::onLoading(const QWebEngineLoadingInfo& info) {
  // Only what follows a form the user posted on the loaded page.
  if (m_posts == 0 || m_notSent) return;
  if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
    // Some page came back (the answer, or something garbled or empty in its
    // place): the post reached the server, and the wait goes on until the
    // page returns to the app.
    m_pageCameAfterPost = true;
    return;
  }
  if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus) return;
  if (info.errorDomain() == QWebEngineLoadingInfo::InternalErrorDomain &&
      info.errorCode() == st::kAborted)
    return;
  // A failure before any byte left tells that nothing was paid only when no
  // other post of this page may have reached the server.
  if (neverLeft(info) && m_posts == 1 && !m_pageCameAfterPost) {
    qCWarning(lcWeb).noquote() << "payment page: a posted form could not be sent, error"
                               << info.errorCode();
    m_notSent = true;
    if (postNotSent) postNotSent();
    return;
  }
  qCWarning(lcWeb).noquote() << "payment page: the answer to a posted form did not come, error"
                             << info.errorCode();
  showAnswerLost();
}

AlipayResultNotice* AlipayPageWindow::notice() {
  if (!m_notice) {
    m_notice = new AlipayResultNotice;
    layout()->addWidget(m_notice);
  }
  m_view->hide();
  m_notice->show();
  return m_notice;
}

void AlipayPageWindow::showAnswerLost() {
  notice()->tell(AlipayResultNotice::Reason::AnswerLost);
}

void AlipayPageWindow::showResultPending() {
  if (resultUnknown()) notice()->tell(AlipayResultNotice::Reason::Pending);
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
