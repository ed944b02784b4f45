#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWidget>

#include "platform/WebModule.h"

class AlipayWebPage;
class QLabel;
class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEngineView;

// The desktop payment app's window (see PaymentPageWindow). Its web profile
// is off the record: the page leaves no cookies or cache on disk. The
// browser's own error pages are off: a page that does not come shows the
// window's own words instead.
class AlipayPageWindow : public QWidget, public PaymentPageWindow {
  Q_OBJECT
 public:
  AlipayPageWindow(const QUrl& pageURL, const QString& returnScheme);
  ~AlipayPageWindow() override;

  QWidget* widget() override { return this; }
  void post(const QByteArray& form) override;
  void closeQuietly() override;
  bool resultUnknown() const override { return m_answer != Answer::None; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void onLoading(const QWebEngineLoadingInfo& info);
  void showAnswerLost();

  QUrl m_pageURL;
  QWebEngineProfile* m_profile;
  AlipayWebPage* m_page;
  QWebEngineView* m_view;
  QLabel* m_notice = nullptr;
  bool m_closingByCode = false;
  bool m_loaded = false;
  // The answer to a form the user posted: none awaited, under way, or lost.
  enum class Answer { None, Awaited, Lost };
  Answer m_answer = Answer::None;
};
