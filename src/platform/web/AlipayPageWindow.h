#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWidget>

#include "platform/WebModule.h"

class AlipayWebPage;
class QWebEngineProfile;
class QWebEngineView;

// The desktop payment app's window (see PaymentPageWindow). Its web profile
// is off the record: the page leaves no cookies or cache on disk.
class AlipayPageWindow : public QWidget, public PaymentPageWindow {
  Q_OBJECT
 public:
  AlipayPageWindow(const QUrl& pageURL, const QString& returnScheme);
  ~AlipayPageWindow() override;

  QWidget* widget() override { return this; }
  void post(const QByteArray& form) override;
  void closeQuietly() override;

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
