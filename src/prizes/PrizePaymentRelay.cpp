/*
 * Turns a payment app or card plugin result into one PrizePayFlow outcome and settles it: first
 * the posts for that outcome, then the screen's report if the screen still lives. finish acts only
 * on the first result and then deletes the relay.
 */
#include "prizes/PrizePaymentRelay.h"

#include <QCoreApplication>

#include "platform/ui/ViewController.h"

PrizePaymentRelay::PrizePaymentRelay(ViewController* screen, QStringList successPosts,
                                     Report report)
    : QObject(QCoreApplication::instance()),
      m_screen(screen),
      m_posts(std::move(successPosts)),
      m_report(std::move(report)) {}

void PrizePaymentRelay::settle(ViewController* screen, const QStringList& successPosts,
                               const Report& report, PrizePayFlow::Outcome outcome,
                               const QString& msg) {
  if (outcome == PrizePayFlow::Outcome::Paid) PrizePayFlow::postSuccess(successPosts);
  if (outcome == PrizePayFlow::Outcome::Pending) PrizePayFlow::postPending();
  if (screen && report) report(outcome, msg);
}

void PrizePaymentRelay::AliPayPluginResult(const QVariantMap&, const QString& msg,
                                           AliPayOutcome outcome) {
  // Any outcome other than paid or processing counts as failed.
  PrizePayFlow::Outcome o = PrizePayFlow::Outcome::Failed;
  if (outcome == AliPayOutcome::Paid) o = PrizePayFlow::Outcome::Paid;
  if (outcome == AliPayOutcome::Processing) o = PrizePayFlow::Outcome::Pending;
  finish(o, msg);
}

void PrizePaymentRelay::VexaPayPluginResult(const QVariantMap& result) {
  // An empty plugin result is ignored, and the relay keeps waiting for a result.
  if (result.isEmpty()) return;
  const VexaPayResult paid = VexaPayResult::of(result);
  finish(PrizePayFlow::outcomeOfPluginStatus(paid.status), paid.message);
}

void PrizePaymentRelay::finish(PrizePayFlow::Outcome outcome, const QString& msg) {
  if (m_done) return;
  m_done = true;
  settle(m_screen, m_posts, m_report, outcome, msg);
  deleteLater();
}
