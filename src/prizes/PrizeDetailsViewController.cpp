// The prize detail screen itself: its layout, its life on the navigation
// stack and the notifications it answers.
#include "prizes/PrizeDetailsViewController.h"

#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "prizes/PrizeFetchTimeTableViewCell.h"
#include "prizes/PrizeFetchTypeTableViewCell.h"
#include "prizes/PrizeImageView.h"
#include "prizes/PrizeLableTableViewCell.h"
#include "prizes/PrizeMerchantTableViewCell.h"
#include "prizes/PrizeNameTableViewCell.h"
#include "prizes/PrizePhoneTableViewCell.h"

namespace {
namespace st {
constexpr double kBackTop = 24;
constexpr double kBackSize = 40;
}  // namespace st

// Notification names this screen answers in viewDidLoad. The names are kept exactly as the posters
// use them.
const char kPrizeListNeedUpdate[] = "kNotificationPrizeListNeedUpdate";
const char kUpdateSellInfoList[] = "UpadateSellInfoList";
}  // namespace

const QString PrizeDetailsViewController::kStoryboard = QStringLiteral("PrizeDetail");
const QString PrizeDetailsViewController::kIdentifier =
    QStringLiteral("PrizeDetailsViewController");

PrizeDetailsViewController::PrizeDetailsViewController() = default;

PrizeDetailsViewController::~PrizeDetailsViewController() {
  // Removes every observer this screen added in viewDidLoad.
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
  m_table->registerCell("PrizeMerchantTableViewCell",
                        [] { return new PrizeMerchantTableViewCell; });
  m_table->registerCell("PrizeFetchTimeTableViewCell",
                        [] { return new PrizeFetchTimeTableViewCell; });
  // The phone cell's action holds only a QPointer, so a tap after the screen is gone does nothing.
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
  // The bar lies over the table's foot: a footer as tall as the bar lets the
  // last row scroll wholly above it.
  m_table->setTableFooterView(new View(QRectF(0, 0, b.width(), kBarHeight)));
  view()->addSubview(m_table);

  // Pinned to the bottom edge. addBottomBar sizes each bar to this view's bounds.
  m_buttomView = new View(QRectF(0, b.height() - kBarHeight, b.width(), kBarHeight));
  // Opaque: the bar's texts never mix with the rows scrolling under it.
  m_buttomView->setBackgroundColor(UIColorHexBinary::prizeActionBarColor());
  view()->addSubview(m_buttomView);
  // Keeps the bar above the table, which was added first.
  view()->bringSubviewToFront(m_buttomView);

  m_back = new Button(QRectF(10, st::kBackTop, st::kBackSize, st::kBackSize));
  m_back->setImage(Image::named("back_btn_w"));
  m_back->setBackgroundColor(UIColorHexBinary::prizeBarColor());
  m_back->setCornerRadius(st::kBackSize / 2);
  m_back->addAction([this](Button*) { goback(); });
  view()->addSubview(m_back);

  // Loading starts before the bar exists. Source 2 gets no bar, and its fetch also hides
  // m_buttomView.
  fetchPrizeDetailsData();
  if (m_fromType != 2) addBottomBar();

  NotificationCenter& center = NotificationCenter::defaultCenter();
  // A sell-list update reloads the offers. A prize-list update reloads the whole detail.
  center.addObserver(this, kUpdateSellInfoList,
                     [this](const Notification&) { fetchSellInfoList(); });
  center.addObserver(this, kPrizeListNeedUpdate,
                     [this](const Notification&) { fetchPrizeDetailsData(); });
}

void PrizeDetailsViewController::viewWillAppear(bool) {
  // Reset on every appearance. A later disappearance then shows the navigation bar again, unless a
  // new present sets the flag first.
  m_isPresentDismiss = false;
  if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  // Runs only after binding or sign-in was started. It is posted to the main queue so the check
  // runs after this appearance finishes.
  if (m_binding != BindingStep::None)
    MainQueue::main().post([self = QPointer(this)] {
      if (self) self->checkSignInAfterBinding();
    });
}

void PrizeDetailsViewController::viewWillDisappear(bool) {
  // While a presented screen covers this one, the navigation bar stays hidden.
  if (m_isPresentDismiss) return;
  if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(false);
}

void PrizeDetailsViewController::goback() {
  UIViewControllerFLNavBar::backAction(this);
}

void PrizeDetailsViewController::showTip(const QString& msg) {
  FLAlertView::showAlertTitle(QStringLiteral("提示"), msg, {QStringLiteral("确定")});
}
