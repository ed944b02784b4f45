#pragma once

#include <QUrl>
#include <QWebEnginePage>

// The payment page as the desktop payment app loads it. The page ends a
// payment by navigating to the app's return scheme; that navigation is caught
// here and never loaded. Every other navigation must stay on the payment
// page's own site (scheme, host and port): the window shows nothing else.
class AlipayWebPage : public QWebEnginePage {
  Q_OBJECT
 public:
  AlipayWebPage(QWebEngineProfile* profile, const QUrl& pageURL, const QString& returnScheme,
                QObject* parent = nullptr);

 Q_SIGNALS:
  // The page handed back its result: `url` is on the return scheme.
  void returned(const QUrl& url);
  // The user posted one of the page's forms (an answer to the payment).
  void formPosted();

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

 private:
  QUrl m_pageURL;
  QString m_returnScheme;
};
