/*
 * Builds the card-number screen and runs its one lookup. viewDidLoad lays out the order summary,
 * the grouped number field, a hidden error tip, the supported-banks link, the next button and the
 * tips. onNextAction sends the blank-free number to the task manager, and the answer reaches
 * onBank through a QPointer, so a screen destroyed meanwhile ignores it. A card that is found gets
 * the typed number and opens the card form; otherwise the tip shows. The field is wiped when the
 * screen leaves for good or is destroyed, but not when another screen only covers it.
 */
#include "payplugin/screens/VXCheckBankCardViewController.h"

#include "payplugin/engine/VXPayEngine.h"
#include "payplugin/gateway/VXTaskManager.h"
#include "payplugin/screens/VXAddBankCardViewController.h"
#include "payplugin/screens/VXCardFieldGuard.h"
#include "payplugin/screens/VXCardNumberField.h"
#include "payplugin/screens/VXColors.h"
#include "payplugin/screens/VXOrderSummary.h"
#include "payplugin/screens/VXSupportBankCardViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace st {
constexpr double kBarsHeight = 64;
constexpr double kMargin = 15;
constexpr double kCardY = 80;
constexpr double kCardHeight = 50;
constexpr double kCardLabelWidth = 50;
constexpr double kFieldX = 70;
constexpr double kErrorY = 134;
constexpr double kLineHeight = 20;
constexpr double kLinkY = 158;
constexpr double kLinkWidth = 130;
constexpr double kLinkHeight = 24;
constexpr double kNextY = 196;
constexpr double kNextHeight = 44;
constexpr double kTipY = 256;
constexpr double kTipHeight = 60;
constexpr double kVersionHeight = 30;
constexpr double kCornerRadius = 5;
constexpr double kBorderWidth = 1;
constexpr double kFont = 15;
constexpr double kSmallFont = 12;
constexpr double kLinkFont = 13;
constexpr int kFirstScreens = 3;  // the start screen and this one: fewer than 3
const QString kTitle = QStringLiteral("收银台-维克付");
const QString kTip =
    QStringLiteral("提示:\n一个手机号只能绑定一个号码。若修改或解除绑定的手机，请联系维克付客服。");
const QString kVersion = QStringLiteral("维克付 V1.0");
}  // namespace st

const QString VXCheckBankCardViewController::kEmptyNumberText =
    QStringLiteral("请输入有效的银行卡号");
const QString VXCheckBankCardViewController::kErrorTipText =
    QStringLiteral("无法识别该卡号，请核对卡号或查看支持的银行");

VXCheckBankCardViewController::VXCheckBankCardViewController() = default;

VXCheckBankCardViewController::~VXCheckBankCardViewController() {
  wipe();
}

void VXCheckBankCardViewController::viewDidLoad() {
  VXBaseViewController::viewDidLoad();
  const double width = Screen::width();
  // The height leaves out the 64 points of bars, so the scroll view and the version label at its
  // bottom fit under them.
  const double height = Screen::height() - st::kBarsHeight;
  view()->setBackgroundColor(VXColors::background());

  m_scrollView = new ScrollView(QRectF(0, 0, width, height));
  m_scrollView->setBackgroundColor(VXColors::background());
  m_scrollView->setContentSize(QSizeF(width, height));
  view()->addSubview(m_scrollView);

  m_summary = new VXOrderSummary(QRectF(0, 0, width, VXOrderSummary::kHeight));
  // The summary stays empty when the engine holds no order info yet.
  if (const auto& order = engine()->orderInfo()) m_summary->fill(*order);
  m_scrollView->addSubview(m_summary);

  auto* card = new View(QRectF(0, st::kCardY, width, st::kCardHeight));
  card->setBackgroundColor(Qt::white);
  auto* cardLabel = new Label(QRectF(st::kMargin, 0, st::kCardLabelWidth, st::kCardHeight));
  cardLabel->setFont(Fonts::system(st::kFont));
  cardLabel->setText(QStringLiteral("卡号"));
  card->addSubview(cardLabel);
  m_cardNoField = new VXCardNumberField(
      QRectF(st::kFieldX, 0, width - st::kFieldX - st::kMargin, st::kCardHeight));
  m_cardNoField->setPlaceholder(QStringLiteral("请输入银行卡号"));
  m_cardNoField->setFont(Fonts::system(st::kFont));
  // Return on the keyboard only closes it; the lookup starts from the next button alone.
  m_cardNoField->shouldReturn = [this](TextField*) {
    onRemoveKey();
    return true;
  };
  card->addSubview(m_cardNoField);
  m_scrollView->addSubview(card);

  m_errorTipLb =
      new Label(QRectF(st::kMargin, st::kErrorY, width - 2 * st::kMargin, st::kLineHeight));
  m_errorTipLb->setFont(Fonts::system(st::kSmallFont));
  m_errorTipLb->setTextColor(VXColors::failedRed());
  m_errorTipLb->setText(kErrorTipText);
  // Hidden until onBank finds no card; onNextAction hides it again before each new lookup.
  m_errorTipLb->setHidden(true);
  m_scrollView->addSubview(m_errorTipLb);

  m_supportBtn = new Button(QRectF(st::kMargin, st::kLinkY, st::kLinkWidth, st::kLinkHeight));
  m_supportBtn->setTitle(QStringLiteral("查看支持的银行 >"));
  m_supportBtn->setTitleColor(VXColors::barBlue());
  m_supportBtn->setFont(Fonts::system(st::kLinkFont));
  m_supportBtn->addAction([this](Button*) { onAllSupportBank(); });
  m_scrollView->addSubview(m_supportBtn);

  m_nextBtn = new Button(QRectF(st::kMargin, st::kNextY, width - 2 * st::kMargin, st::kNextHeight));
  m_nextBtn->setBackgroundColor(VXColors::finishedGreen());
  m_nextBtn->setCornerRadius(st::kCornerRadius);
  m_nextBtn->setBorderWidth(st::kBorderWidth);
  m_nextBtn->setBorderColor(VXColors::finishedGreen());
  m_nextBtn->setTitle(QStringLiteral("下一步"));
  m_nextBtn->setTitleColor(Qt::white);
  // This gray title shows while the button is disabled for a pending lookup.
  m_nextBtn->setTitleColor(VXColors::limitGray(), Button::Disabled);
  m_nextBtn->addAction([this](Button*) { onNextAction(); });
  m_scrollView->addSubview(m_nextBtn);

  m_lbTip = new Label(QRectF(st::kMargin, st::kTipY, width - 2 * st::kMargin, st::kTipHeight));
  m_lbTip->setFont(Fonts::system(st::kSmallFont));
  m_lbTip->setTextColor(VXColors::tipGray());
  m_lbTip->setNumberOfLines(0);
  m_lbTip->setText(st::kTip);
  m_scrollView->addSubview(m_lbTip);

  m_lbVersion = new Label(QRectF(0, height - st::kVersionHeight, width, st::kVersionHeight));
  m_lbVersion->setFont(Fonts::system(st::kSmallFont));
  m_lbVersion->setTextColor(VXColors::limitGray());
  m_lbVersion->setTextAlignment(Qt::AlignCenter);
  m_lbVersion->setText(st::kVersion);
  // Added to the root view rather than the scroll view, so it sits outside the scroll view's
  // content.
  view()->addSubview(m_lbVersion);

  QPointer<VXCheckBankCardViewController> self(this);
  customizeBar(st::kTitle, false);

  // A tap anywhere but on a control closes the keyboard (controls win taps).
  m_scrollView->addGestureRecognizer(new TapGestureRecognizer([self](GestureRecognizer*) {
    if (self) self->onRemoveKey();
  }));
}

void VXCheckBankCardViewController::viewDidDisappear(bool animated) {
  VXBaseViewController::viewDidDisappear(animated);
  // A screen that is only covered, for example by the card form or the bank list, keeps its
  // number, so going back shows it again.
  if (VXCardFieldGuard::hasLeft(this)) wipe();
}

void VXCheckBankCardViewController::wipe() {
  VXCardFieldGuard::wipe(m_cardNoField.data());
}

void VXCheckBankCardViewController::onRemoveKey() {
  if (m_cardNoField) m_cardNoField->resignFirstResponder();
}

void VXCheckBankCardViewController::onNextAction() {
  m_errorTipLb->setHidden(true);
  // The field can hold blanks only between digits, so empty text means no digits at all.
  if (m_cardNoField->text().isEmpty()) {
    engine()->alert(kEmptyNumberText);
    return;
  }
  onRemoveKey();
  // Taken blank-free before the request and captured by value in the callback, so onBank works
  // with the number that was sent.
  const QString number = m_cardNoField->cardNumber();
  // One request at a time: the button waits for its answer.
  m_nextBtn->setEnabled(false);
  QPointer<VXCheckBankCardViewController> self(this);
  VXTaskManager::defaultManager().createBankInfoTask(
      number,
      [self, number](const std::optional<CSModelMyBankCard>& found, const VXTaskError& error) {
        if (self) self->onBank(number, found, error);
      });
}

void VXCheckBankCardViewController::onBank(const QString& number,
                                           const std::optional<CSModelMyBankCard>& found,
                                           const VXTaskError& error) {
  // Re-enabled on every answer, found or not, so the user can try again.
  m_nextBtn->setEnabled(true);
  std::optional<CSModelMyBankCard> card;
  // With error code -1, whatever `found` holds is dropped and the error tip shows, just as for an
  // empty answer.
  if (error.errorCode != -1) card = found;
  if (!card) {
    m_errorTipLb->setHidden(false);
    return;
  }
  // The card keeps the number the user typed, in place of any account number the answer carried.
  card->bankAccountNumber = number;
  NavigationController* nav = engine()->VXNav();
  // Without a navigation controller nothing opens; the button is already enabled again.
  if (!nav) return;
  auto* form = new VXAddBankCardViewController;
  form->setMyBankCard(*card);
  nav->pushViewController(form, true);
}

void VXCheckBankCardViewController::onAllSupportBank() {
  // Like onBank, this does nothing without a navigation controller.
  if (NavigationController* nav = engine()->VXNav())
    nav->pushViewController(new VXSupportBankCardViewController, true);
}

void VXCheckBankCardViewController::leftButtonPress() {
  NavigationController* nav = engine()->VXNav();
  // A stack of the start screen and this one has 2 screens, under 3, so back cancels. With 3 or
  // more screens, this screen pops itself. A missing navigation controller also cancels.
  if (!nav || nav->viewControllers().size() < st::kFirstScreens)
    cancel();
  else
    popSelf();
}
