/*
 * Shows the offer wall page in a web view, with a spinner and a back item. wpRequestUrl takes the
 * base from OfficialSettings, or from the server settings when that is empty, strips trailing
 * slashes and lets OfferWallAddress build the full address. viewDidLoad loads that address once.
 * The web view's start and finish callbacks show and hide the spinner, and backAction walks back
 * through the page history before it leaves.
 */
#include "community/WPIntegralWallViewController.h"

#include <QUrl>

#include "community/OfferWallAddress.h"
#include "community/OfferWallWebView.h"
#include "core/net/OfficialSettings.h"
#include "core/net/ServerSettings.h"
#include "core/ui/FLNavBar.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {
namespace st {
constexpr double kBackSize = 40;
constexpr double kSpinnerSize = 37;
}  // namespace st
}  // namespace

QString WPIntegralWallViewController::wpRequestUrl() {
  // No base of its own: the app's server serves the page (the sandbox does).
  QString base = OfficialSettings::shared().offerWallBase;
  if (base.isEmpty()) base = ServerSettings::shared().baseURL();
  // Every trailing slash is removed before OfferWallAddress builds on the base.
  while (base.endsWith(QLatin1Char('/')))
    base.chop(1);
  return OfferWallAddress::current().url(base);
}

void WPIntegralWallViewController::viewDidLoad() {
  setTitle(QStringLiteral("免费赚摇币"));
  setNavigationBarShouldUpdateWithGlobalColor(true);
  auto* back = new Button(QRectF(0, 0, st::kBackSize, st::kBackSize));
  back->setBackgroundImage(Image::named("back_btn_w"));
  // The item calls this class's backAction, which tries the page history first.
  back->addAction([this](Button*) { backAction(); });
  navigationItem()->setLeftBarButtonItem(back);
  view()->setBackgroundColor(Qt::white);

  const QRectF b = view()->bounds();
  m_webView = new OfferWallWebView(b);
  m_webView->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
  view()->addSubview(m_webView);

  m_activity = new ActivityIndicatorView(ActivityIndicatorView::Gray);
  m_activity->setFrame(QRectF(0, 0, st::kSpinnerSize, st::kSpinnerSize));
  // The spinner is centred on the first bounds and has no autoresizing mask, so it stays at that
  // point.
  m_activity->setCenter(b.center());
  m_activity->setHidden(true);
  view()->addSubview(m_activity);

  QPointer<WPIntegralWallViewController> self(this);
  // The callbacks hold a QPointer, so a load event after the controller is gone does nothing.
  m_webView->didStartLoad = [self] {
    if (!self) return;
    self->m_activity->setHidden(false);
    self->m_activity->startAnimating();
  };
  // A failed page only stops the spinner: the outside page says nothing more.
  m_webView->didFinishLoad = [self](bool) {
    if (!self) return;
    self->m_activity->stopAnimating();
    self->m_activity->setHidden(true);
  };
  // The address is built once, from the values of this moment.
  m_webView->loadRequest(QUrl(wpRequestUrl()));
}

void WPIntegralWallViewController::backAction() {
  if (m_webView && m_webView->canGoBack()) {
    m_webView->goBack();
    return;
  }
  UIViewControllerFLNavBar::backAction(this);
}
