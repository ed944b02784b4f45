#include "AlipayWebPage.h"

#include "WebLog.h"

AlipayWebPage::AlipayWebPage(QWebEngineProfile* profile, const QUrl& pageURL,
                             const QString& returnScheme, QObject* parent)
    : QWebEnginePage(profile, parent), m_pageURL(pageURL), m_returnScheme(returnScheme) {}

bool AlipayWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                            bool isMainFrame) {
  if (url.scheme().compare(m_returnScheme, Qt::CaseInsensitive) == 0) {
    // The page's answer: read by the app, never loaded. Only the top frame
    // may give it, so an embedded frame cannot answer for the page.
    if (isMainFrame) Q_EMIT returned(url);
    return false;
  }
  const bool samePage = url.scheme() == m_pageURL.scheme() && url.host() == m_pageURL.host() &&
                        url.port() == m_pageURL.port();
  if (!samePage) {
    qCWarning(lcWeb).noquote() << "payment page: navigation off the page's site refused"
                               << url.scheme() + "://" + url.host();
    return false;
  }
  const bool accepted = QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
  if (accepted && isMainFrame && type == NavigationTypeFormSubmitted) Q_EMIT formPosted();
  return accepted;
}
