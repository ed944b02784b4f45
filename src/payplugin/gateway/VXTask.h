#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>

#include "payplugin/gateway/VXGatewayContext.h"
#include "payplugin/gateway/VXTaskError.h"

class QNetworkAccessManager;

// A service's own fields, in the order they are listed.
using VXForm = QList<QPair<QString, QString>>;

// One call of the payment gateway: a form POST of the service's fields plus a
// fresh "orderNo", "signType" "MD5" and the MD5 "sign", answered by a JSON
// object. The task waits 0.5 s on the main queue, sends once and calls back
// once: a gateway that closes the connection without answering may have acted
// on the request, so it is never sent again (the task fails). Its time-out,
// requestTime seconds of silence from the gateway, runs on the main queue's
// clock. A cancelled task (dropped from the manager's queue) neither sends nor
// calls back.
//
// The gateway's TLS certificate is verified; plain HTTP goes only to a
// loopback peer (the sandbox). Nothing here logs the form, the sign or the key.
class VXTask : public QObject {
  Q_OBJECT
 public:
  using Finish = std::function<void(const QVariantMap& reply, const QString& taskId,
                                    const VXTaskError& error)>;

  static constexpr double kStartDelay = 0.5;
  // The largest reply taken: the gateway's replies are a few fields (a bank
  // list is a few kilobytes). A larger one fails as a transport failure.
  static constexpr qint64 kMaxReplyBytes = 1024 * 1024;

  VXTask(const VXForm& fields, const QString& taskId, const QString& tipLoading, int timeout,
         const VXGatewayContext& context, Finish finish);
  ~VXTask() override;

  QString taskId() const { return m_taskId; }
  int requestTime() const { return m_requestTime; }
  QString service() const;
  bool isCancelled() const { return m_cancelled; }
  bool hasSent() const { return m_sent; }

  // Drops the task: it will not send, and its completion will not run.
  void cancel();

  // The lower-case hex MD5 of the form's pairs sorted by key (code point
  // order), joined as key=value with "&", followed directly by the sign key.
  static QString signParam(const QMap<QString, QString>& form, const QString& signKey);
  // "yyyyMMddHHmmss" and the first 6 characters of the partner id. A number
  // not above the last one given takes the next second, so none repeats.
  static QString getSerialNumber(const QString& partnerId);
  // The clock order numbers read (tests); null restores the local time.
  static void setClock(std::function<QDateTime()> clock);
  static void resetSerialNumbers();

  // The gateway's "resultCode" mapped to the plugin's codes.
  static VXTaskError errorForReply(const QVariantMap& reply);
  // Whether the task may send to `address`: https, or http to a loopback host.
  static bool isAllowedAddress(const QUrl& address);

 private:
  void startRequest();
  void complete(const QVariantMap& reply, const VXTaskError& error);

  VXForm m_fields;
  QString m_taskId;
  QString m_tip;
  int m_requestTime;
  VXGatewayContext m_context;
  Finish m_finish;
  quint64 m_timer = 0;
  bool m_cancelled = false;
  bool m_sent = false;
  QNetworkAccessManager* m_net = nullptr;
};
