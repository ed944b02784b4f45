#include "EmbeddedBrowser.h"

#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "WebLog.h"

namespace {

// Keeps the page on web addresses and in one window.
class WebOnlyPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

  // The app's own page, given as text: its one load (a data address) passes.
  void setLocalHtml(const QString& html) {
    m_localPagePending = true;
    setHtml(html, QUrl());
  }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    if (!isMainFrame) return true;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return true;
    if (m_localPagePending && scheme == QLatin1String("data")) {
      m_localPagePending = false;
      return true;
    }
    qCWarning(lcWeb).noquote() << "web page: refused a link with scheme"
                               << (scheme.isEmpty() ? QStringLiteral("(none)") : scheme);
    return false;
  }
  // A link for a new window opens in this one, as a phone's web view does.
  QWebEnginePage* createWindow(WebWindowType) override { return this; }

 private:
  bool m_localPagePending = false;
};

}  // namespace

EmbeddedBrowser::EmbeddedBrowser(QWidget* parent)
    : QWebEngineView(parent),
      // A profile without a storage name is off the record: no cookies, cache
      // or history of the outside page reach the disk.
      m_profile(new QWebEngineProfile),
      m_page(new WebOnlyPage(m_profile)) {
  m_page->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
  setPage(m_page);
  connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
    if (didStartLoad) didStartLoad();
  });
  connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
    if (!ok) qCInfo(lcWeb) << "web page: a page failed to load";
    if (didFinishLoad) didFinishLoad(ok);
  });
}

EmbeddedBrowser::~EmbeddedBrowser() {
  // The page must go before its profile (a page lets go of its view as it
  // goes).
  didStartLoad = nullptr;
  didFinishLoad = nullptr;
  delete m_page;
  delete m_profile;
}

void EmbeddedBrowser::load(const QUrl& url) {
  m_page->load(url);
}

void EmbeddedBrowser::loadLocalPage(const QString& html) {
  static_cast<WebOnlyPage*>(m_page)->setLocalHtml(html);
}

bool EmbeddedBrowser::canGoBack() const {
  return m_page->history()->canGoBack();
}

void EmbeddedBrowser::goBack() {
  m_page->triggerAction(QWebEnginePage::Back);
}

QUrl EmbeddedBrowser::url() const {
  return m_page->url();
}
