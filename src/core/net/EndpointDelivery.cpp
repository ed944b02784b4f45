#include "core/net/EndpointDelivery.h"

#include <QSet>

#include "core/net/ApiEndpoint.h"
#include "core/net/NetLog.h"

namespace {

QSet<QString> setOf(const QStringList& list) {
  return QSet<QString>(list.begin(), list.end());
}

}  // namespace

const QStringList& EndpointDelivery::reads() {
  static const QStringList list{
      // app shell
      "core/queryAllOpenOrOff.do",
      "core/queryWelcome.do",
      "core/queryNotify.do",
      // home ads
      "home/queryAdvList.do",
      "home/queryCollectAdvList.do",
      "home/queryAdvDetail.do",
      "home/queryAdvPrizeDetail2.do",
      "home/queryShopDetail.do",
      "home/queryAdvbyId.do",
      "home/getAccountPoints.do",
      "home/queryshakecode.do",
      "home/queryAdvType.do",
      // deals
      "deal/queryAccountPrizeList.do",
      "deal/queryLocalPrizeDetail.do",
      // treasure rooms
      "rooms/queryPrizeRoom2.do",
      "rooms/queryBoPrize.do",
      "rooms/queryHistoryRoom.do",
      // prizes
      "prizes/queryUnExchangePrize.do",
      "prizes/queryAccountUnExchangePrize.do",
      "prizes/queryUnExchangePrizeByUser.do",
      "prizes/queryExpiredExchangePrize.do",
      "prizes/queryPrizeAccount.do",
      "prizes/queryPrizeList.do",
      "prizes/queryPrizehint.do",
      "prizes/queryPrizeDetail2.do",
      "prizes/prizeNotPayDetail.do",
      "prizes/queryPrizeType.do",
      // comments
      "comments/list.do",
      // accounts
      "user/queryUserDetail.do",
      "user/matchingList.do",
      // tasks and rank lists
      "tasks/queryTaskList.do",
      "rank/queryintegralRank.do",
      "rank/queryRichIntegralRank.do",
      "rank/queryWinningIntegralRank.do",
      "rank/queryDrawingIntegralRank.do",
      "rank/queryTradingIntegralRank.do",
      "rank/queryJuniorIntegralRank.do",
      // wallet
      "wallet/pointDateilByMonth.do",
      "wallet/rechangePointsList.do",
      "wallet/bonusByMonth.do",
      // about us and the game centre
      "about/newsList.do",
      "about/gameList.do",
      // exchange centre
      "exchange/queryCaiOpen.do",
      "exchange/queryPhoneOpen.do",
      "exchange/getCaiRate.do",
      "exchange/getPhoneRate.do",
      "exchange/queryIosPointsWall.do",
      "exchange/queryRandomBanner.do",
      "exchange/queryExPrize_new.do",
      "exchange/queryPrizeList.do",
  };
  return list;
}

const QStringList& EndpointDelivery::writes() {
  static const QStringList list{
      // home ads: the collection, the iWant mark, a shake and its chances
      "home/collectAdv.do",
      "home/add.do",
      "home/getShakeData.do",
      "home/addAccountShakeCount.do",
      // deals: buying and red envelopes
      "deal/buyExchangePrize.do",
      "deal/buyPrize.do",
      "deal/createShopPrizeOrder.do",
      "deal/toGetRedEnvelope.do",
      // treasure rooms: joining and the draw
      "rooms/shakeAndGoRoom.do",
      "rooms/shakeBoPrize.do",
      // prize actions
      "prizes/exchangeForExpress.do",
      "prizes/exchangeForSite.do",
      "prizes/exchangeForTopUp.do",
      "prizes/exchangeForOnline.do",
      "prizes/exchangeForLottery.do",
      "prizes/exchangeForTransfer.do",
      "prizes/createPrizeOrder.do",
      "prizes/moneyBuyPrize.do",
      "prizes/sellPrize.do",
      "prizes/cancelSellPrize.do",
      "prizes/deletePrize.do",
      // comments
      "comments/add.do",
      // accounts: signing in, codes sent and checked, account changes
      "user/login.do",
      "user/loginForOther.do",
      "user/regCode.do",
      "user/verifyRegCode.do",
      "user/register.do",
      "user/registerForTaiwan.do",
      "user/forgetpasscode.do",
      "user/updatePass.do",
      "user/bindPhone.do",
      "user/uploadhead.do",
      "user/updateUserDetail.do",
      "user/updateOldPass.do",
      "user/bindOtherAccount.do",
      "user/updatePush.do",
      // money orders, giving and merchant settle-in (the plain Alipay module)
      "orders/shopIn.do",
      "orders/createOrder.do",
      "orders/releasePrice.do",
      "orders/give.do",
      // tasks: an award
      "tasks/getTaskPoints.do",
      // wallet: a recharge order
      "wallet/createRechangePointsOrder.do",
      // exchange centre: a lottery purchase, a phone-credit payment
      "exchange/saveCaipiao.do",
      "exchange/applyBillPayment.do",
      // feedback and shares (a share counts and may give a shake)
      "feedback/saveFeedback.do",
      "feedback/saveFeedbackForUnLogin.do",
      "share/microLetterToShare.do",
      "share/yixinShare.do",
      "share/weiboShare.do",
      "share/qqSpaceShare.do",
      "share/tencentWeiboShare.do",
  };
  return list;
}

Delivery EndpointDelivery::of(const QString& area, const QString& name) {
  static const QSet<QString> readSet = setOf(reads());
  static const QSet<QString> writeSet = setOf(writes());
  const QString key = area + '/' + name;
  if (readSet.contains(key)) return Delivery::AgainIfUnanswered;
  if (!writeSet.contains(key))
    qCWarning(lcNet).noquote() << "endpoint" << key << "is in neither delivery list: sent once";
  return Delivery::Once;
}

Delivery EndpointDelivery::of(const ApiEndpoint& endpoint) {
  return of(QString::fromUtf8(endpoint.area), endpoint.name());
}
