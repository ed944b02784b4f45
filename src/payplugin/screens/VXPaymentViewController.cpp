/*
 * Shows the payment agreement. viewDidLoad posts loadWebView after kLoadDelay and keeps the task
 * id so the destructor can cancel it. loadWebView reads the bundled page, keeps its plain text and
 * loads the HTML.
 */
#include "payplugin/screens/VXPaymentViewController.h"

#include <QFile>
#include <QTextDocument>

#include "payplugin/engine/VXPayEngine.h"
#include "payplugin/screens/PayScreensLog.h"
#include "payplugin/screens/VXWebPageView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

namespace st {
const QString kTitle = QStringLiteral("收银台-维克付");
}  // namespace st

VXPaymentViewController::VXPaymentViewController() = default;

VXPaymentViewController::~VXPaymentViewController() {
  if (m_loadTimer) MainQueue::main().cancel(m_loadTimer);
}

void VXPaymentViewController::viewDidLoad() {
  VXBaseViewController::viewDidLoad();
  QPointer<VXPaymentViewController> self(this);
  customizeBar(st::kTitle, false);
  m_loadTimer = MainQueue::main().postAfter(kLoadDelay, [self] {
    if (!self) return;
    // Cleared before loading so the destructor does not cancel a task that has already run.
    self->m_loadTimer = 0;
    self->loadWebView();
  });
}

void VXPaymentViewController::loadWebView() {
  m_webView = new VXWebPageView(QRectF(0, 0, Screen::width(), Screen::height() - kBarsHeight));
  view()->addSubview(m_webView);
  QFile page(VXPayEngine::bundlePath() + QStringLiteral("/vexapay-payment-agreement.html"));
  if (!page.open(QIODevice::ReadOnly)) {
    qCWarning(lcPayScreens) << "the agreement page is missing from the bundle";
    // The web view is already added, so a missing file leaves it blank and pageText empty.
    return;
  }
  const QString html = QString::fromUtf8(page.readAll());
  QTextDocument text;
  text.setHtml(html);
  m_pageText = text.toPlainText();
  m_webView->loadLocalPage(html);
}
