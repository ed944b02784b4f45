/*
 * Drives the ad or shop detail screen. viewDidLoad builds the table, the floating top bar, a
 * placeholder header, the comment input bar and the want button that sits on the header (the last
 * two in ad mode only), then starts the page load. Ad mode also requests owned prizes and
 * comments. The loaded model feeds the title, the table and the logo fetch. When the logo arrives
 * it becomes the stretchable header behind the rows. Scrolling stretches that header and flips the
 * top bar between over-header and solid through updateNavHeadState. Each asynchronous reply holds
 * only a QPointer to the controller and touches m_pendingLoads only while it is alive.
 */
#include "home/SellerDetailViewController.h"

#include <QUrl>
#include <algorithm>

#include "api/HomeADModel.h"
#include "comments/CommentInputBar.h"
#include "comments/TalbleCell.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/UIColorHexBinary.h"
#include "home/AdvDetailTableViewCell.h"
#include "home/CountBadge.h"
#include "home/HomeShell.h"
#include "home/SellerAwardTableViewCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

namespace st {
constexpr double kWantRight = 8;
constexpr double kWantAboveHeader = 16;
// Only a screen exactly 736 high gets the 50 extra points of header height.
constexpr double kTallScreen = 736;
constexpr double kTallScreenExtra = 50;
}  // namespace st

const QString SellerDetailViewController::kAdvDetailIdentify = QStringLiteral("kAdvDetailIdentify");
const QString SellerDetailViewController::kSellerDetailIdentify =
    QStringLiteral("kSellerDetailIdentify");
const QString SellerDetailViewController::kStoryboard = QStringLiteral("SellerDetail");
const QString SellerDetailViewController::kNavIdentifier = QStringLiteral("SellerDetailNav");
const QString SellerDetailViewController::kIdentifier =
    QStringLiteral("SellerDetailViewController");
const QString SellerDetailViewController::kShareSuccessText = QStringLiteral("恭喜您,分享成功!");

SellerDetailViewController::SellerDetailViewController() = default;

SellerDetailViewController::~SellerDetailViewController() = default;

// This must be called before viewDidLoad, which uses the id and, through isAdMode, the mode.
void SellerDetailViewController::setDetailId(const QString& detailId, const QString& identify) {
  m_detailId = detailId;
  m_currentIdentify = identify;
}

void SellerDetailViewController::viewDidLoad() {
  const double w = view()->bounds().width();
  const double h = view()->bounds().height();
  m_isWanted = false;
  view()->setBackgroundColor(UIColorHexBinary::groupTableBackgroundColor());

  // In ad mode the table stops above the comment input bar, which is pinned to the bottom.
  const double tableHeight = showsComments() ? h - CommentInputBar::kHeight : h;
  m_table = new TableView(QRectF(0, 0, w, tableHeight));
  m_table->setBackgroundColor(UIColorHexBinary::groupTableBackgroundColor());
  m_table->setDataSource(this);
  m_table->registerCell(AdvDetailTableViewCell::kReuseIdentifier,
                        [] { return new AdvDetailTableViewCell; });
  m_table->registerCell(SellerAwardTableViewCell::kReuseIdentifier,
                        [] { return new SellerAwardTableViewCell; });
  TalbleCell::registerWith(m_table);
  registerHeadCells(m_table);
  QPointer<SellerDetailViewController> self(this);
  m_table->didScroll = [self](ScrollView* scroll) {
    if (!self) return;
    self->stretchHeader();
    // Solid once the header has slid entirely behind the bar: from then on
    // the rows would show through it.
    const double header =
        self->m_table->tableHeaderView() ? self->m_table->tableHeaderView()->frame().height() : 0;
    // The bar shows as over-header while the offset is at most the header height minus
    // kTopBarHeight. For example, with a 300 header and a 64 bar it turns solid past an offset of
    // 236.
    self->updateNavHeadState(!(scroll->contentOffset().y() > header - kTopBarHeight));
  };
  m_table->willBeginDragging = [self](ScrollView*) {
    // Dragging the table closes the keyboard; the typed text stays.
    if (self && self->m_bar) self->m_bar->tagsControl()->tagInputField()->resignFirstResponder();
  };
  view()->addSubview(m_table);

  buildTopBar();
  // Setting the state to false first makes updateNavHeadState(true) pass its early return, so the
  // bar really receives the over-header look.
  m_navHeadState = false;
  updateNavHeadState(true);
  setNavigationBarShouldUpdateWithGlobalColor(true);

  // The placeholder header: the loading animation centred.
  const Image placeholder = Image::named(QStringLiteral("sellerDetail_load"));
  // The placeholder header takes its height from the placeholder picture, while the view itself
  // shows the loading animation centred.
  const double headerHeight = placeholder.size().height();
  auto* loading = new ImageView(QRectF(0, 0, w, headerHeight));
  loading->setContentMode(ImageView::Center);
  loading->setImage(Image::named(QStringLiteral("image_loading")));
  setHeaderView(loading, headerHeight);

  if (showsComments()) {
    m_bar = new CommentInputBar(w, this);
    m_bar->setFrame(QRectF(0, h - CommentInputBar::kHeight, w, CommentInputBar::kHeight));
    m_bar->setAdvid(m_detailId);
    m_bar->setLoginGate([](ViewController* screen) { return HomeShell::shared().login(screen); });
    // A posted comment shows among the rows at once.
    m_bar->posted = [self] {
      if (self) self->getCommentsList();
    };
    view()->addSubview(m_bar);
  }
  // This runs after the placeholder header exists, because the want button is placed against the
  // header's height.
  buildWantButton(headerHeight);
  m_topBar->titleLabel()->setText(QString());
  view()->bringSubviewToFront(m_topBar);

  loadPage();
  if (isAdMode()) {
    updateOwnPrizeList();
    getCommentsList();
  }
}

void SellerDetailViewController::buildTopBar() {
  m_topBar = new SellerDetailTopBar(view()->bounds().width());
  m_topBar->backButton()->addAction([this](Button*) { navBackButtonPressed(); });
  m_topBar->shareButton()->addAction([this](Button*) { navShareButtonPressed(); });
  m_topBar->wantButton()->addAction([this](Button*) { wantThisAdv(); });
  view()->addSubview(m_topBar);
}

void SellerDetailViewController::buildWantButton(double headerHeight) {
  const double w = view()->bounds().width();
  const QSizeF size = m_topBar->shareButton()->frame().size();
  // The want button sits 8 from the right and 16 above the header's bottom edge. For a 34 button
  // under a 200 header on a 375 screen, its frame is 333, 150, 34, 34.
  m_wantButton = new Button(QRectF(w - st::kWantRight - size.width(),
                                   headerHeight - st::kWantAboveHeader - size.height(),
                                   size.width(), size.height()));
  m_wantButton->setBackgroundColor(UIColorHexBinary::detailWantButtonColor());
  m_wantButton->setCornerRadius(size.height() / 2);
  m_wantButton->setTitleColor(Qt::white);
  m_wantButton->setImage(Image::named(QStringLiteral("xiangyao@3x")));
  m_wantButton->addAction([this](Button*) { wantThisAdv(); });
  // Shop mode has nothing to want.
  m_wantButton->setHidden(!isAdMode() || !m_navHeadState);
  view()->addSubview(m_wantButton);
}

void SellerDetailViewController::setHeaderView(View* header, double height) {
  // The table's header only keeps the place; the picture lies behind the
  // rows in the table itself, so that it can reach above the content.
  m_table->setTableHeaderView(new View(QRectF(0, 0, view()->bounds().width(), height)));
  // The old header view is disposed of before the new one takes its place behind the rows, at
  // subview index 0.
  if (m_headerView) m_headerView->dispose();
  m_headerView = header;
  m_table->insertSubview(header, 0);
  stretchHeader();
}

void SellerDetailViewController::stretchHeader() {
  View* place = m_table->tableHeaderView();
  if (!m_headerView || !place) return;
  // Only a pull past the top stretches the header. At offset -40 the header moves to y -40 and
  // grows by 40; at positive offsets it keeps its place size.
  const double pulled = std::max(0.0, -m_table->contentOffset().y());
  const QRectF f(0, -pulled, place->frame().width(), place->frame().height() + pulled);
  if (m_headerView->frame() != f) m_headerView->setFrame(f);
}

void SellerDetailViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  // The button's visibility is re-applied on each appearance from the mode and the current bar
  // state.
  if (m_wantButton) m_wantButton->setHidden(!isAdMode() || !m_navHeadState);
  // Observed again at each appearance: a screen pushed over this one ended it.
  if (m_bar) m_bar->startObserving();
}

void SellerDetailViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  // The navigation bar is hidden only while this screen is shown; it is restored for the screen
  // that follows.
  if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(false);
  if (m_bar) m_bar->stopObserving();
}

void SellerDetailViewController::keyboardWillChangeFrame(const QRectF& endFrame, double duration) {
  if (m_bar) m_bar->keyboardWillChangeFrame(endFrame, duration, view()->bounds().height());
}

// --- Loading -------------------------------------------------------------------------

void SellerDetailViewController::loadPage() {
  ProgressHUD::show();
  ++m_pendingLoads;
  QPointer<SellerDetailViewController> self(this);
  // The HUD is dismissed even when the controller is gone, because it is shown globally.
  auto done = [self](const AdvDetailModel& page, const QString& msg, ResultStatus status) {
    ProgressHUD::dismiss();
    if (!self) return;
    --self->m_pendingLoads;
    if (!status) {
      FLAlertView::showAlertTitle(QString(), msg, {QStringLiteral("确定")});
      return;
    }
    self->showPage(page);
  };
  // The same reply handler serves both queries; the mode only picks which one runs.
  if (isAdMode())
    HomeADModel::sharedModel().queryAdvDetailWithAdvid(m_detailId, done);
  else
    HomeADModel::sharedModel().queryShopDetailWithShopid(m_detailId, done);
}

void SellerDetailViewController::showPage(const AdvDetailModel& model) {
  // The want, share and user-want counts are taken only in ad mode; a shop page leaves them as
  // they were.
  m_currentModel = model;
  if (isAdMode()) {
    m_shopName = model.advname();
    m_advWantCount = model.countAdvWant();
    m_shareCount = model.shareCount();
    m_userCountWant = model.userCountWant();
  }
  refreshPage();
}

void SellerDetailViewController::refreshPage() {
  const QString shop = m_currentModel->shopname();
  m_topBar->titleLabel()->setText(shop);
  setTitle(shop);
  QPointer<SellerDetailViewController> self(this);
  const QUrl logo(m_currentModel->logo());
  // Without a valid, non-empty logo URL the loading header stays and no load is counted.
  if (logo.isValid() && !logo.isEmpty()) {
    ++m_pendingLoads;
    ImageLoader::shared().load(logo, [self](const Image& picture) {
      if (!self) return;
      --self->m_pendingLoads;
      // A picture that cannot be fetched leaves the loading animation.
      if (!picture.isNull()) self->headerPictureArrived(picture);
    });
  }
  m_table->reloadData();
}

void SellerDetailViewController::headerPictureArrived(const Image& picture) {
  const double w = Screen::width();
  // The picture's own height, whatever its width: aspect fill crops the rest.
  double h = picture.size().height();
  if (Screen::height() == st::kTallScreen) h += st::kTallScreenExtra;
  auto* header = new ImageView(QRectF(0, 0, w, h));
  header->setContentMode(ImageView::ScaleAspectFill);
  header->setClipsToBounds(true);
  header->setImage(picture);
  setHeaderView(header, h);
  m_headerPicture = true;
  // The user-want flag counts as wanted only when it is exactly the string "1".
  const bool wanted = m_userCountWant == QStringLiteral("1");
  m_wantButton->setImage(
      Image::named(wanted ? QStringLiteral("xiangyao-1@3x") : QStringLiteral("xiangyao@3x")));
  m_topBar->setWanted(wanted);
  view()->bringSubviewToFront(m_wantButton);
  // Badges are set only for positive counts, so an unparsable or zero count leaves the buttons
  // without one.
  if (m_advWantCount.toInt() > 0) {
    CountBadge::put(m_wantButton, m_advWantCount);
    m_topBar->setWantCount(m_advWantCount);
  }
  if (m_shareCount.toInt() > 0) m_topBar->setShareCount(m_shareCount);
  view()->bringSubviewToFront(m_topBar);
}

// --- Top bar ---------------------------------------------------------------------------

void SellerDetailViewController::updateNavHeadState(bool state) {
  // A repeated state is ignored, so scrolling only restyles the bar when it crosses the threshold.
  if (state == m_navHeadState) return;
  m_navHeadState = state;
  m_topBar->setOverHeader(state, isAdMode());
  if (m_wantButton) m_wantButton->setHidden(!state || !isAdMode());
  // m_isWanted is set by a successful wantThisAdv and consumed here. On the next state change the
  // new count and wanted picture are copied onto both want buttons, then the flag is cleared.
  if (m_isWanted) {
    CountBadge::put(m_wantButton, m_advWantCount);
    m_topBar->setWantCount(m_advWantCount);
    m_wantButton->setImage(Image::named(QStringLiteral("xiangyao-1@3x")));
    m_topBar->setWanted(true);
    m_isWanted = false;
  }
  view()->bringSubviewToFront(m_topBar);
}
