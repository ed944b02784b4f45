#pragma once

#include <QPointer>
#include <QString>

#include "platform/AlipayService.h"

class AlipayPageClient;
#include "platform/AlipayPageWindow.h"

// The payment app on the desktop: posts the signed order string to the
// payment page (a setting), shows the page's order in a window of its own
// and ends with the result the page's return address carries. Closing the
// window is 6001 (cancelled). One payment at a time: a second one while a
// window is up ends the first as cancelled.
class AlipayDesktopService : public AlipayService {
 public:
  explicit AlipayDesktopService(const QString& pageURL);
  ~AlipayDesktopService() override;

  void payOrder(const QString& orderString, const QString& scheme, ResultBlock completion) override;

  // The window of the payment under way (tests render it).
  AlipayPageWindow* window() const { return m_window; }

 private:
  void end(const QVariantMap& result);

  QString m_pageURL;
  AlipayPageClient* m_client = nullptr;
  QPointer<AlipayPageWindow> m_window;
  ResultBlock m_completion;
  QString m_session;
};
