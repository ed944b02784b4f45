/*
 * Shared logic for screens that spend coins on a chosen face value. A subclass calls resetChoice
 * with its values, builds its card and switch bar with addCard and addSwitchBar, and passes the
 * server's rate to takeRate, which enables the action and fills the needed-coins label. The switch
 * bar reports choices through switchBarSelectedIndex, which recomputes only once a rate is known.
 * The subclass must create m_needPointsLabel before a rate arrives, since both paths write to it.
 */
#include "usercentre/CoinSpendViewController.h"

#include "api/WalletValues.h"
#include "core/model/UserInfoItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "usercentre/UserCentreLog.h"

namespace {
namespace st {
constexpr double kSide = 8;
constexpr double kTop = 10;
constexpr double kCorner = 5;
}  // namespace st
}  // namespace

CoinSpendViewController::CoinSpendViewController() = default;

void CoinSpendViewController::resetChoice(const QStringList& values) {
  // The coin total is read from the shared user afresh at each reset.
  m_userPoints = UserInfoItem::sharedUser().allpoints();
  m_needPoints = QStringLiteral("0");
  m_selectedIndex = 0;
  m_moneyList = values;
}

void CoinSpendViewController::takeRate(const QString& rate, const QString& msg, bool ok,
                                       Button* action, const char* what) {
  // Without a usable rate the action stays disabled.
  if (!ok || WalletValues::intValue(rate) <= 0) {
    qCInfo(lcUserCentre).noquote() << what << msg;
    return;
  }
  m_rate = rate;
  action->setEnabled(true);
  updateNeedPointsLabel();
}

qint64 CoinSpendViewController::selectedValue() const {
  // QStringList::value gives an empty string for an index outside the list.
  return WalletValues::intValue(m_moneyList.value(m_selectedIndex));
}

View* CoinSpendViewController::addCard(double height) {
  setViewShouldUpdateWithGlobalColor(true);
  setNavigationBarShouldUpdateWithGlobalColor(true);
  const double width = view()->bounds().width() - 2 * st::kSide;
  auto* card = new View(QRectF(st::kSide, st::kTop, width, height));
  card->setBackgroundColor(Qt::white);
  card->setCornerRadius(st::kCorner);
  card->setClipsToBounds(true);
  view()->addSubview(card);
  return card;
}

void CoinSpendViewController::addSwitchBar(View* card, double y, double height,
                                           const QString& suffix, const QSizeF& buttonSize) {
  const double width = card->bounds().width();
  m_switchBarBackground = new View(QRectF(0, y, width, height));
  card->addSubview(m_switchBarBackground);
  QList<FontSizeButtonObject> buttons;
  for (const QString& value : m_moneyList) {
    FontSizeButtonObject b;
    b.buttonTitle = value + suffix;
    b.buttonBackgroudDefaultImage = QStringLiteral("btn_60x30_g");
    b.buttonBackgroudSelectedImage = QStringLiteral("btn_60x30_r");
    b.buttonTitleDefaultColor = QColor(Qt::lightGray);
    b.buttonTitleSelectedColor = QColor(Qt::white);
    b.fontSize = 14;
    buttons << b;
  }
  // The bar starts on index 0, matching the index resetChoice sets.
  m_switchBar = new KKSwitchBarView(buttons, 0, QRectF(0, 0, width, height), buttonSize);
  m_switchBar->delegate = this;
  m_switchBarBackground->addSubview(m_switchBar);
}

void CoinSpendViewController::updateNeedPointsLabel() {
  // Needed coins are the chosen value times the rate: value 50 at rate 100 gives "5000", shown as
  // "5000摇币".
  m_needPoints = QString::number(selectedValue() * WalletValues::intValue(m_rate));
  m_needPointsLabel->setText(QStringLiteral("%1摇币").arg(m_needPoints));
}

void CoinSpendViewController::switchBarSelectedIndex(int index, KKSwitchBarView*) {
  // A repeated, negative or out-of-range index is ignored, so the label keeps its last sum.
  if (index == m_selectedIndex || index < 0 || index >= m_moneyList.size()) return;
  m_selectedIndex = index;
  // Before a rate arrives only the index moves; takeRate later fills the label from the current
  // choice.
  if (!m_rate.isEmpty()) updateNeedPointsLabel();
}
