#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

#include "platform/ui/View.h"

class WebBrowser;

// The offer wall's web view: an embedded Chromium page (the web module's
// WebBrowser) in a view of the kit. The page is an outside service's: it
// keeps nothing on disk, opens links meant for a new window in place, and
// may only navigate to web pages (other schemes are refused and logged by
// scheme). Without the web module the page fails to load.
class OfferWallWebView : public View {
  Q_OBJECT
 public:
  explicit OfferWallWebView(const QRectF& frame = QRectF());
  ~OfferWallWebView() override;

  void loadRequest(const QUrl& url);
  bool canGoBack() const;
  void goBack();
  QUrl url() const;
  bool isLoading() const { return m_loading; }
  // The embedded browser's widget, a QWebEngineView (tests drive its page);
  // nullptr without the web module.
  QWidget* engineView() const;

  // Called when a page starts loading and when it has finished or failed.
  std::function<void()> didStartLoad;
  std::function<void(bool ok)> didFinishLoad;

 protected:
  void layoutSubviews() override;

 private:
  WebBrowser* m_browser = nullptr;    // valid while m_browserWidget is
  QPointer<QWidget> m_browserWidget;  // our child
  bool m_loading = false;
};
