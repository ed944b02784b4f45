#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWidget>

class AlipayWebPage;
class QWebEngineProfile;
class QWebEngineView;

// The desktop payment app's window: the payment page in a web view. It posts
// the order form to the page and reports the page's navigation to the return
// scheme; the window knows nothing of what the result means. Its web profile
// is off the record: the page leaves no cookies or cache on disk.
class AlipayPageWindow : public QWidget {
  Q_OBJECT
 public:
  AlipayPageWindow(const QUrl& pageURL, const QString& returnScheme);
  ~AlipayPageWindow() override;

  // Loads the page by POSTing `form` (form-encoded) to it.
  void post(const QByteArray& form);
  // Closes without reporting closedByUser().
  void closeQuietly();

  QWebEngineView* view() const { return m_view; }
  AlipayWebPage* page() const { return m_page; }

 Q_SIGNALS:
  // The page navigated to the return scheme with its result.
  void returned(const QUrl& url);
  // The page could not be loaded at all.
  void loadFailed();
  // The user closed the window.
  void closedByUser();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QUrl m_pageURL;
  QWebEngineProfile* m_profile;
  AlipayWebPage* m_page;
  QWebEngineView* m_view;
  bool m_closingByCode = false;
  bool m_loaded = false;
};
