/*
 * Builds and drives the prize purchase screen in its four pay types. buildRows lays out the cards
 * once. updateScreen reads prizeInfo() to set the unit price, the count bound and the labels for
 * the mode. setPrizeNum keeps the count, the stepper buttons and the total in step. makeSureToPay
 * sends coin modes through buyUnits and the shared buyWithCoins, and money modes to payWithMoney,
 * for which this class supplies aliOrderArgs, requestPluginOrder, totalCents and successPosts.
 * m_price is in coins in coin modes and in cents in money modes, so count times m_price gives the
 * total in the mode's own unit.
 */
#include "prizes/PrizePayTableViewController.h"

#include "api/DealModel.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/MainQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"

namespace {
namespace st {
// Horizontal margin inside the cards; the stock label, its caption and the steppers are placed
// from the card's right edge minus this.
constexpr double kInset = 15;
// The steppers are centred vertically in this card: (52 - 32) / 2 = 10 points from its top.
constexpr double kCountCardHeight = 52;
constexpr double kStepperButton = 32;
constexpr double kCountWidth = 48;
}  // namespace st

const QString kTip = QStringLiteral("提示");
}  // namespace

const QString PrizePayTableViewController::kIdentifier =
    QStringLiteral("PrizePayTableViewController");
const QString PrizePayTableViewController::kSoldOutText =
    QStringLiteral("您下手慢了,该商品已出售完,请选购其它商品");

void PrizePayTableViewController::buildRows() {
  addNameCard(QStringLiteral("单价:"), true);
  // The stock value sits right-aligned in the last 100 points before the inset, at y 62 of the
  // name card. Its "库存:" caption takes the 40 points just left of it. The text is filled later by
  // updateScreen.
  m_stockLabel = addLabel(m_background1, QRectF(cardWidth() - st::kInset - 100, 62, 100, 24),
                          QString(), 13, UIColorHexBinary::secondaryTextGrayColor());
  m_stockLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  addLabel(m_background1, QRectF(cardWidth() - st::kInset - 140, 62, 40, 24),
           QStringLiteral("库存:"), 13, UIColorHexBinary::secondaryTextGrayColor());

  m_background2 = addCard(st::kCountCardHeight);
  addLabel(m_background2, QRectF(st::kInset, 0, 60, st::kCountCardHeight), QStringLiteral("数量"),
           14);
  // The quota label starts 44 points after the "数量" caption's inset. Only coin modes give it text;
  // money modes take it off the card.
  m_quotaLabel = addLabel(m_background2, QRectF(st::kInset + 44, 0, 100, st::kCountCardHeight),
                          QString(), 12, UIColorHexBinary::secondaryTextGrayColor());
  const double y = (st::kCountCardHeight - st::kStepperButton) / 2;
  // The steppers run left to right from this start: minus, count, plus. Together they take 32 + 48
  // + 32 = 112 points, ending at the inset. The lambda captures x by reference, so advancing x
  // moves the next stepper.
  double x = cardWidth() - st::kInset - 2 * st::kStepperButton - st::kCountWidth;
  auto stepper = [&](const QString& title) {
    auto* b = new Button(QRectF(x, y, st::kStepperButton, st::kStepperButton));
    b->setTitle(title);
    b->setFont(Fonts::system(20));
    b->setTitleColor(UIColorHexBinary::darkTextGrayColor());
    b->setTitleColor(UIColorHexBinary::rowSeparatorColor(), Button::Disabled);
    b->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
    b->setCornerRadius(4);
    // Both steppers start disabled; setPrizeNum enables them from the count and the bound.
    b->setEnabled(false);
    m_background2->addSubview(b);
    return b;
  };
  m_deletePrizeBtn = stepper(QStringLiteral("－"));
  m_deletePrizeBtn->addAction([this](Button*) { deletePrizeAction(); });
  x += st::kStepperButton;
  m_prizeNumLabel = addLabel(m_background2, QRectF(x, y, st::kCountWidth, st::kStepperButton),
                             QString(), 15, Qt::black);
  m_prizeNumLabel->setTextAlignment(Qt::AlignCenter);
  x += st::kCountWidth;
  m_addPrizeBtn = stepper(QStringLiteral("＋"));
  m_addPrizeBtn->addAction([this](Button*) { addPrizeAction(); });

  // addCard stacks each card below the last, so this order fixes the layout: validity, merchant
  // and sum come after the count card, and the balance cards are added only in money modes.
  addTimeCards();
  addSumCard(QStringLiteral("合计"));
  if (isMoneyMode()) addBalanceCards();
}

void PrizePayTableViewController::updateScreen() {
  const PrizeDetailItem& item = m_prizeInfo;
  m_prizeNameLabel->setText(item.name());
  // The money price line, in every mode, from one whole yuan.
  const QString rmb =
      item.isSet(QStringLiteral("rmbprice")) ? item.rmbprice() : QStringLiteral("0");
  const std::optional<qint64> rmbCents = PrizeMoney::centsFromYuan(rmb);
  // The line shows only for a readable price of at least 100 cents. For example, "0.5" gives 50
  // cents and hides it, and a missing rmbprice reads as "0" and hides it too.
  const bool showRmb = rmbCents && *rmbCents >= 100;
  m_prizeRMBPriceLabel->setHidden(!showRmb);
  if (showRmb) m_prizeRMBPriceLabel->setText(QStringLiteral("￥%1元").arg(rmb));
  fillTimes(item, item.shopname());

  if (isMoneyMode()) {
    // Money mode: the money stock bounds the count, and the unit price is converted to cents (an
    // unreadable price gives 0).
    m_prizeNumMax = PrizeMoney::wholeNumber(item.rmbcount());
    m_stockLabel->setText(item.rmbcount());
    m_price = PrizeMoney::centsFromYuan(item.rmbprice()).value_or(0);
    m_prizePriceLabel->setText(item.rmbprice());
    m_prizeUnitLabel->setText(QStringLiteral("元"));
    m_priceSumUnitLabel->setText(QStringLiteral("元"));
    // The quota label is taken off the card, deleted later, and its pointer cleared.
    m_quotaLabel->removeFromSuperview();
    m_quotaLabel->deleteLater();
    m_quotaLabel = nullptr;
  } else if (isCoinMode()) {
    m_stockLabel->setText(item.excount());
    m_price = PrizeMoney::wholeNumber(item.points());
    m_prizePriceLabel->setText(item.points());
    m_prizeUnitLabel->setText(QStringLiteral("摇币"));
    m_priceSumUnitLabel->setText(QStringLiteral("摇币"));
    // Without maxexcount the caption reads "限兑:1个" and the bound is 1. With maxexcount "3" the
    // bound is 3, unless the pay type is 2, where the next line caps it at 1.
    const QString quota =
        item.isSet(QStringLiteral("maxexcount")) ? item.maxexcount() : QStringLiteral("1");
    m_prizeNumMax =
        item.isSet(QStringLiteral("maxexcount")) ? PrizeMoney::wholeNumber(item.maxexcount()) : 1;
    // The official coin purchase sends no count: one unit is what is charged.
    if (m_paytype == 2) m_prizeNumMax = qMin(m_prizeNumMax, 1);
    m_quotaLabel->setText(QStringLiteral("限兑:%1个").arg(quota));
  }
  placePriceUnit();
  // With a bound of one, the steppers are hidden rather than only disabled.
  if (m_prizeNumMax == 1) {
    m_deletePrizeBtn->setHidden(true);
    m_addPrizeBtn->setHidden(true);
  }
  // Resets the count to 1 (clamped to the bound), which also sets the total and the stepper
  // states.
  setPrizeNum(1);
  // Only the two known modes check for sold-out; any other pay type leaves the screen as built.
  if (!isMoneyMode() && !isCoinMode()) return;

  // The stock is read back from the label just set (money or coin stock). Zero, or text that
  // wholeNumber reads as 0, shows the sold-out alert. Its OK leaves the screen if the screen still
  // exists.
  if (PrizeMoney::wholeNumber(m_stockLabel->text()) == 0) {
    FLAlertView::showAlertTitle(kTip, kSoldOutText, {FLAlertView::kOk},
                                [self = QPointer(this)](int) {
                                  if (self) UIViewControllerFLNavBar::backAction(self);
                                });
  }
}

void PrizePayTableViewController::setPrizeNum(int n) {
  // The lower clamp runs first, then the upper, so with a bound of 0 any request ends at 0.
  // Example: bound 3 and n = 5 gives 3, which disables plus and enables minus.
  if (n < 1) n = 1;
  if (n > m_prizeNumMax) n = m_prizeNumMax;
  const int max = m_prizeNumMax;
  // The clamped count and the bound are captured by value, so the posted enabling uses this call's
  // values even if m_prizeNum changes before it runs. The guarded pointer drops the update once
  // the screen is gone.
  MainQueue::main().post([self = QPointer(this), n, max] {
    if (!self) return;
    if (n == 1) self->m_deletePrizeBtn->setEnabled(false);
    if (n >= 2) self->m_deletePrizeBtn->setEnabled(true);
    // When n is 1 and the bound is 1, both buttons end up disabled.
    if (n == max) self->m_addPrizeBtn->setEnabled(false);
    if (n < max) self->m_addPrizeBtn->setEnabled(true);
  });
  m_prizeNum = n;
  updateSum();
  m_prizeNumLabel->setText(QString::number(m_prizeNum));
}

void PrizePayTableViewController::updateSum() {
  if (isMoneyMode()) {
    m_priceSumLabel->setText(PrizeMoney::yuanText(totalCents()));
    updateTotalbonusViews();
  } else if (isCoinMode()) {
    // The coin total is computed in 64 bits; for example, 3 × 200 coins shows "600".
    m_priceSumLabel->setText(QString::number(qint64(m_prizeNum) * m_price));
  }
}

qint64 PrizePayTableViewController::totalCents() const {
  // In money modes this is the total in cents; updateSum formats it as yuan.
  return qint64(m_prizeNum) * m_price;
}

void PrizePayTableViewController::makeSureToPay() {
  // No payment starts until a user is signed in. The pay types exclude each other, so at most one
  // of the three branches runs.
  if (!signInGate()) return;
  if (m_paytype == 0) payForPrizeByYB();
  if (m_paytype == 2) payForPrizeByOfficial();
  if (isMoneyMode()) payWithMoney();
}

void PrizePayTableViewController::buyUnits(int units,
                                           std::function<void(MsgResultBlock reply)> send) {
  // The key identifies one purchase: ad id, prize id, exchange id and unit count. buyWithCoins
  // uses it to judge a repeated tap of the same purchase instead of sending it again.
  const QString key = QStringLiteral("buy prize %1 %2 %3 %4")
                          .arg(m_prizeInfo.advid(), m_prizeID, m_prizeInfo.exchangeid())
                          .arg(units);
  // The charge passed on is units times the coin price. The paid callback captures a guarded
  // pointer and its own copy of the posts instead of this, since buyWithCoins holds no screen.
  buyWithCoins(key, m_prizeInfo.name(), qint64(units) * m_price, successPosts(), std::move(send),
               [self = QPointer<PrizeMoneyPayBase>(this),
                posts = successPosts()](const QString& msg) { settlePaid(self, posts, msg); });
}

void PrizePayTableViewController::payForPrizeByYB() {
  // The ids and the count are captured when the user taps, so a later stepper change does not
  // alter the request.
  buyUnits(m_prizeNum, [advid = m_prizeInfo.advid(), prizeID = m_prizeID,
                        count = QString::number(m_prizeNum)](MsgResultBlock reply) {
    DealModel::sharedModel().buyExchangePrizeWithAdvid(advid, prizeID, count, std::move(reply));
  });
}

void PrizePayTableViewController::payForPrizeByOfficial() {
  // The request carries no count: one unit at the unit price.
  buyUnits(1, [prizeid = m_prizeInfo.prizeid(), exchangeid = m_prizeInfo.exchangeid(),
               price = QString::number(m_price)](MsgResultBlock reply) {
    DealModel::sharedModel().buyPrizeWithPrizeid(prizeid, exchangeid, QStringLiteral("0"), price,
                                                 std::move(reply));
  });
}

PrizeMoneyPayBase::AliOrderArgs PrizePayTableViewController::aliOrderArgs() const {
  // Order arguments for the payment app: the count as text, buytype ("1" for pay type 3, "0"
  // otherwise), the prize id, and an empty last field.
  return {QString::number(m_prizeNum), buytype(), m_prizeID, QString()};
}

void PrizePayTableViewController::requestPluginOrder(const QString& isreduce,
                                                     TypedResultBlock<TradeOrderItem> block) {
  // The card plugin order carries the same count and buytype; isreduce comes from the caller.
  DealModel::sharedModel().createShopPrizeOrderWithPrizeid(m_prizeID, QString::number(m_prizeNum),
                                                           isreduce, buytype(), std::move(block));
}

QStringList PrizePayTableViewController::successPosts() const {
  // The four refreshes posted after a successful purchase: user pool, user info, prize list and
  // offer list.
  return {QString::fromLatin1(kFLNotificationForUserPoolUpdate),
          QString::fromLatin1(kFLNotificationForUserInfoChanged),
          QString::fromLatin1(FLLiteralNotifications::kPrizeListNeedUpdate),
          QString::fromLatin1(FLLiteralNotifications::kUpdateSellInfoList)};
}
