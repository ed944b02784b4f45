/*
 * Builds the bound-card cashier screen: a scroll view holding the order summary, a white row for
 * the selected card, a link-style button for another card and the green next button, with the
 * version label fixed below the scroll area. viewDidLoad lays everything out from the screen size,
 * then fills it from the shared pay engine's order info and the last entry of its bank-card list.
 * updateBankCard is the one place that records the selected card and sets both card labels.
 * onNextAction hands a copy of that card to the verification screen before it is pushed.
 */
#include "payplugin/screens/VXPayViewController.h"

#include "payplugin/engine/VXPayEngine.h"
#include "payplugin/screens/PayPluginScreens.h"
#include "payplugin/screens/VXColors.h"
#include "payplugin/screens/VXOrderSummary.h"
#include "payplugin/screens/VXScreenRoute.h"
#include "payplugin/screens/VXVerifyBankPayViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace st {
constexpr double kMargin = 15;
constexpr double kSummaryY = 10;
constexpr double kCardY = 95;
constexpr double kCardHeight = 50;
constexpr double kCardNoWidth = 100;
constexpr double kOtherY = 152;
constexpr double kOtherHeight = 32;
constexpr double kNextY = 200;
constexpr double kButtonHeight = 44;
constexpr double kVersionHeight = 30;
constexpr double kBarsHeight = 64;
constexpr double kFont = 15;
constexpr double kSmallFont = 12;
constexpr double kCornerRadius = 5;
// How many trailing characters of the card number bankNoText keeps.
constexpr int kCardEnds = 4;
const QString kVersion = QStringLiteral("维克付 V1.0");
}  // namespace st

const QString VXPayViewController::kTitle = QStringLiteral("收银台-维克付");

VXPayViewController::VXPayViewController() = default;

VXPayViewController::~VXPayViewController() = default;

QString VXPayViewController::bankCardText(const CSModelMyBankCard& card) {
  // Only the exact string "DEBIT_CARD" counts as debit; any other bankType is labelled as a credit
  // card.
  const bool debit = card.bankType == QLatin1String("DEBIT_CARD");
  return QStringLiteral("%1  %2").arg(card.bankName,
                                      debit ? QStringLiteral("储蓄卡") : QStringLiteral("信用卡"));
}

QString VXPayViewController::bankNoText(const QString& number) {
  // QString::right returns the whole string when it is shorter than 4, so "123" gives "**123".
  return QStringLiteral("**%1").arg(number.right(st::kCardEnds));
}

void VXPayViewController::viewDidLoad() {
  VXBaseViewController::viewDidLoad();
  const double w = Screen::width();
  // Height below the 64-point bars. For example, a 667-point screen gives 603: the scroll view
  // takes 573 and the version label sits at y = 573.
  const double h = Screen::height() - st::kBarsHeight;
  view()->setBackgroundColor(VXColors::formGray());
  // Both button actions capture this guard, so a tap after the controller is deleted calls
  // nothing.
  QPointer<VXPayViewController> self(this);
  customizeBar(kTitle);

  m_scrollView = new ScrollView(QRectF(0, 0, w, h - st::kVersionHeight));
  view()->addSubview(m_scrollView);
  m_summary = new VXOrderSummary(QRectF(0, st::kSummaryY, w, VXOrderSummary::kHeight));
  m_scrollView->addSubview(m_summary);

  auto* cardRow = new View(QRectF(0, st::kCardY, w, st::kCardHeight));
  cardRow->setBackgroundColor(Qt::white);
  m_scrollView->addSubview(cardRow);
  m_lbBankCard = new Label(QRectF(st::kMargin, 0, w - 2 * st::kMargin, st::kCardHeight));
  m_lbBankCard->setFont(Fonts::system(st::kFont));
  m_lbBankCard->setTextColor(VXColors::messageGray());
  cardRow->addSubview(m_lbBankCard);
  // The digits label covers the right 100 points of the inner width, and m_lbBankCard spans all of
  // it, so the two labels overlap there.
  m_lbbankNo =
      new Label(QRectF(w - st::kMargin - st::kCardNoWidth, 0, st::kCardNoWidth, st::kCardHeight));
  m_lbbankNo->setFont(Fonts::system(st::kFont));
  m_lbbankNo->setTextColor(VXColors::messageGray());
  m_lbbankNo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  cardRow->addSubview(m_lbbankNo);

  m_btBankCard = new Button(QRectF(st::kMargin, st::kOtherY, 160, st::kOtherHeight));
  m_btBankCard->setTitle(QStringLiteral("使用其他银行卡支付"));
  m_btBankCard->setTitleColor(VXColors::linkBlue());
  m_btBankCard->setFont(Fonts::system(14));
  m_btBankCard->addAction([self](Button*) {
    if (self) self->otherBankCard();
  });
  m_scrollView->addSubview(m_btBankCard);

  m_nextBtn = new Button(QRectF(st::kMargin, st::kNextY, w - 2 * st::kMargin, st::kButtonHeight));
  m_nextBtn->setTitle(QStringLiteral("下一步"));
  m_nextBtn->setTitleColor(Qt::white);
  m_nextBtn->setBackgroundColor(VXColors::finishedGreen());
  m_nextBtn->setCornerRadius(st::kCornerRadius);
  m_nextBtn->setBorderWidth(1);
  m_nextBtn->setBorderColor(VXColors::finishedGreen());
  m_nextBtn->addAction([self](Button*) {
    if (self) self->onNextAction();
  });
  m_scrollView->addSubview(m_nextBtn);
  // The content height is 200 + 44 + 15 = 259, the next button's bottom plus a margin, so the form
  // scrolls only when the scroll view is shorter than that.
  m_scrollView->setContentSize(QSizeF(w, st::kNextY + st::kButtonHeight + st::kMargin));

  // This label is added to the view, not the scroll view, so it stays put while the form scrolls.
  m_lbVersion = new Label(QRectF(0, h - st::kVersionHeight, w, st::kVersionHeight));
  m_lbVersion->setText(st::kVersion);
  m_lbVersion->setFont(Fonts::system(st::kSmallFont));
  m_lbVersion->setTextColor(VXColors::fieldBorder());
  m_lbVersion->setTextAlignment(Qt::AlignCenter);
  view()->addSubview(m_lbVersion);

  const VXPayEngine& engine = VXPayEngine::sharedEngine();
  // Without order info the summary stays unfilled. Without bound cards nothing is selected and
  // next does nothing until updateBankCard is called.
  if (engine.orderInfo()) m_summary->fill(*engine.orderInfo());
  if (!engine.bankCards().isEmpty()) updateBankCard(engine.bankCards().last());
}

void VXPayViewController::updateBankCard(const CSModelMyBankCard& card) {
  // Storing the card here is what lets onNextAction proceed.
  m_selectBankCard = card;
  m_lbBankCard->setText(bankCardText(card));
  m_lbbankNo->setText(bankNoText(card.bankAccountNumber));
}

void VXPayViewController::otherBankCard() {
  VXScreenRoute::push(this, PayPluginScreens::kCheckCardScreen);
}

void VXPayViewController::onNextAction() {
  // With no selected card the tap is ignored.
  if (!m_selectBankCard) return;
  // The copy is captured by value, so the fill callback does not read this controller's member.
  const CSModelMyBankCard card = *m_selectBankCard;
  VXScreenRoute::push(this, PayPluginScreens::kVerifyBankPayScreen, [card](ViewController* next) {
    // If the storyboard gives another class, the cast yields null and the screen is pushed without
    // a card.
    if (auto* verify = qobject_cast<VXVerifyBankPayViewController*>(next))
      verify->setMyBankCard(card);
  });
}

void VXPayViewController::leftButtonPress() {
  // Back does not pop directly; it goes through the base controller's cancel.
  cancel();
}
