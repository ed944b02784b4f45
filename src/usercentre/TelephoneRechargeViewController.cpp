/*
 * Lets the user pay for phone credit with coins. viewDidLoad first calls initializeData, which
 * offers the three amounts and asks the exchange centre for the rate; when the rate arrives, it
 * goes to the base class's takeRate along with the pay button. initializeViews then lays out one
 * card holding the coin balance, the amount bar, the phone field, the needed coins and the pay
 * button. payForTelephone checks the number and the rate. It then hands WalletForm::spendCoins the
 * log line, the trace, the texts, the request to send and a step that goes back from the screen.
 */
#include "usercentre/TelephoneRechargeViewController.h"

#include <QPointer>

#include "api/ExchangeCenterModel.h"
#include "api/WalletValues.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/StringHelpers.h"
#include "payments/LostAnswerCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "usercentre/WalletForm.h"

namespace {
namespace st {
constexpr double kContentHeight = 272;
constexpr double kRow = 44;
constexpr double kBarTop = 52;
constexpr double kBarHeight = 44;
constexpr QSizeF kButton{80, 30};
constexpr double kFieldX = 96;
constexpr double kPayTop = 214;
constexpr double kPayHeight = 44;
}  // namespace st
}  // namespace

const QString TelephoneRechargeViewController::kAppliedText = QStringLiteral("话费充值申请已提交");

TelephoneRechargeViewController::TelephoneRechargeViewController() = default;

void TelephoneRechargeViewController::viewDidLoad() {
  setTitle(QStringLiteral("话费充值"));
  // The data step runs before the views exist, so the rate request is sent while m_payBtn is still
  // null. This works because the callback reads self->m_payBtn when it runs, not when the request
  // is made.
  initializeData();
  initializeViews();
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
}

void TelephoneRechargeViewController::initializeData() {
  resetChoice({QStringLiteral("30"), QStringLiteral("50"), QStringLiteral("100")});
  QPointer<TelephoneRechargeViewController> self(this);
  ExchangeCenterModel::sharedModel().getPhoneRate(
      [self](const QString& rate, const QString& msg, ResultStatus status) {
        if (!self) return;
        self->takeRate(rate, msg, status, self->m_payBtn, "no phone credit rate:");
      });
}

void TelephoneRechargeViewController::initializeViews() {
  m_contentView = addCard(st::kContentHeight);
  const double width = m_contentView->bounds().width();

  WalletForm::addCaption(m_contentView, 4, QStringLiteral("我的摇币:"));
  m_userPointsLabel =
      WalletForm::addValue(m_contentView, 4, QStringLiteral("%1摇币").arg(userPoints()));
  WalletForm::addLine(m_contentView, 4 + st::kRow);
  addSwitchBar(m_contentView, st::kBarTop, st::kBarHeight, QStringLiteral("元"), st::kButton);
  // The phone row starts 8 below the bar: 52 + 44 + 8 = 104. Its top divider is at 100 and the
  // needed-coins row at 104 + 44 + 8 = 156.
  const double phoneY = st::kBarTop + st::kBarHeight + 8;
  WalletForm::addLine(m_contentView, phoneY - 4);
  WalletForm::addCaption(m_contentView, phoneY, QStringLiteral("手机号码:"));
  // The field runs from x 96 to 12 short of the card's right edge.
  m_phone = new TextField(QRectF(st::kFieldX, phoneY, width - st::kFieldX - 12, st::kRow));
  m_phone->setKeyboardType(KeyboardType::Phone);
  m_phone->setMaxLength(11);
  m_phone->setPlaceholder(QStringLiteral("请输入要充值的手机号码"));
  m_contentView->addSubview(m_phone);
  WalletForm::addLine(m_contentView, phoneY + st::kRow);
  const double needY = phoneY + st::kRow + 8;
  WalletForm::addCaption(m_contentView, needY, QStringLiteral("所需摇币:"));
  m_needPointsLabel = WalletForm::addValue(m_contentView, needY, QStringLiteral("--摇币"));

  m_payBtn =
      WalletForm::addRedButton(m_contentView, QRectF(12, st::kPayTop, width - 24, st::kPayHeight),
                               QStringLiteral("立即充值"));
  m_payBtn->setEnabled(false);
  QPointer<TelephoneRechargeViewController> self(this);
  m_payBtn->addAction([self](Button*) {
    if (self) self->payForTelephone();
  });
  // A tap outside the field ends its editing.
  view()->addGestureRecognizer(new TapGestureRecognizer([self](GestureRecognizer*) {
    if (self) self->m_phone->resignFirstResponder();
  }));
}

void TelephoneRechargeViewController::payForTelephone() {
  m_phone->resignFirstResponder();
  const QString number = m_phone->text();
  if (!NSStringFormate::isPhone(number)) {
    WalletForm::alert(QStringLiteral("请输入正确的联系电话"));
    return;
  }
  // Without a rate yet, nothing is sent and no alert is shown.
  if (rate().isEmpty()) return;
  WalletForm::spendCoins(
      this, QStringLiteral("phone credit %1 %2").arg(number, needPoints()),
      WriteTrace::phoneCredit(number, WalletValues::intValue(needPoints())),
      LostAnswerCheck::kCheckingRechargeText, QStringLiteral("充值"), kAppliedText,
      [points = needPoints(), number](MsgResultBlock reply) {
        ExchangeCenterModel::sharedModel().applyBillPayment(points, number, std::move(reply));
      },
      [](ViewController* screen) { UIViewControllerFLNavBar::backAction(screen); });
}
