#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "payplugin/gateway/CSModelMyBankCard.h"
#include "payplugin/gateway/CSModelOrderInfo.h"
#include "payplugin/gateway/CSModelSupportBankInfo.h"
#include "payplugin/gateway/VXGatewayContext.h"
#include "payplugin/gateway/VXTask.h"

class QNetworkAccessManager;

// The plugin's gateway services. Each service method names its service,
// fills its fields in order, picks the time-out and the waiting text and
// queues one task per service: a repeated request while the first is queued
// gets the same task, and its caller hears back with the first's reply.
// removeTasks() drops every queued task: a dropped task neither sends nor
// calls back. Completions run on the main thread.
class VXTaskManager : public QObject {
  Q_OBJECT
 public:
  // Each service hands its reply read into records (the reply's fields missing
  // on a failure read as empty) with the error; services that report nothing
  // but their outcome hand the error alone.
  using DoneBlock = std::function<void(const VXTaskError& error)>;
  using TradeInfoBlock =
      std::function<void(const CSModelOrderInfo& trade, const VXTaskError& error)>;
  using BindCardBlock =
      std::function<void(const QList<CSModelMyBankCard>& cards, const VXTaskError& error)>;
  using BankInfoBlock =
      std::function<void(const std::optional<CSModelMyBankCard>& card, const VXTaskError& error)>;
  using BankListBlock =
      std::function<void(const QList<CSModelSupportBankInfo>& banks, const VXTaskError& error)>;
  using ImageBlock = std::function<void(const QByteArray& data)>;

  static constexpr int kQueryTimeout = 30;
  static constexpr int kPayTimeout = 120;
  // The largest bank icon taken, downloaded or from the file cache (an icon
  // is a few kilobytes); a larger one is not shown.
  static constexpr qint64 kMaxIconBytes = 1024 * 1024;

  static VXTaskManager& defaultManager();

  // The payment's address, partner, member, sign key and HUD (the engine).
  void setContextProvider(std::function<VXGatewayContext()> provider);
  std::function<VXGatewayContext()> contextProvider() const { return m_provider; }

  // The trade query waits `timeout` seconds for its answer: the trade-status
  // polling gives a shorter one than the other queries. The two payment
  // services take the time-out their caller gives too, so that the payment's
  // wait for its status still has room after them.
  VXTask* createQueryTradeInfoTask(const QString& tradeNo, TradeInfoBlock finish,
                                   int timeout = kQueryTimeout);
  VXTask* createQueryBindCardTask(BindCardBlock finish);
  VXTask* createBankInfoTask(const QString& bankAccountNo, BankInfoBlock finish);
  VXTask* createQueryBankListTask(BankListBlock finish);
  VXTask* createSendVerifyCodeTask(const QString& tradeNo, const QString& mobile, DoneBlock finish);
  VXTask* createValidateBankCardTask(const QString& bankAccountNo, const QString& bankAccountName,
                                     const QString& certNo, const QString& cardType,
                                     const QString& bankCode, const QString& mobile,
                                     const QString& validityDate, const QString& cvv,
                                     const QString& tradeNo, DoneBlock finish);
  VXTask* createUpayQuickPayQueryTask(const QString& isBind, const QString& payPassword,
                                      const QString& verifyCode, const QString& bankAccountNo,
                                      const QString& bankAccountName, const QString& certNo,
                                      const QString& cardType, const QString& bankCode,
                                      const QString& mobile, const QString& validityDate,
                                      const QString& cvv, const QString& tradeNo, DoneBlock finish,
                                      int timeout = kPayTimeout);
  VXTask* createBindCardPayTask(const QString& tradeNo, const QString& payPassword,
                                const QString& bankAccountNo, const QString& validateDate,
                                const QString& cvv, const QString& verifyCode, DoneBlock finish,
                                int timeout = kPayTimeout);

  VXTask* findExistedTask(const QString& taskId) const;
  void removeTaskId(const QString& taskId);
  // Drops every queued task (a payment starts).
  void removeTasks();
  int queuedCount() const { return int(m_queue.size()); }

  // A bank icon: from the file cache "VXFile" in the documents folder (made
  // owner-only when an older version left it open), else downloaded (https,
  // or http to a loopback host) and cached. A failed download never calls
  // back.
  void createGetImage(const QString& address, ImageBlock finish);
  static QString iconCachePath(const QString& address);

  static QString taskIdFor(const QString& service);

 private:
  // The raw reply as the task received it; read into records before a caller
  // hears it.
  using Completion = std::function<void(const QVariantMap& reply, const VXTaskError& error)>;
  static Completion errorOnly(DoneBlock finish);
  template <class Block, class Read>
  static Completion reading(Block finish, Read read);

  VXTaskManager() = default;
  struct Entry {
    VXTask* task;
    QList<Completion> callers;
  };
  VXTask* request(const QString& taskId, const QString& tip, int timeout,
                  const std::function<VXForm(const VXGatewayContext&)>& fields, Completion finish);
  void onTaskFinish(const QVariantMap& reply, VXTask* task, const VXTaskError& error);

  std::function<VXGatewayContext()> m_provider;
  QList<Entry> m_queue;
  QNetworkAccessManager* m_images = nullptr;
};
