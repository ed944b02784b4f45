/*
 * Shows an order waiting for payment and counts down the time left to pay it. The constructor
 * builds the picture card from PoolCellKit and adds the price, discount, countdown and pay button.
 * updatePrizeData fills them, fixes the deadline and starts tick, which reschedules itself on the
 * main queue once per shown second until the count reaches zero. At most one tick task is pending:
 * tick cancels the last one first, and the destructor cancels whatever is left.
 */
#include "prizes/PrizeNeedPayTableViewCell.h"

#include <QPointer>
#include <QtMath>

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "prizes/PoolCellKit.h"

namespace {
namespace st {
constexpr double kPriceTop = 178;
constexpr double kCountTop = 210;
constexpr double kPayWidth = 90;
constexpr double kPayHeight = 34;
}  // namespace st
}  // namespace

const QString PrizeNeedPayTableViewCell::kIdentifier =
    QStringLiteral("PrizeNeedPayTableViewCellIdentify");

PrizeNeedPayTableViewCell::PrizeNeedPayTableViewCell() : TableViewCell(kIdentifier) {
  using namespace PoolCellKit;
  const PictureCard picture = pictureCard(this, kHeight, 3, QStringLiteral("wdjc_0003_4"));
  View* box = picture.box;
  const double w = box->frame().width();
  m_image = picture.image;
  m_level = picture.level;
  m_name = picture.name;
  const QColor dark = UIColorHexBinary::darkTextGrayColor();
  m_cash = label(box, QRectF(10, st::kPriceTop, 110, 24), 18, Qt::red, true);
  m_zhe = label(box, QRectF(124, st::kPriceTop + 3, 80, 20), 13,
                UIColorHexBinary::secondaryTextGrayColor());
  auto* caption = label(box, QRectF(10, st::kCountTop - 4, 90, 14), 11,
                        UIColorHexBinary::secondaryTextGrayColor());
  caption->setText(QStringLiteral("剩余支付时间"));
  m_countdown = label(box, QRectF(10, st::kCountTop + 10, 140, 20), 15, dark);
  m_pay =
      new Button(QRectF(w - st::kPayWidth - 10, st::kCountTop - 2, st::kPayWidth, st::kPayHeight));
  m_pay->setFont(Fonts::system(15));
  m_pay->setTitleColor(Qt::white);
  m_pay->setBackgroundColor(Qt::red);
  m_pay->setCornerRadius(4);
  m_pay->addAction([this](Button*) {
    // Passes the cell itself, so the delegate reads the order through datas().
    if (delegate) delegate->payForPrizeRightNow(this);
  });
  box->addSubview(m_pay);
}

PrizeNeedPayTableViewCell::~PrizeNeedPayTableViewCell() {
  if (m_tick) MainQueue::main().cancel(m_tick);
}

// For example, 90061 seconds gives 1 day, 1 hour, 1 minute and 1 second, shown as "01天 01:01:01".
// Days are padded to two digits but may grow wider.
QString PrizeNeedPayTableViewCell::countdownText(qint64 seconds) {
  seconds = qMax<qint64>(0, seconds);
  const qint64 days = seconds / 86400;
  const int h = int(seconds / 3600 % 24), m = int(seconds / 60 % 60), s = int(seconds % 60);
  return QStringLiteral("%1天 %2:%3:%4")
      .arg(days, 2, 10, QLatin1Char('0'))
      .arg(h, 2, 10, QLatin1Char('0'))
      .arg(m, 2, 10, QLatin1Char('0'))
      .arg(s, 2, 10, QLatin1Char('0'));
}

void PrizeNeedPayTableViewCell::updatePrizeData(const UserPrizeOtherItem& item,
                                                std::optional<double> deadline) {
  m_datas = item;
  const QString goods = item.goodsname();
  m_name->setText(goods.isEmpty() ? item.name() : goods);
  m_pay->setTitle(goods.isEmpty() ? QStringLiteral("马上支付") : QStringLiteral("马上使用"));
  m_cash->setText(QStringLiteral("￥%1").arg(item.prizeprice()));
  // Without a given deadline the time counts from now, so each refill restarts it at the full
  // passtimesec.
  m_deadline = deadline.value_or(MainQueue::main().now() + item.passtimesec().toLongLong());
  // Shows the new countdown at once and replaces any task left from the cell's last row.
  tick();
  PoolCellKit::loadImage(m_image, item.imgpath());
  m_level.show(item.prizelevel());
  m_zhe->setText(QStringLiteral("%1折").arg(BaseModel::textOf(item.discount())));
}

void PrizeNeedPayTableViewCell::tick() {
  if (m_tick) MainQueue::main().cancel(m_tick);
  m_tick = 0;
  const double left = m_deadline - MainQueue::main().now();
  // Rounds the time left up to whole seconds; with 5.3 s left this shows 6. The 1e-6 stops a tick
  // that lands a hair late from showing the second it just left.
  const qint64 whole = qint64(qCeil(left - 1e-6));
  m_countdown->setText(countdownText(whole));
  // Past the deadline the order cannot be paid: the button stays in grey
  // and takes no tap.
  const bool payable = whole > 0;
  m_pay->setEnabled(payable);
  m_pay->setBackgroundColor(payable ? QColor(Qt::red) : QColor(Qt::lightGray));
  if (!payable) return;
  // Next change of the shown second.
  const double wait = left - double(whole - 1);
  m_tick = MainQueue::main().postAfter(wait, [self = QPointer(this)] {
    // The cell may be gone by the time the task runs.
    if (!self) return;
    // Cleared first so tick does not cancel the task that is running now.
    self->m_tick = 0;
    self->tick();
  });
}
