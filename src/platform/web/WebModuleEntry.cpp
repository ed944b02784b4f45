// The module's entry: the app loads this library on its first web page and
// asks it for the pages through WebModule.
#include "AlipayPageWindow.h"
#include "EmbeddedBrowser.h"
#include "platform/WebModule.h"

namespace {

class ChromiumWebModule : public WebModule {
 public:
  WebBrowser* createBrowser(QWidget* parent) override { return new EmbeddedBrowser(parent); }
  PaymentPageWindow* createPaymentWindow(const QUrl& pageURL,
                                         const QString& returnScheme) override {
    return new AlipayPageWindow(pageURL, returnScheme);
  }
};

}  // namespace

extern "C" Q_DECL_EXPORT void* fl_web_module() {
  static ChromiumWebModule module;
  return static_cast<WebModule*>(&module);
}
