#include "usercentre/LotteryTicketViewController.h"

#include <QPointer>

#include "api/ExchangeCenterModel.h"
#include "api/WalletValues.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLNavBar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "usercentre/LotteryTicketPayViewController.h"
#include "usercentre/UserCentreLog.h"
#include "usercentre/WalletForm.h"

namespace {
namespace st {
constexpr double kSide = 8;
constexpr double kTop = 10;
constexpr double kContentHeight = 214;
constexpr double kCorner = 5;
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
  m_userPoints = UserInfoItem::sharedUser().allpoints();
  m_needPoints = QStringLiteral("0");
  m_selectedIndex = 0;
  m_moneyList = {"1", "2", "3", "4", "5"};
  QPointer<LotteryTicketViewController> self(this);
  ExchangeCenterModel::sharedModel().getCaiRate(
      [self](const QVariantMap& data, const QString& msg, bool ok) {
        if (!self) return;
        const QString rate = WalletValues::text(data.value("cairate"));
        // Without a usable rate the next button stays disabled.
        if (!ok || WalletValues::intValue(rate) <= 0) {
          qCInfo(lcUserCentre).noquote() << "no lottery rate:" << msg;
          return;
        }
        self->m_cairate = rate;
        self->m_nextBtn->setEnabled(true);
        self->updateNeedPointsLabel();
      });
}

void LotteryTicketViewController::initializeViews() {
  setViewShouldUpdateWithGlobalColor(true);
  setNavigationBarShouldUpdateWithGlobalColor(true);
  const double width = view()->bounds().width() - 2 * st::kSide;
  m_contentView = new View(QRectF(st::kSide, st::kTop, width, st::kContentHeight));
  m_contentView->setBackgroundColor(Qt::white);
  m_contentView->setCornerRadius(st::kCorner);
  m_contentView->setClipsToBounds(true);
  view()->addSubview(m_contentView);
  WalletForm::addCaption(m_contentView, 4, QStringLiteral("我的摇币:"));
  WalletForm::addValue(m_contentView, 4, QStringLiteral("%1摇币").arg(m_userPoints))
      ->setTextColor(Qt::black);
  WalletForm::addLine(m_contentView, 48);
  m_switchBarBackground = new View(QRectF(0, st::kBarTop, width, st::kBarHeight));
  m_contentView->addSubview(m_switchBarBackground);
  QList<FontSizeButtonObject> buttons;
  for (const QString& count : m_moneyList) {
    FontSizeButtonObject b;
    b.buttonTitle = count + QStringLiteral("注");
    b.buttonBackgroudDefaultImage = QStringLiteral("btn_60x30_g");
    b.buttonBackgroudSelectedImage = QStringLiteral("btn_60x30_r");
    b.buttonTitleDefaultColor = QColor(Qt::lightGray);
    b.buttonTitleSelectedColor = QColor(Qt::white);
    b.fontSize = 14;
    buttons << b;
  }
  m_switchBar = new KKSwitchBarView(buttons, 0, QRectF(0, 0, width, st::kBarHeight), st::kButton);
  m_switchBar->delegate = this;
  m_switchBarBackground->addSubview(m_switchBar);
  WalletForm::addLine(m_contentView, st::kBarTop + st::kBarHeight + 4);
  WalletForm::addCaption(m_contentView, st::kBarTop + st::kBarHeight + 6,
                         QStringLiteral("所需摇币:"));
  m_needPointsLabel = WalletForm::addValue(m_contentView, st::kBarTop + st::kBarHeight + 6,
                                           QStringLiteral("--摇币"));
  m_nextBtn =
      WalletForm::addRedButton(m_contentView, QRectF(12, st::kNextTop, width - 24, st::kNextHeight),
                               QStringLiteral("下一步"));
  m_nextBtn->setEnabled(false);
  QPointer<LotteryTicketViewController> self(this);
  m_nextBtn->addAction([self](Button*) {
    if (self) self->choseLotteryNum();
  });
}

void LotteryTicketViewController::updateNeedPointsLabel() {
  const qint64 count = WalletValues::intValue(m_moneyList.value(m_selectedIndex));
  m_needPoints = QString::number(count * WalletValues::intValue(m_cairate));
  m_needPointsLabel->setText(QStringLiteral("%1摇币").arg(m_needPoints));
}

void LotteryTicketViewController::switchBarSelectedIndex(int index, KKSwitchBarView*) {
  if (index == m_selectedIndex || index < 0 || index >= m_moneyList.size()) return;
  m_selectedIndex = index;
  if (!m_cairate.isEmpty()) updateNeedPointsLabel();
}

void LotteryTicketViewController::choseLotteryNum() {
  if (m_cairate.isEmpty()) return;
  if (WalletValues::intValue(m_userPoints) < WalletValues::intValue(m_needPoints)) {
    WalletForm::alert(kShortageText);
    return;
  }
  auto* pay = new LotteryTicketPayViewController(
      int(WalletValues::intValue(m_moneyList.value(m_selectedIndex))), m_cairate);
  if (NavigationController* nav = navigationController())
    nav->pushViewController(pay, true);
  else
    presentViewController(new BaseNavigationViewController(pay), true);
}
