// Loading the prize detail by where the prize comes from, showing it and
// handing it to the bar; the other users' offers for the buy bar.
#include "api/DealModel.h"
#include "api/HomeADModel.h"
#include "api/UserPrizeModel.h"
#include "core/model/FLNotificationNames.h"
#include "platform/NotificationCenter.h"
#include "prizes/PrizeDetailsViewController.h"
#include "prizes/PrizeImageView.h"
#include "prizes/PrizeLog.h"

void PrizeDetailsViewController::fetchPrizeDetailsData() {
  auto done = [self = QPointer(this)](const PrizeDetailItem& item, const QString& msg,
                                      ResultStatus status) {
    if (self) self->detailArrived(item, msg, status);
  };
  // The ad prize detail still comes as the reply's dictionary.
  auto adDone = [done](const QVariantMap& data, const QString& msg, ResultStatus status) {
    done(PrizeDetailItem::initWithDataDic(data), msg, status);
  };
  switch (m_fromType) {
    case 0:
      DealModel::sharedModel().queryLocalPrizeDetailWithPrizeid(m_prizeID, done);
      break;
    case 1:
      UserPrizeModel::shareModel().queryPrizeDetail2WithExchangeid(m_exchangeID, done);
      break;
    case 2:
      HomeADModel::sharedModel().queryAdvPrizeDetail2WithPrizeid(m_exchangeID, true, adDone);
      if (m_buttomView) m_buttomView->setHidden(true);
      break;
    case 3:
      HomeADModel::sharedModel().queryAdvPrizeDetail2WithPrizeid(m_exchangeID, false, adDone);
      break;
    case 4:
    case 5:
      UserPrizeModel::shareModel().prizeNotPayDetailWithPayid(
          m_payID, [self = QPointer(this), done](const PrizeDetailItem& item, const QString& msg,
                                                 ResultStatus status) {
            if (!self) return;
            if (!status && self->m_prizeInfo && !self->m_prizeInfo->exchangeid().isEmpty())
              self->fetchPaidPrize(msg);
            else
              done(item, msg, status);
          });
      break;
    default:
      qCDebug(lcPrizes) << "prize source" << m_fromType << "fetches nothing";
      break;
  }
}

void PrizeDetailsViewController::fetchPaidPrize(const QString& unpaidMsg) {
  // The order shown no longer answers: paid (a payment posts the refresh this
  // answers) or gone. Paid, it is a held prize under its exchange id, and the
  // screen shows it as the pool opens one; gone, the order's message says so.
  const QString exchangeID = m_prizeInfo->exchangeid();
  UserPrizeModel::shareModel().queryPrizeDetail2WithExchangeid(
      exchangeID, [self = QPointer(this), exchangeID, unpaidMsg](
                      const PrizeDetailItem& item, const QString& msg, ResultStatus status) {
        if (!self) return;
        if (!status) {
          showTip(unpaidMsg);
          return;
        }
        qCInfo(lcPrizes) << "the unpaid order shown was paid: showing the held prize";
        self->m_fromType = 1;
        self->m_statusType = 4;
        self->m_prizeID = self->m_exchangeID = exchangeID;
        self->m_payID.clear();
        self->replaceBottomBar();
        self->detailArrived(item, msg, status);
      });
}

void PrizeDetailsViewController::detailArrived(const PrizeDetailItem& received, const QString& msg,
                                               ResultStatus status) {
  if (!status) {
    showTip(msg);
    return;
  }
  PrizeDetailItem item = received;
  if (m_fromType == 0) {
    // An official prize is sold for coins, never sold out here, and shows the
    // customer-service number as its merchant phone.
    item.setMsisdn(servicePhoneDashed());
    item.setIsexchange(QStringLiteral("1"));
    item.setExcount(QStringLiteral("1"));
    item.setExchangeid(m_exchangeID);
  }
  m_prizeInfo = item;
  m_imageView->updateImage(item.imgpath());
  m_table->reloadData();
  hideBarIfNeeded(received);
  NotificationCenter::defaultCenter().post(kNotificationPrizeInfoUpdate,
                                           received.getDictionaryByAttributes(), this);
}

void PrizeDetailsViewController::hideBarIfNeeded(const PrizeDetailItem& received) {
  bool hide = false;
  if (m_fromType == 1) {
    hide = m_statusType == 6 && received.isSet(QStringLiteral("isexchange")) &&
           received.isexchange().toInt() == 2;
  } else if ((m_fromType == 2 || m_fromType == 3) && m_statusType == 0 &&
             received.isSet(QStringLiteral("excount")) && received.excount().toInt() < 1) {
    if (received.isrmbbuy().toInt() == 1)
      hide = received.isSet(QStringLiteral("rmbcount")) && received.rmbcount().toInt() < 1;
    else
      hide = true;
  }
  if (hide) m_buttomView->setHidden(true);
}

void PrizeDetailsViewController::fetchSellInfoList() {
  DealModel::sharedModel().queryAccountPrizeListWithExchangeid(
      m_exchangeID,
      [self = QPointer(this)](const QList<AccountItem>& offers, const QString&, bool ok) {
        if (!self || !ok) return;
        self->m_otherUserSellData = offers;
        int least = 2147483647;
        int cheapest = -1;
        for (int i = 0; i < offers.size(); ++i) {
          const int points = offers[i].dealpoints().toInt();
          if (points < least) {
            least = points;
            cheapest = i;
          }
        }
        if (cheapest >= 0)
          NotificationCenter::defaultCenter().post(kNotificationUserSellPrizeInfoUpdate,
                                                   offers[cheapest].getDictionaryByAttributes(),
                                                   self.data());
      });
}
