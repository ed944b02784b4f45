#pragma once

#include <QWebEngineView>

#include "platform/WebModule.h"

class QWebEngineProfile;
class QWebEnginePage;

// A web page inside a view (see WebBrowser): an outside service's page, so it
// runs in a private profile that keeps nothing on disk, opens links meant for
// a new window in place, and may only navigate to web pages.
class EmbeddedBrowser : public QWebEngineView, public WebBrowser {
  Q_OBJECT
 public:
  explicit EmbeddedBrowser(QWidget* parent);
  ~EmbeddedBrowser() override;

  QWidget* widget() override { return this; }
  void load(const QUrl& url) override;
  void loadLocalPage(const QString& html) override;
  bool canGoBack() const override;
  void goBack() override;
  QUrl url() const override;

 private:
  QWebEngineProfile* m_profile;
  QWebEnginePage* m_page;
};
