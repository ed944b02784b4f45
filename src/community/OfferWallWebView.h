#pragma once

#include <QUrl>
#include <functional>

#include "platform/ui/View.h"

class QWebEngineProfile;
class QWebEnginePage;
class QWebEngineView;

// The offer wall's web view: an embedded Chromium page (Qt WebEngine) in a
// view of the kit. The page is an outside service's, so it runs in a private
// profile that keeps nothing on disk, opens links meant for a new window in
// place, and may only navigate to web pages: other schemes (app links, file:)
// are refused and logged by scheme.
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
  // The embedded browser (tests drive its page).
  QWebEngineView* engineView() const { return m_engine; }

  // Called when a page starts loading and when it has finished or failed.
  std::function<void()> didStartLoad;
  std::function<void(bool ok)> didFinishLoad;

 protected:
  void layoutSubviews() override;

 private:
  QWebEngineProfile* m_profile = nullptr;
  QWebEnginePage* m_page = nullptr;
  QWebEngineView* m_engine = nullptr;
  bool m_loading = false;
};
