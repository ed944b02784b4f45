/*
 * First lottery step, built on CoinSpendViewController: one card shows the user's coins, a switch
 * bar for the bet count, the price and a next button. initializeData sets the choices and asks the
 * server for the coins-per-bet rate. The reply is handed with the next button to the base class's
 * takeRate. choseLotteryNum checks the rate and the user's coins, then opens
 * LotteryTicketPayViewController with the chosen count and the rate.
 */
#include "usercentre/LotteryTicketViewController.h"

#include <QPointer>

#include "api/ExchangeCenterModel.h"
#include "api/WalletValues.h"
#include "core/ui/FLNavBar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "usercentre/LotteryTicketPayViewController.h"
#include "usercentre/WalletForm.h"

namespace {
namespace st {
constexpr double kContentHeight = 214;
constexpr double kBarTop = 52;
constexpr double kBarHeight = 44;
constexpr QSizeF kButton{50, 30};
constexpr double kNextTop = 158;
constexpr double kNextHeight = 44;
}  // namespace st
}  // namespace

const QString LotteryTicketViewController::kShortageText =
    QStringLiteral("您的摇币不足，请先摇奖赚摇币吧");

LotteryTicketViewController::LotteryTicketViewController() = default;

void LotteryTicketViewController::viewDidLoad() {
  setTitle(QStringLiteral("彩票"));
  initializeData();
  initializeViews();
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
}

void LotteryTicketViewController::initializeData() {
  // These choices feed the switch bar; selectedValue later reads the one picked.
  resetChoice({"1", "2", "3", "4", "5"});
  QPointer<LotteryTicketViewController> self(this);
  ExchangeCenterModel::sharedModel().getCaiRate(
      [self](const QString& rate, const QString& msg, ResultStatus status) {
        if (!self) return;
        // The QPointer check drops a reply that arrives after the screen is gone.
        self->takeRate(rate, msg, status, self->m_nextBtn, "no lottery rate:");
      });
}

void LotteryTicketViewController::initializeViews() {
  m_contentView = addCard(st::kContentHeight);
  const double width = m_contentView->bounds().width();
  WalletForm::addCaption(m_contentView, 4, QStringLiteral("我的摇币:"));
  WalletForm::addValue(m_contentView, 4, QStringLiteral("%1摇币").arg(userPoints()))
      ->setTextColor(Qt::black);
  WalletForm::addLine(m_contentView, 48);
  addSwitchBar(m_contentView, st::kBarTop, st::kBarHeight, QStringLiteral("注"), st::kButton);
  WalletForm::addLine(m_contentView, st::kBarTop + st::kBarHeight + 4);
  WalletForm::addCaption(m_contentView, st::kBarTop + st::kBarHeight + 6,
                         QStringLiteral("所需摇币:"));
  m_needPointsLabel = WalletForm::addValue(m_contentView, st::kBarTop + st::kBarHeight + 6,
                                           QStringLiteral("--摇币"));
  m_nextBtn =
      WalletForm::addRedButton(m_contentView, QRectF(12, st::kNextTop, width - 24, st::kNextHeight),
                               QStringLiteral("下一步"));
  // The button starts disabled; the only later handling shown is the rate callback, which receives
  // the button.
  m_nextBtn->setEnabled(false);
  QPointer<LotteryTicketViewController> self(this);
  m_nextBtn->addAction([self](Button*) {
    if (self) self->choseLotteryNum();
  });
}

void LotteryTicketViewController::choseLotteryNum() {
  // A tap made before any rate is known does nothing.
  if (rate().isEmpty()) return;
  // Both sides are compared as integers. For example, 150 coins against a price of 200 shows
  // kShortageText and stays on this screen.
  if (WalletValues::intValue(userPoints()) < WalletValues::intValue(needPoints())) {
    WalletForm::alert(kShortageText);
    return;
  }
  // The pay screen gets the count and the raw rate text and works out its own price from them.
  auto* pay = new LotteryTicketPayViewController(int(selectedValue()), rate());
  // Pushes onto the current navigation stack, or presents the pay screen wrapped in a new one when
  // there is none.
  if (NavigationController* nav = navigationController())
    nav->pushViewController(pay, true);
  else
    presentViewController(new BaseNavigationViewController(pay), true);
}
