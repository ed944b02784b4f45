#include "prizes/PrizeDetailsViewController.h"

#include <QUrl>

#include "api/DealModel.h"
#include "api/HomeADModel.h"
#include "api/UserPrizeModel.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/UrlOpener.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "prizes/PrizeADPayBottomView.h"
#include "prizes/PrizeExchangedBottomView.h"
#include "prizes/PrizeFetchTimeTableViewCell.h"
#include "prizes/PrizeFetchTypeTableViewCell.h"
#include "prizes/PrizeImageView.h"
#include "prizes/PrizeLableTableViewCell.h"
#include "prizes/PrizeLog.h"
#include "prizes/PrizeMerchantTableViewCell.h"
#include "prizes/PrizeNameTableViewCell.h"
#include "prizes/PrizeNotExchangedBottomView.h"
#include "prizes/PrizeNotPayBottomView.h"
#include "prizes/PrizePhoneTableViewCell.h"
#include "prizes/PrizeUserDealBottomView.h"

namespace {
namespace st {
constexpr double kFooterHeight = 50;
constexpr double kHeaderHeight = 40;
constexpr double kHeaderLabelLeft = 20;
constexpr double kHeaderLabelWidth = 200;
constexpr double kHeaderLabelHeight = 20;
constexpr double kHeaderFont = 16;
constexpr double kBackTop = 24;
constexpr double kBackSize = 40;
}  // namespace st

const char kPrizeListNeedUpdate[] = "kNotificationPrizeListNeedUpdate";
const char kUpdateSellInfoList[] = "UpadateSellInfoList";

bool present(const QVariantMap& map, const char* key) {
  return map.contains(QLatin1String(key)) && !BaseModel::isNullValue(map.value(QLatin1String(key)));
}
}  // namespace

const QString PrizeDetailsViewController::kStoryboard = QStringLiteral("PrizeDetail");
const QString PrizeDetailsViewController::kIdentifier =
    QStringLiteral("PrizeDetailsViewController");
const QString PrizeDetailsViewController::kServicePhone = QStringLiteral("4008826688");
const QString PrizeDetailsViewController::kServicePhoneDashed = QStringLiteral("400-882-6688");

PrizeDetailsViewController::PrizeDetailsViewController() = default;

PrizeDetailsViewController::~PrizeDetailsViewController() {
  NotificationCenter::defaultCenter().removeObserver(this);
}

void PrizeDetailsViewController::viewDidLoad() {
  m_otherUserSellData.clear();
  view()->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  const QRectF b = view()->bounds();

  m_table = new TableView(b);
  m_table->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  m_table->setDataSource(this);
  m_table->registerCell("PrizeNameTableViewCell", [] { return new PrizeNameTableViewCell; });
  m_table->registerCell("PrizeLableTableViewCell", [] { return new PrizeLableTableViewCell; });
  m_table->registerCell("PrizeMerchantTableViewCell", [this] {
    auto* cell = new PrizeMerchantTableViewCell;
    if (m_statusType >= 4 && m_statusType <= 6) cell->stateView()->setHidden(false);
    return cell;
  });
  m_table->registerCell("PrizeFetchTimeTableViewCell",
                        [] { return new PrizeFetchTimeTableViewCell; });
  m_table->registerCell("PrizePhoneTableViewCell", [this] {
    auto* cell = new PrizePhoneTableViewCell;
    cell->setPhoneAction([self = QPointer(this)](const QString& target, const QString& phone) {
      if (self) self->showPhoneSheet(target, phone);
    });
    return cell;
  });
  m_table->registerCell("PrizeFetchTypeTableViewCell",
                        [] { return new PrizeFetchTypeTableViewCell; });
  m_imageView = new PrizeImageView;
  auto* header = new View(m_imageView->bounds());
  header->addSubview(m_imageView);
  m_table->setTableHeaderView(header);
  m_table->setTableFooterView(new View(QRectF(0, 0, b.width(), st::kFooterHeight)));
  view()->addSubview(m_table);

  m_buttomView = new View(QRectF(0, b.height() - kBarHeight, b.width(), kBarHeight));
  m_buttomView->setBackgroundColor(UIColorHexBinary::prizeBarColor());
  view()->addSubview(m_buttomView);
  view()->bringSubviewToFront(m_buttomView);

  m_back = new Button(QRectF(10, st::kBackTop, st::kBackSize, st::kBackSize));
  m_back->setImage(Image::named("back_btn_w"));
  m_back->setBackgroundColor(UIColorHexBinary::prizeBarColor());
  m_back->setCornerRadius(st::kBackSize / 2);
  m_back->addAction([this](Button*) { goback(); });
  view()->addSubview(m_back);

  fetchPrizeDetailsData();
  if (m_fromType != 2) addBottomBar();

  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(this, kUpdateSellInfoList,
                     [this](const Notification&) { fetchSellInfoList(); });
  center.addObserver(this, kPrizeListNeedUpdate,
                     [this](const Notification&) { fetchPrizeDetailsData(); });
}

void PrizeDetailsViewController::addBottomBar() {
  const QRectF frame = m_buttomView->bounds();
  switch (m_statusType) {
    case 0:
    case 1:
      m_bar = new PrizeADPayBottomView(frame);
      break;
    case 2:
    case 3: {
      auto* bar = new PrizeNotPayBottomView(frame);
      if (m_statusType == 3) bar->payBtn()->setTitle(QStringLiteral("马上使用"));
      m_bar = bar;
      break;
    }
    case 4:
      m_bar = new PrizeNotExchangedBottomView(frame);
      break;
    case 5:
      m_bar = new PrizeExchangedBottomView(frame);
      break;
    case 6:
      m_bar = new PrizeUserDealBottomView(frame);
      break;
    default:
      return;
  }
  m_bar->setDelegate(this);
  m_bar->observe(this);
  m_buttomView->addSubview(m_bar);
  if (m_statusType == 1) fetchSellInfoList();
}

void PrizeDetailsViewController::viewWillAppear(bool) {
  m_isPresentDismiss = false;
  if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  if (m_binding != BindingStep::None)
    MainQueue::main().post([self = QPointer(this)] {
      if (self) self->checkSignInAfterBinding();
    });
}

void PrizeDetailsViewController::viewWillDisappear(bool) {
  if (m_isPresentDismiss) return;
  if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(false);
}

void PrizeDetailsViewController::goback() {
  UIViewControllerFLNavBar::backAction(this);
}

// --- Fetching ------------------------------------------------------------------

void PrizeDetailsViewController::fetchPrizeDetailsData() {
  auto done = [self = QPointer(this)](const QVariantMap& data, const QString& msg, bool ok) {
    if (self) self->detailArrived(data, msg, ok);
  };
  switch (m_fromType) {
    case 0:
      DealModel::sharedModel().queryLocalPrizeDetailWithPrizeid(m_prizeID, done);
      break;
    case 1:
      UserPrizeModel::shareModel().queryPrizeDetail2WithExchangeid(m_exchangeID, done);
      break;
    case 2:
      HomeADModel::sharedModel().queryAdvPrizeDetail2WithPrizeid(m_exchangeID, true, done);
      if (m_buttomView) m_buttomView->setHidden(true);
      break;
    case 3:
      HomeADModel::sharedModel().queryAdvPrizeDetail2WithPrizeid(m_exchangeID, false, done);
      break;
    case 4:
    case 5:
      UserPrizeModel::shareModel().prizeNotPayDetailWithPayid(m_payID, done);
      break;
    default:
      qCDebug(lcPrizes) << "prize source" << m_fromType << "fetches nothing";
      break;
  }
}

void PrizeDetailsViewController::detailArrived(const QVariantMap& data, const QString& msg,
                                               bool ok) {
  if (!ok) {
    FLAlertView::showAlertTitle(QStringLiteral("提示"), msg, {QStringLiteral("确定")});
    return;
  }
  PrizeDetailItem item = PrizeDetailItem::initWithDataDic(data);
  if (m_fromType == 0) {
    // An official prize is sold for coins, never sold out here, and shows the
    // customer-service number as its merchant phone.
    item.setMsisdn(kServicePhoneDashed);
    item.setIsexchange(QStringLiteral("1"));
    item.setExcount(QStringLiteral("1"));
    item.setExchangeid(m_exchangeID);
  }
  m_prizeInfo = item;
  m_imageView->updateImage(item.imgpath());
  m_table->reloadData();
  hideBarIfNeeded(data);
  NotificationCenter::defaultCenter().post(kNotificationPrizeInfoUpdate, data, this);
}

void PrizeDetailsViewController::hideBarIfNeeded(const QVariantMap& data) {
  bool hide = false;
  if (m_fromType == 1) {
    hide =
        m_statusType == 6 && present(data, "isexchange") && data.value("isexchange").toInt() == 2;
  } else if ((m_fromType == 2 || m_fromType == 3) && m_statusType == 0 &&
             present(data, "excount") && data.value("excount").toInt() < 1) {
    if (data.value("isrmbbuy").toInt() == 1)
      hide = present(data, "rmbcount") && data.value("rmbcount").toInt() < 1;
    else
      hide = true;
  }
  if (hide) m_buttomView->setHidden(true);
}

void PrizeDetailsViewController::fetchSellInfoList() {
  DealModel::sharedModel().queryAccountPrizeListWithExchangeid(
      m_exchangeID,
      [self = QPointer(this)](const QList<AccountItem>& offers, const QString&, bool ok) {
        if (!self || !ok) return;
        self->m_otherUserSellData = offers;
        int least = 2147483647;
        int cheapest = -1;
        for (int i = 0; i < offers.size(); ++i) {
          const int points = offers[i].dealpoints().toInt();
          if (points < least) {
            least = points;
            cheapest = i;
          }
        }
        if (cheapest >= 0)
          NotificationCenter::defaultCenter().post(kNotificationUserSellPrizeInfoUpdate,
                                                   offers[cheapest].getDictionaryByAttributes(),
                                                   self.data());
      });
}

// --- Table -----------------------------------------------------------------------

int PrizeDetailsViewController::numberOfRows(TableView*, int section) {
  switch (section) {
    case 0:
      return 2;
    case 1:
      return 1;
    default:
      return 4;
  }
}

double PrizeDetailsViewController::heightForRow(TableView*, const IndexPath& ip) {
  const PrizeDetailItem item = m_prizeInfo.value_or(PrizeDetailItem());
  if (ip.section == 0 && ip.row == 0)
    return (m_fromType == 0 || m_fromType == 1)
               ? PrizeLableTableViewCell::cellHightByText(item.name())
               : PrizeNameTableViewCell::cellHightByText(item.name());
  if (ip.section == 0) return PrizeMerchantTableViewCell::cellHightByData(item);
  if (ip.section == 1) return PrizeFetchTimeTableViewCell::cellHightByData(item);
  switch (ip.row) {
    case 0:
      return PrizeLableTableViewCell::cellHightByText(item.rule());
    case 1:
    case 2:
      return PrizePhoneTableViewCell::kHeight;
    default:
      return PrizeFetchTypeTableViewCell::cellHightByData(item);
  }
}

TableViewCell* PrizeDetailsViewController::cellForRow(TableView* table, const IndexPath& ip) {
  const PrizeDetailItem item = m_prizeInfo.value_or(PrizeDetailItem());
  if (ip.section == 0 && ip.row == 0) {
    if (m_fromType == 0 || m_fromType == 1) {
      auto* cell = static_cast<PrizeLableTableViewCell*>(
          table->dequeueReusableCell("PrizeLableTableViewCell"));
      cell->updateContentString(item.name());
      return cell;
    }
    auto* cell =
        static_cast<PrizeNameTableViewCell*>(table->dequeueReusableCell("PrizeNameTableViewCell"));
    cell->updateData(item);
    return cell;
  }
  if (ip.section == 0) {
    auto* cell = static_cast<PrizeMerchantTableViewCell*>(
        table->dequeueReusableCell("PrizeMerchantTableViewCell"));
    cell->updateData(item);
    return cell;
  }
  if (ip.section == 1) {
    auto* cell = static_cast<PrizeFetchTimeTableViewCell*>(
        table->dequeueReusableCell("PrizeFetchTimeTableViewCell"));
    cell->updateData(item);
    return cell;
  }
  if (ip.row == 0) {
    auto* cell = static_cast<PrizeLableTableViewCell*>(
        table->dequeueReusableCell("PrizeLableTableViewCell"));
    cell->updateContentString(item.rule());
    return cell;
  }
  if (ip.row == 1 || ip.row == 2) {
    auto* cell = static_cast<PrizePhoneTableViewCell*>(
        table->dequeueReusableCell("PrizePhoneTableViewCell"));
    if (ip.row == 1)
      cell->setPhoneNumber(item.msisdn(), QStringLiteral("商家电话"));
    else
      cell->setPhoneNumber(kServicePhone, QStringLiteral("客服电话"));
    return cell;
  }
  auto* cell = static_cast<PrizeFetchTypeTableViewCell*>(
      table->dequeueReusableCell("PrizeFetchTypeTableViewCell"));
  cell->updateData(item);
  return cell;
}

double PrizeDetailsViewController::heightForHeaderInSection(TableView*, int section) {
  return section == 0 ? 0 : st::kHeaderHeight;
}

View* PrizeDetailsViewController::viewForHeaderInSection(TableView* table, int section) {
  if (section == 0) return nullptr;
  auto* header = new View(QRectF(0, 0, table->bounds().width(), st::kHeaderHeight));
  header->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  auto* label =
      new Label(QRectF(st::kHeaderLabelLeft, (st::kHeaderHeight - st::kHeaderLabelHeight) / 2,
                       st::kHeaderLabelWidth, st::kHeaderLabelHeight));
  label->setBackgroundColor(Qt::transparent);
  label->setFont(Fonts::system(st::kHeaderFont));
  label->setText(section == 1 ? QStringLiteral("奖品详情") : QStringLiteral("使用规则"));
  header->addSubview(label);
  return header;
}

// --- Phone rows --------------------------------------------------------------------

bool PrizeDetailsViewController::isDialable(const QString& number) {
  if (number.trimmed().isEmpty()) return false;
  for (const QChar c : number)
    if (!c.isDigit() && c != '+' && c != '-' && c != ' ') return false;
  return true;
}

void PrizeDetailsViewController::showPhoneSheet(const QString& target, const QString& phone) {
  m_managePhone = phone;
  auto* sheet =
      new ActionSheet(QStringLiteral("%1:%2").arg(target, phone),
                      {QStringLiteral("呼叫"), QStringLiteral("复制")}, QStringLiteral("取消"));
  sheet->setDestructiveButtonIndex(0);
  sheet->clicked = [self = QPointer(this)](int index) {
    if (!self) return;
    const QString number = self->m_managePhone;
    if (index == 0) {
      // Only a real number is handed to the dialler: the text comes from
      // the server and must not open anything else.
      if (!isDialable(number)) {
        qCInfo(lcPrizes) << "not a dialable number; nothing opened";
        return;
      }
      QString digits = number;
      digits.remove(' ');
      if (!UrlOpener::open(QUrl(QStringLiteral("tel:") + digits)))
        qCInfo(lcPrizes) << "no handler opened the phone number";
    } else if (index == 1) {
      Pasteboard::setString(number);
      FLAlertView::showAlertTitle(QStringLiteral("提示"),
                                  QStringLiteral("已成功复制电话:\n%1").arg(number),
                                  {QStringLiteral("确定")});
    }
  };
  sheet->show();
}
