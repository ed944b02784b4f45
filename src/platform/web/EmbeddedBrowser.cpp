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

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    if (!isMainFrame) return true;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return true;
    qCWarning(lcWeb).noquote() << "web page: refused a link with scheme"
                               << (scheme.isEmpty() ? QStringLiteral("(none)") : scheme);
    return false;
  }
  // A link for a new window opens in this one, as a phone's web view does.
  QWebEnginePage* createWindow(WebWindowType) override { return this; }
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

bool EmbeddedBrowser::canGoBack() const {
  return m_page->history()->canGoBack();
}

void EmbeddedBrowser::goBack() {
  m_page->triggerAction(QWebEnginePage::Back);
}

QUrl EmbeddedBrowser::url() const {
  return m_page->url();
}
