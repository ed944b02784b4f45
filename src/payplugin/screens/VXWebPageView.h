#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/ui/View.h"

class WebBrowser;

// A local page of the plugin in a web view (the web module's browser) inside
// a view of the kit. Without the web module the page is drawn as rich text.
class VXWebPageView : public View {
  Q_OBJECT
 public:
  explicit VXWebPageView(const QRectF& frame);
  ~VXWebPageView() override;

  void loadLocalPage(const QString& html);
  // The browser's widget (a QWebEngineView), or nullptr without the module.
  QWidget* engineView() const { return m_browserWidget; }

 protected:
  void layoutSubviews() override;

 private:
  WebBrowser* m_browser = nullptr;    // valid while m_browserWidget is
  QPointer<QWidget> m_browserWidget;  // our child
};
