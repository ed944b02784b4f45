// The ad's prizes: which of them the user already holds, and the routes of an
// award's detail and purchase buttons, with the stock rule.
#include <QPointer>

#include "api/PrizeRecords.h"
#include "api/UserPrizeModel.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/Routes.h"
#include "home/SellerDetailViewController.h"

// Each call raises m_pendingLoads and appends the returned prize ids to m_prizeOwnedList rather
// than replacing it. handleSellerAwardCellPurchaseEvent checks that list to decide whether a
// purchase first goes through the owned-prize warning.
void SellerDetailViewController::updateOwnPrizeList() {
  ++m_pendingLoads;
  QPointer<SellerDetailViewController> self(this);
  UserPrizeModel::shareModel().queryUnExchangePrizeByUserWithAdvid(
      m_detailId, [self](const QStringList& owned, const QString&, ResultStatus status) {
        // The counter lives on the controller, so a reply that arrives after the controller is
        // gone touches nothing.
        if (!self) return;
        --self->m_pendingLoads;
        if (!status) return;
        self->m_prizeOwnedList.append(owned);
      });
}

void SellerDetailViewController::handleSellerAwardCellDetailEvent(const IndexPath& indexPath) {
  // The table row is mapped back to an award index. Taps that resolve to any other row kind are
  // ignored.
  const SellerDetailRows::Row row = rows().at(indexPath.row);
  if (row.kind != SellerDetailRows::Kind::Award) return;
  const SellerDetailAward award = m_currentModel->awards().at(row.index);
  PrizeDetailInputs in;
  in.needChickPrizeOwn = false;
  in.fromType = 3;
  // The award's prize id is passed as both the prize id and the exchange id.
  in.prizeID = award.prizeid();
  in.exchangeID = award.prizeid();
  in.statusType = 0;
  Routes::prizeDetail.open(*this, std::move(in));
}

void SellerDetailViewController::handleSellerAwardCellPurchaseEvent(const IndexPath& indexPath) {
  const SellerDetailRows::Row row = rows().at(indexPath.row);
  if (row.kind != SellerDetailRows::Kind::Award) return;
  const SellerDetailAward award = m_currentModel->awards().at(row.index);
  // When both counts read zero the prize is reported as used up, before its dictionary is even
  // built.
  if (award.prizeexcount().toInt() == 0 && award.rmbcount().toInt() == 0) {
    FLAlertView::showAlertTitle(QString(), QStringLiteral("该奖品已兑完"),
                                {QStringLiteral("确定")});
    return;
  }
  const QVariantMap dict = award.getDictionaryByAttributes();
  // An award with no attributes stops silently.
  if (dict.isEmpty()) return;
  PrizeDetailItem item = PrizeDetailItem::initWithDataDic(dict);
  item.setExcount(award.prizeexcount());
  item.setPoints(award.dealpoints());
  item.setName(award.prizename());
  item.setAdvid(m_currentModel->advid());
  const int ex = item.excount().toInt();
  const int m = item.isrmbbuy().toInt();
  const int rmb = item.rmbcount().toInt();
  std::optional<int> stock;
  // m is read as the money-purchase flag, ex as the coin stock and rmb as the money stock. For
  // example, m=1 with ex=0 gives stock=rmb; m=0 with ex=2 gives 2; m=1 with ex=3 and rmb=0 gives
  // 3. Any other combination, such as m=0 with ex=0, leaves stock empty and shows the sold-out
  // alert.
  if (m == 1 && ex < 1)
    stock = rmb;
  else if (ex >= 1 && m == 0)
    stock = ex;
  else if (ex >= 1 && m == 1)
    stock = rmb >= 1 ? rmb : ex;
  if (!stock || *stock < 1) {
    FLAlertView::showAlertTitle(QStringLiteral("提示"),
                                QStringLiteral("您下手慢了,该商品已出售完,请选购其它商品"),
                                {QStringLiteral("确定")});
    return;
  }
  // A prize the user already holds goes through the warning route first. Its continuation carries
  // copies of award, ex and m and re-checks that the controller still exists.
  if (m_prizeOwnedList.contains(item.prizeid())) {
    QPointer<SellerDetailViewController> self(this);
    Routes::prizeOwnedWarning.open(*this, {[self, award, ex, m] {
      if (self) self->routePurchase(award, ex, m);
    }});
    return;
  }
  routePurchase(award, ex, m);
}

void SellerDetailViewController::routePurchase(const SellerDetailAward& award, int ex, int m) {
  // The item is rebuilt from the award here, because the warning route hands back only the award,
  // ex and m.
  PrizeDetailItem item = PrizeDetailItem::initWithDataDic(award.getDictionaryByAttributes());
  item.setExcount(award.prizeexcount());
  item.setPoints(award.dealpoints());
  item.setName(award.prizename());
  item.setAdvid(m_currentModel ? m_currentModel->advid() : QString());
  // When coins and money both apply, the user picks: coins give paytype 0 and money gives 1.
  if (ex >= 1 && m == 1) {
    QPointer<SellerDetailViewController> self(this);
    Routes::choosePrizePayType.open(
        *this, {std::make_shared<const PrizeDetailItem>(item), [self, item](bool coins) {
                  if (self) self->openPurchase(item, coins ? 0 : 1);
                }});
    return;
  }
  // With coins alone (ex>=1) paytype is 0; otherwise, for example ex=0 with m=1, it is 1.
  openPurchase(item, ex >= 1 ? 0 : 1);
}

void SellerDetailViewController::openPurchase(const PrizeDetailItem& item, int paytype) {
  Routes::buyPrize.open(*this,
                        {std::make_shared<const PrizeDetailItem>(item), item.prizeid(), paytype});
}
