#include "payplugin/screens/VXPaymentViewController.h"

#include <QFile>
#include <QPainter>
#include <QTextDocument>

#include "payplugin/engine/VXPayEngine.h"
#include "payplugin/screens/PayScreensLog.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace st {
constexpr double kPadding = 12;
constexpr double kFont = 14;
const QString kTitle = QStringLiteral("收银台-维克付");
}  // namespace st

namespace {
// A local HTML page drawn as rich text.
class PageView : public View {
 public:
  PageView(double width, const QString& html) : View(QRectF(0, 0, width, 0)) {
    m_doc.setDefaultFont(Fonts::system(st::kFont));
    m_doc.setDocumentMargin(st::kPadding);
    m_doc.setHtml(html);
    m_doc.setTextWidth(width);
    setFrame(QRectF(0, 0, width, m_doc.size().height()));
  }
  QString text() const { return m_doc.toPlainText(); }

 protected:
  void draw(QPainter& painter, const QRectF&) override { m_doc.drawContents(&painter); }

 private:
  QTextDocument m_doc;
};
}  // namespace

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
    self->m_loadTimer = 0;
    self->loadWebView();
  });
}

void VXPaymentViewController::loadWebView() {
  const double width = Screen::width();
  m_webView = new ScrollView(QRectF(0, 0, width, Screen::height() - kBarsHeight));
  m_webView->setBackgroundColor(Qt::white);
  view()->addSubview(m_webView);
  QFile page(VXPayEngine::bundlePath() + QStringLiteral("/vexapay-payment-agreement.html"));
  if (!page.open(QIODevice::ReadOnly)) {
    qCWarning(lcPayScreens) << "the agreement page is missing from the bundle";
    return;
  }
  auto* content = new PageView(width, QString::fromUtf8(page.readAll()));
  m_pageText = content->text();
  m_webView->addSubview(content);
  m_webView->setContentSize(content->frame().size());
}
