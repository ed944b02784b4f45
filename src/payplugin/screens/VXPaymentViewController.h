#pragma once

#include "payplugin/screens/VXBaseViewController.h"

class VXWebPageView;

// The payment service's agreement, from the local page of the plugin's
// bundle (no network) in a web view, loaded 0.3 s after the screen; back
// returns to the form.
class VXPaymentViewController : public VXBaseViewController {
  Q_OBJECT
 public:
  static constexpr double kLoadDelay = 0.3;
  static constexpr double kBarsHeight = 64;

  VXPaymentViewController();
  ~VXPaymentViewController() override;

  void loadWebView();
  VXWebPageView* webView() const { return m_webView; }
  // The page's text once loaded (empty before).
  QString pageText() const { return m_pageText; }

 protected:
  void viewDidLoad() override;

 private:
  VXWebPageView* m_webView = nullptr;
  QString m_pageText;
  MainQueue::TaskId m_loadTimer = 0;
};
