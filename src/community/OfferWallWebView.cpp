#include "community/OfferWallWebView.h"

#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "community/CommunityLog.h"

namespace {

// Keeps the page on web addresses and in one window.
class OfferWallPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    if (!isMainFrame) return true;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return true;
    qCWarning(lcCommunity).noquote() << "offer wall: refused a link with scheme"
                                     << (scheme.isEmpty() ? QStringLiteral("(none)") : scheme);
    return false;
  }
  // A link for a new window opens in this one, as a phone's web view does.
  QWebEnginePage* createWindow(WebWindowType) override { return this; }
};

}  // namespace

OfferWallWebView::OfferWallWebView(const QRectF& frame) : View(frame) {
  // A profile without a storage name is off the record: no cookies, cache or
  // history of the outside page reach the disk.
  m_profile = new QWebEngineProfile(this);
  m_page = new OfferWallPage(m_profile, this);
  m_page->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
  m_engine = new QWebEngineView(this);
  m_engine->setPage(m_page);
  m_engine->setGeometry(QRect(QPoint(0, 0), bounds().size().toSize()));
  connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
    m_loading = true;
    if (didStartLoad) didStartLoad();
  });
  connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
    m_loading = false;
    if (!ok) qCInfo(lcCommunity) << "offer wall: a page failed to load";
    if (didFinishLoad) didFinishLoad(ok);
  });
}

OfferWallWebView::~OfferWallWebView() {
  // The page must go before its profile.
  delete m_engine;
  delete m_page;
  delete m_profile;
}

void OfferWallWebView::loadRequest(const QUrl& url) {
  m_loading = true;  // from the request on, until the page has finished or failed
  m_page->load(url);
}

bool OfferWallWebView::canGoBack() const {
  return m_page->history()->canGoBack();
}

void OfferWallWebView::goBack() {
  m_page->triggerAction(QWebEnginePage::Back);
}

QUrl OfferWallWebView::url() const {
  return m_page->url();
}

void OfferWallWebView::layoutSubviews() {
  m_engine->setGeometry(QRect(QPoint(0, 0), bounds().size().toSize()));
}
