/*
 * Wraps the web module's browser in a kit view. The constructor creates the browser as this view's
 * child and forwards its start and finish events to the public callbacks, keeping m_loading in
 * step. Every other method checks m_browserWidget first. Without the web module they do nothing,
 * report no history or an empty URL, and a load reports failure at once.
 */
#include "community/OfferWallWebView.h"

#include "community/CommunityLog.h"
#include "platform/WebModule.h"

OfferWallWebView::OfferWallWebView(const QRectF& frame) : View(frame) {
  WebModule* web = WebModule::shared();
  // With no web module, m_browser and m_browserWidget stay null. Every method below treats that as
  // having no browser.
  if (!web) return;
  m_browser = web->createBrowser(this);
  // The QPointer clears itself when the widget is destroyed, which is how the methods tell that
  // m_browser can no longer be used.
  m_browserWidget = m_browser->widget();
  m_browser->widget()->setGeometry(QRect(QPoint(0, 0), bounds().size().toSize()));
  m_browser->didStartLoad = [this] {
    m_loading = true;
    if (didStartLoad) didStartLoad();
  };
  m_browser->didFinishLoad = [this](bool ok) {
    m_loading = false;
    if (didFinishLoad) didFinishLoad(ok);
  };
}

OfferWallWebView::~OfferWallWebView() {
  // The browser goes with our children, after this view has stopped being one.
  if (m_browserWidget) {
    // The callbacks capture this, so they are cleared before the browser outlives this view's
    // destructor.
    m_browser->didStartLoad = nullptr;
    m_browser->didFinishLoad = nullptr;
  }
}

void OfferWallWebView::loadRequest(const QUrl& url) {
  if (!m_browserWidget) {
    qCWarning(lcCommunity) << "offer wall: no web pages without the web module";
    // A caller waiting on didFinishLoad still hears back, with ok false, and m_loading stays as it
    // was.
    if (didFinishLoad) didFinishLoad(false);
    return;
  }
  m_loading = true;  // from the request on, until the page has finished or failed
  m_browser->load(url);
}

bool OfferWallWebView::canGoBack() const {
  return m_browserWidget && m_browser->canGoBack();
}

void OfferWallWebView::goBack() {
  if (m_browserWidget) m_browser->goBack();
}

QUrl OfferWallWebView::url() const {
  return m_browserWidget ? m_browser->url() : QUrl();
}

QWidget* OfferWallWebView::engineView() const {
  return m_browserWidget;
}

void OfferWallWebView::layoutSubviews() {
  // Keeps the browser widget filling the view whenever the view is laid out.
  if (m_browserWidget) m_browserWidget->setGeometry(QRect(QPoint(0, 0), bounds().size().toSize()));
}
