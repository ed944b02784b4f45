#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWidget>

#include "platform/WebModule.h"

class AlipayResultNotice;
class AlipayWebPage;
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
  bool resultUnknown() const override { return m_posts > 0 && !m_notSent; }
  void showResultPending() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void onLoading(const QWebEngineLoadingInfo& info);
  void showAnswerLost();
  // Puts the notice in place of the page.
  AlipayResultNotice* notice();

  QUrl m_pageURL;
  QWebEngineProfile* m_profile;
  AlipayWebPage* m_page;
  QWebEngineView* m_view;
  AlipayResultNotice* m_notice = nullptr;
  bool m_closingByCode = false;
  bool m_loaded = false;
  // Forms the user posted on the loaded page; from the first one on, only
  // the page's return ends the payment with a result.
  int m_posts = 0;
  // A page loaded after a post: a request of the user's reached the server.
  bool m_pageCameAfterPost = false;
  // The only post could not leave the machine (the payment then ends).
  bool m_notSent = false;
};
