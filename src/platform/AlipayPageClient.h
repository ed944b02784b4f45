#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

class QNetworkAccessManager;

// The desktop payment app's talk with the payment page: posts the signed
// order string and the return scheme, and sends the user's choice. Both ask
// for JSON ("Accept: application/json"); the page answers a browser in HTML.
class AlipayPageClient : public QObject {
  Q_OBJECT
 public:
  // The page's answer to an order: subject, amount and session, or the
  // page's refusal text (ok false).
  struct Page {
    bool ok = false;
    QString message;
    QString subject;
    QString totalFee;
    QString session;
  };
  using PageBlock = std::function<void(const Page& page)>;
  // The return address carrying the result, or a null string on failure.
  using ChoiceBlock = std::function<void(const QString& returnURL, const QString& message)>;

  explicit AlipayPageClient(const QString& pageURL, QObject* parent = nullptr);

  void openOrder(const QString& orderString, const QString& scheme, PageBlock done);
  // `choice`: 9000 pay, 8000 processing, 4000 fail, 6001 cancel.
  void choose(const QString& session, int choice, ChoiceBlock done);

 private:
  void post(const QString& url, const QByteArray& form,
            std::function<void(const QVariantMap& reply, const QString& error)> done);

  QString m_pageURL;
  QNetworkAccessManager* m_net;
};
