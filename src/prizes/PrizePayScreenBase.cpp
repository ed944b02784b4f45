/*
 * Base for the purchase screens. It lays out a scrolling column of white cards, adds a pay button
 * and runs a coin purchase that survives a lost reply. viewDidLoad resets the running y offset and
 * lets the subclass add cards in buildRows through addNameCard, addTimeCards and addSumCard. It
 * then appends the pay button and sizes the scroll content to the final y. fillTimes places the
 * unit beside the price, so the price text must be set before it runs. buyWithCoins wraps a send
 * function in LostAnswerCheck, so a purchase whose reply never came is settled by a later read.
 */
#include "prizes/PrizePayScreenBase.h"

#include <cmath>

#include "api/DealModel.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "payments/LostAnswerCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "prizes/PrizePayFlow.h"
#include "prizes/PrizeScreens.h"

namespace {
namespace st {
constexpr double kMargin = 10;
constexpr double kInset = 15;
constexpr double kCornerRadius = 4;
constexpr double kNameCardHeight = 96;
constexpr double kTimeCardHeight = 76;
constexpr double kLeftTimeWidth = 76;
constexpr double kMerchantCardHeight = 44;
constexpr double kSumCardHeight = 44;
constexpr double kPayButtonHeight = 44;
constexpr double kPayButtonGap = 24;
}  // namespace st
}  // namespace

const QString PrizePayScreenBase::kStoryboard = QStringLiteral("Pay");

void PrizePayScreenBase::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle(QStringLiteral("购买"));
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
  setNavigationBarShouldUpdateWithGlobalColor(true);
  view()->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  // The scroll view fills the view and follows its size. Every card and the button are laid inside
  // it.
  m_scroll = new ScrollView(view()->bounds());
  m_scroll->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
  m_scroll->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  view()->addSubview(m_scroll);
  // m_y is the running bottom of the column. m_width is read once here, and every card width comes
  // from it.
  m_y = 0;
  m_width = view()->bounds().width();
  // buildRows must add its cards through addCard so that m_y moves past them before the button is
  // placed.
  buildRows();

  m_y += st::kPayButtonGap;
  m_payBtn = new Button(QRectF(st::kMargin, m_y, cardWidth(), st::kPayButtonHeight));
  const Image image = Image::named(QStringLiteral("jcxq_105_c"));
  // Caps of half the image width keep the image's left and right halves unstretched as the button
  // widens.
  const double cap = image.size().width() / 2;
  m_payBtn->setBackgroundImage(image.resizableImageWithCapInsets(EdgeInsets{0, cap, 0, cap}));
  m_payBtn->setTitle(QStringLiteral("确认支付"));
  m_payBtn->setTitleColor(Qt::white);
  m_payBtn->setFont(Fonts::system(17));
  m_payBtn->addAction([this](Button*) { makeSureToPay(); });
  m_scroll->addSubview(m_payBtn);
  // The gap is added below the button as well as above it, and the content size takes the final
  // m_y.
  m_y += st::kPayButtonHeight + st::kPayButtonGap;
  m_scroll->setContentSize(QSizeF(view()->bounds().width(), m_y));
  // Runs after every card and the button exist, so the subclass can fill all of them.
  updateScreen();
}

double PrizePayScreenBase::cardWidth() const {
  // Example: a 375-wide view gives cards 375 - 20 = 355 wide.
  return m_width - 2 * st::kMargin;
}

View* PrizePayScreenBase::addCard(double height, double gap) {
  // The gap goes above the card, then m_y moves to the card's bottom, so cards stack in call
  // order.
  m_y += gap;
  auto* card = new View(QRectF(st::kMargin, m_y, cardWidth(), height));
  card->setBackgroundColor(Qt::white);
  card->setCornerRadius(st::kCornerRadius);
  card->setClipsToBounds(true);
  m_scroll->addSubview(card);
  m_y += height;
  return card;
}

Label* PrizePayScreenBase::addLabel(View* parent, const QRectF& frame, const QString& text,
                                    double fontSize, const QColor& color) {
  auto* label = new Label(frame);
  label->setFont(Fonts::system(fontSize));
  // An invalid QColor, such as a default-constructed one, falls back to dark gray text.
  label->setTextColor(color.isValid() ? color : UIColorHexBinary::darkTextGrayColor());
  label->setText(text);
  parent->addSubview(label);
  return label;
}

void PrizePayScreenBase::addNameCard(const QString& priceCaption, bool withRmbLine) {
  m_background1 = addCard(st::kNameCardHeight);
  const double w = cardWidth() - 2 * st::kInset;
  m_prizeNameLabel =
      addLabel(m_background1, QRectF(st::kInset, 10, w, 26), QString(), 17, Qt::black);
  m_prizeNameLabel->setFont(Fonts::boldSystem(17));
  // Without the RMB line, m_prizeRMBPriceLabel is not created here.
  if (withRmbLine)
    m_prizeRMBPriceLabel = addLabel(m_background1, QRectF(st::kInset, 38, w, 20), QString(), 13,
                                    UIColorHexBinary::defineLightOrangeColor());
  addLabel(m_background1, QRectF(st::kInset, 62, 44, 24), priceCaption, 14,
           UIColorHexBinary::secondaryTextGrayColor());
  m_prizePriceLabel = addLabel(m_background1, QRectF(st::kInset + 44, 62, 90, 24), QString(), 17,
                               UIColorHexBinary::defineGlobalColor());
  // The starting x of 136 is replaced by placePriceUnit, which moves the unit next to the measured
  // price.
  m_prizeUnitLabel = addLabel(m_background1, QRectF(st::kInset + 136, 62, 40, 24), QString(), 12);
}

void PrizePayScreenBase::addTimeCards() {
  m_background3 = addCard(st::kTimeCardHeight);
  // w is the space left of the time badge, less a 10 gap. The time values start 40 in, after their
  // captions.
  const double w = cardWidth() - 2 * st::kInset - st::kLeftTimeWidth - 10;
  m_beginTimeLabel =
      addLabel(m_background3, QRectF(st::kInset + 40, 10, w - 40, 26), QString(), 13);
  m_endTimeLabel = addLabel(m_background3, QRectF(st::kInset + 40, 40, w - 40, 26), QString(), 13);
  addLabel(m_background3, QRectF(st::kInset, 10, 40, 26), QStringLiteral("开始:"), 13,
           UIColorHexBinary::secondaryTextGrayColor());
  addLabel(m_background3, QRectF(st::kInset, 40, 40, 26), QStringLiteral("结束:"), 13,
           UIColorHexBinary::secondaryTextGrayColor());
  // The badge sits at the right inset, 10 from the top and bottom of the card: 76 - 20 = 56 high.
  m_leftTimeBackground = new View(QRectF(cardWidth() - st::kInset - st::kLeftTimeWidth, 10,
                                         st::kLeftTimeWidth, st::kTimeCardHeight - 20));
  m_leftTimeBackground->setBackgroundColor(UIColorHexBinary::defineLightOrangeColor());
  m_leftTimeBackground->setCornerRadius(st::kCornerRadius);
  m_leftTimeBackground->setClipsToBounds(true);
  m_background3->addSubview(m_leftTimeBackground);
  m_leftTimeLabel =
      addLabel(m_leftTimeBackground, m_leftTimeBackground->bounds(), QString(), 12, Qt::white);
  m_leftTimeLabel->setNumberOfLines(2);
  m_leftTimeLabel->setTextAlignment(Qt::AlignCenter);

  m_background4 = addCard(st::kMerchantCardHeight);
  m_merchantNameLabel = addLabel(
      m_background4, QRectF(st::kInset, 0, cardWidth() - 2 * st::kInset, st::kMerchantCardHeight),
      QString(), 14);
}

void PrizePayScreenBase::addSumCard(const QString& caption) {
  View* card = addCard(st::kSumCardHeight);
  addLabel(card, QRectF(st::kInset, 0, 80, st::kSumCardHeight), caption, 14,
           UIColorHexBinary::secondaryTextGrayColor());
  // The sum ends at cardWidth - 55 and the unit starts at cardWidth - 51, leaving a 4-point gap.
  m_priceSumLabel =
      addLabel(card, QRectF(cardWidth() - st::kInset - 160, 0, 120, st::kSumCardHeight), QString(),
               18, UIColorHexBinary::defineGlobalColor());
  m_priceSumLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_priceSumUnitLabel = addLabel(
      card, QRectF(cardWidth() - st::kInset - 36, 0, 36, st::kSumCardHeight), QString(), 12);
  m_priceSumUnitLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void PrizePayScreenBase::placePriceUnit() {
  const QRectF price = m_prizePriceLabel->frame();
  const double width =
      TextMetrics::size(m_prizePriceLabel->text(), m_prizePriceLabel->font(), price.size(), false)
          .width();
  QRectF unit = m_prizeUnitLabel->frame();
  // Example: the price label starts at 59 (15 + 44). Text 30 wide puts the unit at 59 + 30 + 4 =
  // 93. Text wider than the 90-wide label is capped at 90.
  unit.moveLeft(price.left() + qMin(width, price.width()) + 4);
  m_prizeUnitLabel->setFrame(unit);
}

void PrizePayScreenBase::fillTimes(const PrizeDetailItem& item, const QString& merchant) {
  placePriceUnit();
  m_beginTimeLabel->setText(item.starttime());
  m_endTimeLabel->setText(item.endtime());
  // pasttime is shown as the number of days left.
  m_leftTimeLabel->setText(QStringLiteral("还剩:\n%1天过期").arg(item.pasttime()));
  m_merchantNameLabel->setText(QStringLiteral("商家:%1").arg(merchant));
}

bool PrizePayScreenBase::signInGate() {
  if (UserInfoItem::sharedUser().isLogin()) return true;
  // Opens sign-in and returns false, so callers stop the purchase.
  Routes::signIn.open(*this, {});
  return false;
}

void PrizePayScreenBase::buyWithCoins(const QString& key, const QString& prizeName, qint64 coins,
                                      const QStringList& posts,
                                      std::function<void(MsgResultBlock reply)> send,
                                      std::function<void(const QString& msg)> paid) {
  auto refused = [](const QString& msg) {
    // Every refusal shows an outcome alert with the given message under the title "提示".
    FLAlertView::showOutcomeAlert(QStringLiteral("提示"), msg, {QStringLiteral("确定")});
  };
  // Its trace: the coin row of the prize bought.
  const LostAnswerCheck::Write write{
      .key = key,
      .kind = PrizePayFlow::kBoughtKind,
      .what = PrizePayFlow::boughtWhat(posts, QStringLiteral("提示")),
      .rows = {WriteTrace::prizeForCoins(prizeName, coins)}};
  auto sendWith = [send = std::move(send), paid, refused](const LostAnswerCheck::Sent& sent) {
    send([sent, paid, refused](const QString& msg, ResultStatus status) {
      // Every reply dismisses the HUD first.
      ProgressHUD::dismiss();
      // A reply that came back, success or refusal, closes the check. An unanswered one is left
      // open.
      if (!status.is(ResultStatus::Unanswered)) LostAnswerCheck::answered(sent, bool(status));
      if (status) return paid(msg);
      if (!status.is(ResultStatus::Unanswered)) return refused(msg);
      // With no answer, the check reads the account. A purchase found there counts as paid with
      // DealModel's success text; otherwise the user is told the result is unknown and pointed to
      // the pool and coins.
      LostAnswerCheck::run(LostAnswerCheck::kCheckingPurchaseText, sent,
                           [paid, refused](bool bought) {
                             if (bought) return paid(DealModel::kPurchaseSuccessText);
                             refused(LostAnswerCheck::notKnownText(
                                 QStringLiteral("购买"), LostAnswerCheck::kSeePoolAndCoins));
                           });
    });
  };
  // sendWith runs only through readBefore. refused and the last callback, which reports success
  // with DealModel's purchase text, are its other outcomes.
  LostAnswerCheck::readBefore(true, write, std::move(sendWith), refused,
                              [paid] { paid(DealModel::kPurchaseSuccessText); });
}
