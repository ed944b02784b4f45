/*
 * Queues one gateway task per task id and hands each task's single reply to every caller that
 * asked while it was queued; it also fetches bank icons through a file cache. A service method
 * passes request() a builder for its form, which runs once against the context read at that
 * moment. request() either joins an entry with the same id or creates a VXTask whose finish
 * callback leads to onTaskFinish. onTaskFinish removes the entry, schedules the task's deletion
 * and then calls each caller with the reply, read into that service's records. m_queue holds every
 * live task together with its waiting callers.
 */
#include "payplugin/gateway/VXTaskManager.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <memory>

#include "payplugin/gateway/DataObject.h"
#include "payplugin/gateway/PayGatewayLog.h"
#include "payplugin/gateway/VXMD5Hash.h"
#include "platform/AppPaths.h"
#include "platform/BoundedReply.h"
#include "platform/DeviceInfo.h"
#include "platform/PrivateFile.h"

namespace {
// A missing value goes as the empty text.
QString orEmpty(const QString& value) {
  // After request() runs this over a form, no value in it is a null QString. For example, a
  // context field the provider never set goes out as the empty text.
  return value.isNull() ? QStringLiteral("") : value;
}
// Used where the gateway takes a pair of fields together or not at all: one filled in without the
// other adds neither.
bool bothGiven(const QString& a, const QString& b) {
  return !a.isEmpty() && !b.isEmpty();
}
}  // namespace

// Built on first use and never deleted, so the manager and its queue last until the process ends
// and no destructor runs at exit.
VXTaskManager& VXTaskManager::defaultManager() {
  static VXTaskManager* manager = new VXTaskManager;
  return *manager;
}

void VXTaskManager::setContextProvider(std::function<VXGatewayContext()> provider) {
  m_provider = std::move(provider);
}

// For example, "queryBindCard" gives "VXSDk_queryBindCard". Equal ids are what request() merges,
// so two services sharing a service name need distinct suffixes, as createBankInfoTask adds.
QString VXTaskManager::taskIdFor(const QString& service) {
  return QStringLiteral("%1_%2").arg(QStringLiteral("VXSDk"), service);
}

VXTask* VXTaskManager::findExistedTask(const QString& taskId) const {
  // An empty id never matches, even if a queued task has an empty id.
  if (taskId.isEmpty()) return nullptr;
  for (const Entry& e : m_queue)
    if (e.task->taskId() == taskId) return e.task;
  return nullptr;
}

void VXTaskManager::removeTaskId(const QString& taskId) {
  // Removes only the first entry with this id and drops its callers without calling them; the task
  // is deleted later by the event loop, not at once.
  for (int i = 0; i < m_queue.size(); ++i) {
    if (m_queue.at(i).task->taskId() == taskId) {
      m_queue.at(i).task->deleteLater();
      m_queue.removeAt(i);
      return;
    }
  }
}

void VXTaskManager::removeTasks() {
  // Each task is cancelled before its deletion is scheduled, so none of them sends or calls back
  // in the meantime.
  for (Entry& e : m_queue) {
    e.task->cancel();
    e.task->deleteLater();
  }
  m_queue.clear();
}

VXTask* VXTaskManager::request(const QString& taskId, const QString& tip, int timeout,
                               const std::function<VXForm(const VXGatewayContext&)>& fields,
                               Completion finish) {
  // A repeated id joins the queued task: its fields builder is not run and the context is not read
  // again, so this caller's arguments play no part in what is sent.
  for (Entry& e : m_queue) {
    if (e.task->taskId() == taskId) {
      // The same service is under way: this caller hears its reply too.
      if (finish) e.callers << std::move(finish);
      return e.task;
    }
  }
  // Without a provider every context field is default-constructed.
  const VXGatewayContext context = m_provider ? m_provider() : VXGatewayContext{};
  VXForm form = fields(context);
  for (auto& [key, value] : form)
    value = orEmpty(value);
  // The task's finish callback must name the task, but the pointer exists only after the
  // constructor returns. The callback therefore reads it through this shared slot, which is filled
  // in on the next line.
  auto holder = std::make_shared<VXTask*>(nullptr);
  auto* task =
      new VXTask(form, taskId, tip, timeout, context,
                 [this, holder](const QVariantMap& reply, const QString&,
                                const VXTaskError& error) { onTaskFinish(reply, *holder, error); });
  *holder = task;
  Entry entry{task, {}};
  // An empty completion (the service got a null block) is never stored, so onTaskFinish calls only
  // real callers.
  if (finish) entry.callers << std::move(finish);
  m_queue << entry;
  return task;
}

void VXTaskManager::onTaskFinish(const QVariantMap& reply, VXTask* task, const VXTaskError& error) {
  QList<Completion> callers;
  // The callers are copied and the entry removed before any of them runs. A caller that asks for
  // the same service again then gets a fresh task rather than joining this finished one.
  for (int i = 0; i < m_queue.size(); ++i) {
    if (m_queue.at(i).task == task) {
      callers = m_queue.at(i).callers;
      m_queue.removeAt(i);
      break;
    }
  }
  // The task is the one calling back, so it is deleted later by the event loop rather than here.
  task->deleteLater();
  for (const Completion& c : callers)
    c(QVariantMap(reply), error);
}

VXTaskManager::Completion VXTaskManager::errorOnly(DoneBlock finish) {
  // A null block becomes an empty completion, which request() then leaves out.
  if (!finish) return {};
  return
      [finish = std::move(finish)](const QVariantMap&, const VXTaskError& error) { finish(error); };
}

template <class Block, class Read>
VXTaskManager::Completion VXTaskManager::reading(Block finish, Read read) {
  if (!finish) return {};
  // The reply is read once per caller. For example, a trade query passes it through
  // DataObject::getOrderInfo before the block sees it.
  return [finish = std::move(finish), read](const QVariantMap& reply, const VXTaskError& error) {
    finish(read(reply), error);
  };
}

VXTask* VXTaskManager::createQueryTradeInfoTask(const QString& tradeNo, TradeInfoBlock finish,
                                                int timeout) {
  return request(
      taskIdFor("queryTradeInfo"), QStringLiteral(""), timeout,
      [&](const VXGatewayContext& c) {
        return VXForm{
            {"service", "queryTradeInfo"}, {"tradeNo", tradeNo}, {"partnerId", c.partnerId}};
      },
      reading(std::move(finish), DataObject::getOrderInfo));
}

VXTask* VXTaskManager::createQueryBindCardTask(BindCardBlock finish) {
  return request(
      taskIdFor("queryBindCard"), QStringLiteral(""), kQueryTimeout,
      [&](const VXGatewayContext& c) {
        // The member id goes out as "partnerUserId", and the device is identified as well.
        return VXForm{{"service", "queryBindCard"},
                      {"partnerUserId", c.memberId},
                      {"deviceId", DeviceInfo::identifier()},
                      {"partnerId", c.partnerId}};
      },
      reading(std::move(finish), DataObject::getBankCardList));
}

VXTask* VXTaskManager::createBankInfoTask(const QString& bankAccountNo, BankInfoBlock finish) {
  // This id has the suffix "_bankNo" so that a single-card lookup never joins a bank-list query of
  // the same service. A second lookup for another card number, made while the first is queued,
  // joins the first and hears its reply.
  return request(
      taskIdFor("querySupportBank") + QStringLiteral("_bankNo"), QStringLiteral(""), kQueryTimeout,
      [&](const VXGatewayContext& c) {
        return VXForm{{"service", "querySupportBank"},
                      {"bankAccountNo", bankAccountNo},
                      {"partnerId", c.partnerId}};
      },
      reading(std::move(finish), DataObject::getMyBankCard));
}

VXTask* VXTaskManager::createQueryBankListTask(BankListBlock finish) {
  return request(
      taskIdFor("querySupportBank"), QStringLiteral("正在获取支持列表..."), kQueryTimeout,
      [&](const VXGatewayContext& c) {
        return VXForm{
            {"service", "querySupportBank"}, {"partnerId", c.partnerId}, {"imageVersion", "1.1"}};
      },
      reading(std::move(finish), DataObject::getSupportBankList));
}

VXTask* VXTaskManager::createSendVerifyCodeTask(const QString& tradeNo, const QString& mobile,
                                                DoneBlock finish) {
  return request(
      taskIdFor("getVerifyCode"), QStringLiteral("正在发送验证码..."), kQueryTimeout,
      [&](const VXGatewayContext& c) {
        return VXForm{{"service", "getVerifyCode"},
                      {"tradeNo", tradeNo},
                      {"mobileNo", mobile},
                      {"partnerId", c.partnerId}};
      },
      errorOnly(std::move(finish)));
}

namespace {
// The card fields shared by validation and quick pay. "validDate" and "cvv2" come last and only
// when both are given. For example, a debit card with an empty validity sends neither.
VXForm cardFields(const QString& service, const QString& bankAccountNo, const QString& name,
                  const QString& certNo, const QString& cardType, const QString& bankCode,
                  const QString& mobile, const QString& validityDate, const QString& cvv,
                  const QString& tradeNo, const QString& partnerId) {
  VXForm form{{"service", service},   {"bankAccountNo", bankAccountNo},
              {"realName", name},     {"certNo", certNo},
              {"cardType", cardType}, {"bankCode", bankCode},
              {"mobileNo", mobile},   {"deviceId", DeviceInfo::identifier()},
              {"tradeNo", tradeNo},   {"partnerId", partnerId}};
  if (bothGiven(validityDate, cvv))
    form << qMakePair(QStringLiteral("validDate"), validityDate)
         << qMakePair(QStringLiteral("cvv2"), cvv);
  return form;
}
}  // namespace

VXTask* VXTaskManager::createValidateBankCardTask(const QString& bankAccountNo,
                                                  const QString& bankAccountName,
                                                  const QString& certNo, const QString& cardType,
                                                  const QString& bankCode, const QString& mobile,
                                                  const QString& validityDate, const QString& cvv,
                                                  const QString& tradeNo, DoneBlock finish) {
  return request(
      taskIdFor("validateBankCard"), QStringLiteral(""), kQueryTimeout,
      [&](const VXGatewayContext& c) {
        return cardFields("validateBankCard", bankAccountNo, bankAccountName, certNo, cardType,
                          bankCode, mobile, validityDate, cvv, tradeNo, c.partnerId);
      },
      errorOnly(std::move(finish)));
}

VXTask* VXTaskManager::createUpayQuickPayQueryTask(
    const QString& isBind, const QString& payPassword, const QString& verifyCode,
    const QString& bankAccountNo, const QString& bankAccountName, const QString& certNo,
    const QString& cardType, const QString& bankCode, const QString& mobile,
    const QString& validityDate, const QString& cvv, const QString& tradeNo, DoneBlock finish,
    int timeout) {
  return request(
      taskIdFor("mobilePay"), QStringLiteral("支付中..."), timeout,
      [&](const VXGatewayContext& c) {
        VXForm form = cardFields("mobilePay", bankAccountNo, bankAccountName, certNo, cardType,
                                 bankCode, mobile, validityDate, cvv, tradeNo, c.partnerId);
        // "verifyCode" and "isBind" always follow the card fields; "payPassword" is added only
        // when it is non-empty.
        form << qMakePair(QStringLiteral("verifyCode"), verifyCode)
             << qMakePair(QStringLiteral("isBind"), isBind);
        if (!payPassword.isEmpty()) form << qMakePair(QStringLiteral("payPassword"), payPassword);
        return form;
      },
      errorOnly(std::move(finish)));
}

VXTask* VXTaskManager::createBindCardPayTask(const QString& tradeNo, const QString& payPassword,
                                             const QString& bankAccountNo,
                                             const QString& validateDate, const QString& cvv,
                                             const QString& verifyCode, DoneBlock finish,
                                             int timeout) {
  return request(
      taskIdFor("mobileBindPay"), QStringLiteral("支付中"), timeout,
      [&](const VXGatewayContext& c) {
        // Unlike the quick-pay form, "payPassword" is always sent here, even when it is empty, and
        // "partnerId" comes last.
        VXForm form{{"service", "mobileBindPay"},
                    {"tradeNo", tradeNo},
                    {"payPassword", payPassword},
                    {"bankAccountNo", bankAccountNo}};
        if (bothGiven(validateDate, cvv))
          form << qMakePair(QStringLiteral("validDate"), validateDate)
               << qMakePair(QStringLiteral("cvv2"), cvv);
        form << qMakePair(QStringLiteral("verifyCode"), verifyCode)
             << qMakePair(QStringLiteral("partnerId"), c.partnerId);
        return form;
      },
      errorOnly(std::move(finish)));
}

QString VXTaskManager::iconCachePath(const QString& address) {
  // The folder is created on every call. The file name is the MD5 of the address, so each address
  // maps to one cached file.
  const QString folder = AppPaths::documents() + QStringLiteral("/VXFile");
  PrivateFile::makeFolder(folder);
  return folder + QStringLiteral("/%1.png").arg(VXMD5Hash::md5(address));
}

void VXTaskManager::createGetImage(const QString& address, ImageBlock finish) {
  const QString path = iconCachePath(address);
  QFile cached(path);
  // One past the limit (an older version kept any size) is fetched again.
  if (cached.size() <= kMaxIconBytes && cached.open(QIODevice::ReadOnly)) {
    const QByteArray data = cached.readAll();
    if (!data.isEmpty()) {
      // An older version wrote its icons 0644.
      PrivateFile::makeFileOwnerOnly(path);
      if (finish) finish(data);
      return;
    }
  }
  const QUrl url(address);
  // Addresses that VXTask would refuse are dropped here without a callback.
  if (!VXTask::isAllowedAddress(url)) return;
  // The manager is created on the first download, with this object as its parent.
  if (!m_images) m_images = new QNetworkAccessManager(this);
  QNetworkRequest request(url);
  // The transfer is given up after 30 000 ms without data, the same 30 seconds as a gateway query.
  request.setTransferTimeout(kQueryTimeout * 1000);
  BoundedReply::prepare(request);
  QNetworkReply* reply = m_images->get(request);
  BoundedReply::read(
      reply, kMaxIconBytes, this,
      [path, finish = std::move(finish)](const BoundedReply::Result& read) {
        // An oversized, failed or empty download neither calls back nor writes the cache.
        if (read.tooLarge || read.reply->error() != QNetworkReply::NoError || read.body.isEmpty())
          return;
        if (finish) finish(read.body);
        // An icon can be fetched again: no need to wait for the disk.
        PrivateFile::write(path, read.body, PrivateFile::Durability::Cached);
      });
}
