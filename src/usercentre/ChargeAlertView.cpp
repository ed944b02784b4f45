#include "usercentre/ChargeAlertView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "usercentre/WalletAmounts.h"
#include "usercentre/WalletForm.h"

namespace {
namespace st {
constexpr double kBoxWidth = 280;
constexpr double kBoxHeight = 210;
constexpr double kCorner = 5;
constexpr double kInset = 20;
constexpr double kDim = 0.5;
constexpr double kTitleY = 14;
constexpr double kAmountY = 52;
constexpr double kBalanceY = 100;
constexpr double kCheck = 22;
constexpr double kButtonY = 148;
constexpr double kButtonHeight = 42;
}  // namespace st
}  // namespace

ChargeAlertView* ChargeAlertView::showWithChargeData(qint64 needPayCents, qint64 curMoneyCents,
                                                     ResultBlock result) {
  auto* view = new ChargeAlertView;
  view->setChargeData(needPayCents, curMoneyCents, std::move(result));
  Application::addViewToFront(view);
  return view;
}

ChargeAlertView::ChargeAlertView() : View(Screen::bounds()) {
  QColor dim(Qt::black);
  dim.setAlphaF(st::kDim);
  setBackgroundColor(dim);
  const double w = st::kBoxWidth - 2 * st::kInset;
  m_content =
      new View(QRectF((bounds().width() - st::kBoxWidth) / 2,
                      (bounds().height() - st::kBoxHeight) / 2, st::kBoxWidth, st::kBoxHeight));
  m_content->setBackgroundColor(Qt::white);
  m_content->setCornerRadius(st::kCorner);
  m_content->setClipsToBounds(true);
  addSubview(m_content);

  auto* title = new Label(QRectF(st::kInset, st::kTitleY, w, 26));
  title->setFont(Fonts::system(17));
  title->setTextAlignment(Qt::AlignCenter);
  title->setText(QStringLiteral("摇币充值"));
  m_content->addSubview(title);
  m_needPayLabel = new Label(QRectF(st::kInset, st::kAmountY, w, 36));
  m_needPayLabel->setFont(Fonts::system(24));
  m_needPayLabel->setTextAlignment(Qt::AlignCenter);
  m_content->addSubview(m_needPayLabel);
  m_enableBalance = new Button(QRectF(st::kInset, st::kBalanceY, st::kCheck, st::kCheck));
  m_enableBalance->addAction([this](Button*) { enableBalance(); });
  m_content->addSubview(m_enableBalance);
  m_balanceLabel =
      new Label(QRectF(st::kInset + st::kCheck + 8, st::kBalanceY, w - st::kCheck - 8, st::kCheck));
  m_balanceLabel->setFont(Fonts::system(14));
  m_content->addSubview(m_balanceLabel);
  m_toCharge = new Button(QRectF(st::kInset, st::kButtonY, w, st::kButtonHeight));
  m_toCharge->setBackgroundImage(WalletForm::redButtonBackground());
  m_toCharge->setTitleColor(Qt::white);
  m_toCharge->addAction([this](Button*) { toChargePressed(); });
  m_content->addSubview(m_toCharge);

  addGestureRecognizer(new TapGestureRecognizer([this](GestureRecognizer* r) {
    if (!m_content->frame().contains(r->locationInView(this))) removeFromSuperview();
  }));
  setViewEnableBalance(false);
}

void ChargeAlertView::setChargeData(qint64 needPayCents, qint64 curMoneyCents, ResultBlock result) {
  m_needPay = needPayCents;
  m_curMoney = curMoneyCents;
  m_result = std::move(result);
  m_chargeType = false;
  setViewEnableBalance(false);
}

void ChargeAlertView::enableBalance() {
  m_chargeType = !m_chargeType;
  setViewEnableBalance(m_chargeType);
}

void ChargeAlertView::setViewEnableBalance(bool on) {
  const WalletAmounts::BalanceApplication a =
      WalletAmounts::applyBalance(m_needPay, m_curMoney, on);
  m_factPay = a.leftToPayCents;
  m_needPayLabel->setText(WalletAmounts::payAmountText(a.leftToPayCents));
  m_balanceLabel->setText(WalletAmounts::deductibleText(a.deductibleCents));
  m_toCharge->setTitle(a.payTitle);
  m_enableBalance->setImage(Image::named(a.checkImage));
}

void ChargeAlertView::toChargePressed() {
  // The block may show other pop-ups: take it before this one goes.
  const ResultBlock result = m_result;
  const QString type = m_chargeType ? QStringLiteral("1") : QStringLiteral("0");
  const qint64 left = m_factPay;
  removeFromSuperview();
  if (result) result(type, left);
}
