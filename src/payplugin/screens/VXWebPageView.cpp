/*
 * Shows a local HTML page in the web module's browser, whose widget layoutSubviews keeps at the
 * size of this view. When WebModule::shared() gives nothing, it shows the page instead as rich
 * text inside a scroll view.
 */
#include "payplugin/screens/VXWebPageView.h"

#include <QPainter>
#include <QTextDocument>

#include "payplugin/screens/PayScreensLog.h"
#include "platform/WebModule.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace {
namespace st {
constexpr double kPadding = 12;
constexpr double kFont = 14;
}  // namespace st

// The page as rich text, where no web module can be loaded.
class RichTextPage : public View {
 public:
  // The height is only known once the text width is set, so the frame starts at zero height and is
  // then set from the laid-out document's height.
  RichTextPage(double width, const QString& html) : View(QRectF(0, 0, width, 0)) {
    m_doc.setDefaultFont(Fonts::system(st::kFont));
    m_doc.setDocumentMargin(st::kPadding);
    m_doc.setHtml(html);
    m_doc.setTextWidth(width);
    setFrame(QRectF(0, 0, width, m_doc.size().height()));
  }

 protected:
  void draw(QPainter& painter, const QRectF&) override { m_doc.drawContents(&painter); }

 private:
  QTextDocument m_doc;
};
}  // namespace

VXWebPageView::VXWebPageView(const QRectF& frame) : View(frame) {
  setBackgroundColor(Qt::white);
  WebModule* web = WebModule::shared();
  // Without the module, m_browser and m_browserWidget stay null, and loadLocalPage takes that as
  // the cue to draw text.
  if (!web) return;
  m_browser = web->createBrowser(this);
  m_browserWidget = m_browser->widget();
  m_browserWidget->setGeometry(QRect(QPoint(0, 0), bounds().size().toSize()));
}

VXWebPageView::~VXWebPageView() = default;

void VXWebPageView::loadLocalPage(const QString& html) {
  if (m_browserWidget) {
    m_browser->loadLocalPage(html);
    return;
  }
  qCInfo(lcPayScreens) << "no web module: the page is drawn as text";
  auto* scroll = new ScrollView(bounds());
  auto* page = new RichTextPage(bounds().width(), html);
  scroll->addSubview(page);
  scroll->setContentSize(page->frame().size());
  addSubview(scroll);
}

void VXWebPageView::layoutSubviews() {
  if (m_browserWidget) m_browserWidget->setGeometry(QRect(QPoint(0, 0), bounds().size().toSize()));
}
