#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include "payments/AliOrderManageDelegate.h"
#include "payments/VexaPayPluginDelegate.h"
#include "prizes/PrizePayFlow.h"

class ViewController;

// Hears the one result of a payment (payment app or card plugin) for a
// purchase screen. It outlives the screen: a paid order posts its refresh and
// raises the badge even when the screen has gone, and only the alerts need
// the screen. It deletes itself after the result.
class PrizePaymentRelay : public QObject,
                          public AliOrderManageDelegate,
                          public VexaPayPluginDelegate {
  Q_OBJECT
 public:
  // `report` lets the screen show the outcome while it lives; the relay posts.
  using Report = std::function<void(PrizePayFlow::Outcome outcome, const QString& msg)>;
  PrizePaymentRelay(ViewController* screen, QStringList successPosts, Report report);

  void AliPayPluginResult(const QVariantMap& result, const QString& msg,
                          AliPayOutcome outcome) override;
  void VexaPayPluginResult(const QVariantMap& result) override;

  // What the screens do with any outcome: posts (always), then the report
  // while the screen lives.
  static void settle(ViewController* screen, const QStringList& successPosts, const Report& report,
                     PrizePayFlow::Outcome outcome, const QString& msg);

 private:
  void finish(PrizePayFlow::Outcome outcome, const QString& msg);

  QPointer<ViewController> m_screen;
  QStringList m_posts;
  Report m_report;
  bool m_done = false;
};
