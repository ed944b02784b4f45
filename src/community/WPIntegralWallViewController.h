#pragma once

#include <QString>

#include "core/ui/BaseViewController.h"

class ActivityIndicatorView;
class OfferWallWebView;

// "免费赚摇币", the offer wall: the page of an outside ad service in a web
// view, at an address signed for this device and user. A spinner turns while
// a page loads; the back item goes back through the page history before it
// leaves the screen.
class WPIntegralWallViewController : public BaseViewController {
  Q_OBJECT
 public:
  // The offer wall's address for this device and user.
  static QString wpRequestUrl();

  // Back one page while the web view can go back, else leaves the screen.
  void backAction();

  OfferWallWebView* webView() const { return m_webView; }
  ActivityIndicatorView* activityView() const { return m_activity; }

 protected:
  void viewDidLoad() override;

 private:
  OfferWallWebView* m_webView = nullptr;
  ActivityIndicatorView* m_activity = nullptr;
};
