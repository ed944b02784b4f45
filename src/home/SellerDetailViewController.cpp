#include "home/SellerDetailViewController.h"

#include <QUrl>

#include "api/HomeADEndpoints.h"
#include "api/HomeADModel.h"
#include "api/UserPrizeModel.h"
#include "comments/CommentInputBar.h"
#include "comments/TalbleCell.h"
#include "core/model/UserInfoItem.h"
#include "core/net/OfficialSettings.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "home/AdvDetailTableViewCell.h"
#include "home/CountBadge.h"
#include "home/HomeLog.h"
#include "home/HomeShell.h"
#include "home/SellerAwardTableViewCell.h"
#include "home/ShakeShareService.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace st {
constexpr double kButtonSize = 34;
constexpr double kButtonTop = 25;
constexpr double kSideInset = 10;
constexpr double kTitleFont = 17;
constexpr double kWantRight = 8;
constexpr double kWantAboveHeader = 16;
constexpr double kTallScreen = 736;
constexpr double kTallScreenExtra = 50;
constexpr double kHeaderOverdraw = 20;
constexpr double kHudDelay = 0.2;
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

void SellerDetailViewController::setDetailId(const QString& detailId, const QString& identify) {
  m_detailId = detailId;
  m_currentIdentify = identify;
}

void SellerDetailViewController::viewDidLoad() {
  const double w = view()->bounds().width();
  const double h = view()->bounds().height();
  m_isWanted = false;
  view()->setBackgroundColor(UIColorHexBinary::groupTableBackgroundColor());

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
    const double header =
        self->m_table->tableHeaderView() ? self->m_table->tableHeaderView()->frame().height() : 0;
    self->updateNavHeadState(!(scroll->contentOffset().y() > header));
  };
  m_table->willBeginDragging = [self](ScrollView*) {
    // Dragging the table closes the keyboard; the typed text stays.
    if (self && self->m_bar) self->m_bar->tagsControl()->tagInputField()->resignFirstResponder();
  };
  view()->addSubview(m_table);

  buildTopBar();
  m_navHeadState = false;
  updateNavHeadState(true);
  setNavigationBarShouldUpdateWithGlobalColor(true);

  // The placeholder header: the loading animation centred.
  const Image placeholder = Image::named(QStringLiteral("sellerDetail_load"));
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
  buildWantButton(headerHeight);
  m_navTitle->setText(QString());
  view()->bringSubviewToFront(m_navBackView);

  loadPage();
  if (isAdMode()) {
    updateOwnPrizeList();
    getCommentsList();
  }
}

void SellerDetailViewController::buildTopBar() {
  const double w = view()->bounds().width();
  m_navBackView = new View(QRectF(0, 0, w, kTopBarHeight));
  m_navBack = new Button(QRectF(st::kSideInset, st::kButtonTop, st::kButtonSize, st::kButtonSize));
  m_navBack->setImage(Image::named(QStringLiteral("back_btn_w")));
  m_navShare = new Button(QRectF(w - st::kSideInset - st::kButtonSize, st::kButtonTop,
                                 st::kButtonSize, st::kButtonSize));
  m_navShare->setImage(Image::named(QStringLiteral("nav_share_w")));
  m_navWant = new Button(QRectF(m_navShare->frame().left() - 6 - st::kButtonSize, st::kButtonTop,
                                st::kButtonSize, st::kButtonSize));
  m_navWant->setImage(Image::named(QStringLiteral("icon_cant_want")));
  m_navTitle = new Label(QRectF(60, st::kButtonTop, w - 120 - st::kButtonSize, st::kButtonSize));
  m_navTitle->setTextColor(Qt::white);
  m_navTitle->setFont(Fonts::boldSystem(st::kTitleFont));
  m_navTitle->setTextAlignment(Qt::AlignCenter);
  for (View* v : std::initializer_list<View*>{m_navBack, m_navShare, m_navWant, m_navTitle})
    m_navBackView->addSubview(v);
  m_navBack->addAction([this](Button*) { navBackButtonPressed(); });
  m_navShare->addAction([this](Button*) { navShareButtonPressed(); });
  m_navWant->addAction([this](Button*) { wantThisAdv(); });
  view()->addSubview(m_navBackView);
}

void SellerDetailViewController::buildWantButton(double headerHeight) {
  const double w = view()->bounds().width();
  const QSizeF size = m_navShare->frame().size();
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
  QRectF f = header->frame();
  f.setHeight(height);
  auto* holder = new View(QRectF(0, 0, view()->bounds().width(), height));
  holder->setClipsToBounds(false);
  holder->addSubview(header);
  header->setFrame(QRectF(QPointF(0, 0), header->frame().size()));
  m_table->setTableHeaderView(holder);
}

void SellerDetailViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  if (m_wantButton) m_wantButton->setHidden(!isAdMode() || !m_navHeadState);
  // Observed again at each appearance: a screen pushed over this one ended it.
  if (m_bar) m_bar->startObserving();
}

void SellerDetailViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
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
  const bool adMode = isAdMode();
  auto done = [self, adMode](const QVariantMap& data, const QString& msg, bool ok) {
    ProgressHUD::dismiss();
    if (!self) return;
    --self->m_pendingLoads;
    if (!ok) {
      FLAlertView::showAlertTitle(QString(), msg, {QStringLiteral("确定")});
      return;
    }
    const QString key = adMode ? HomeADEndpoints::kQueryAdvDetail.keys().desKey
                               : HomeADEndpoints::kQueryShopDetail.keys().desKey;
    self->showPage(AdvDetailModel::initWithDic(data, key), data);
  };
  if (adMode)
    HomeADModel::sharedModel().queryAdvDetailWithAdvid(m_detailId, done);
  else
    HomeADModel::sharedModel().queryShopDetailWithShopid(m_detailId, done);
}

void SellerDetailViewController::showPage(const AdvDetailModel& model, const QVariantMap& data) {
  m_currentModel = model;
  if (isAdMode()) {
    m_shopName = model.advname();
    m_advWantCount = data.value(QStringLiteral("countAdvWant")).toString();
    m_shareCount = data.value(QStringLiteral("shareCount")).toString();
    m_userCountWant = data.value(QStringLiteral("userCountWant")).toString();
  }
  refreshPage();
}

void SellerDetailViewController::refreshPage() {
  const QString shop = m_currentModel->shopname();
  m_navTitle->setText(shop);
  setTitle(shop);
  QPointer<SellerDetailViewController> self(this);
  const QUrl logo(m_currentModel->logo());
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
  auto* header = new ImageView(QRectF(0, 0, w, h + st::kHeaderOverdraw));
  header->setContentMode(ImageView::ScaleAspectFill);
  header->setClipsToBounds(true);
  header->setImage(picture);
  setHeaderView(header, h);
  m_headerPicture = true;
  const bool wanted = m_userCountWant == QStringLiteral("1");
  m_wantButton->setImage(
      Image::named(wanted ? QStringLiteral("xiangyao-1@3x") : QStringLiteral("xiangyao@3x")));
  m_navWant->setImage(
      Image::named(wanted ? QStringLiteral("iv_collect") : QStringLiteral("icon_cant_want")));
  view()->bringSubviewToFront(m_wantButton);
  if (m_advWantCount.toInt() > 0) {
    CountBadge::put(m_wantButton, m_advWantCount);
    CountBadge::put(m_navWant, m_advWantCount);
  }
  if (m_shareCount.toInt() > 0) CountBadge::put(m_navShare, m_shareCount);
  view()->bringSubviewToFront(m_navBackView);
}

// --- Top bar ---------------------------------------------------------------------------

void SellerDetailViewController::updateNavHeadState(bool state) {
  if (state == m_navHeadState) return;
  m_navHeadState = state;
  const Image backdrop = state ? Image::named(QStringLiteral("SJ_buttonback")) : Image();
  m_navBack->setBackgroundImage(backdrop);
  m_navShare->setBackgroundImage(backdrop);
  m_navWant->setHidden(state || !isAdMode());
  m_navBackView->setBackgroundColor(state ? QColor(Qt::transparent)
                                          : UIColorHexBinary::detailTopBarSolidColor());
  m_navTitle->setHidden(state);
  if (m_wantButton) m_wantButton->setHidden(!state || !isAdMode());
  if (m_isWanted) {
    CountBadge::put(m_wantButton, m_advWantCount);
    CountBadge::put(m_navWant, m_advWantCount);
    m_wantButton->setImage(Image::named(QStringLiteral("xiangyao-1@3x")));
    m_navWant->setImage(Image::named(QStringLiteral("iv_collect")));
    m_isWanted = false;
  }
  view()->bringSubviewToFront(m_navBackView);
}

void SellerDetailViewController::navBackButtonPressed() {
  UIViewControllerFLNavBar::backAction(this);
}

// --- Want and share ----------------------------------------------------------------------

void SellerDetailViewController::wantThisAdv() {
  if (!isAdMode()) return;
  // A guest meets the sign-in gate rather than sending an empty account.
  if (!HomeShell::shared().login(this)) return;
  ProgressHUD::show();
  QPointer<SellerDetailViewController> self(this);
  const UserInfoItem& user = UserInfoItem::sharedUser();
  HomeADModel::sharedModel().IwangtWithAdvId(
      m_detailId, user.accountId(), user.sign(),
      [self](const QVariantMap& reply, const QString& msg, bool ok) {
        ProgressHUD::dismiss();
        QString text = reply.value(QStringLiteral("message")).toString();
        if (text.isEmpty()) text = reply.value(QStringLiteral("msg")).toString();
        if (text.isEmpty()) text = msg;
        if (!ok) {
          // A refusal or a failed request is shown as one; counts stay.
          MainQueue::main().postAfter(st::kHudDelay,
                                      [text] { ProgressHUD::showErrorWithStatus(text); });
          return;
        }
        MainQueue::main().postAfter(st::kHudDelay,
                                    [text] { ProgressHUD::showSuccessWithStatus(text); });
        if (!self) return;
        const QString count = QString::number(self->m_advWantCount.toInt() + 1);
        CountBadge::put(self->m_wantButton, count);
        self->m_wantButton->setImage(Image::named(QStringLiteral("xiangyao-1@3x")));
        self->m_advWantCount = count;
        self->m_isWanted = true;
      });
}

void SellerDetailViewController::navShareButtonPressed() {
  QPointer<SellerDetailViewController> self(this);
  ShakeShareService::shared().pick([self](const QString& platform) {
    if (platform.isEmpty() || !self || !self->m_currentModel) return;
    const OfficialSettings& settings = OfficialSettings::shared();
    QString text;
    if (self->isAdMode())
      text = QStringLiteral("%1 奖品在免费摇奖平台（蕨光灯APP）等您来拿，先到先摇，奖品多多！")
                 .arg(self->m_currentModel->advname());
    else
      text =
          QStringLiteral(
              "%1 在 "
              "免费摇奖平台（蕨光灯APP）上奖品大放送，等您来拿，先到先摇，摇完即止，下载地址：%2")
              .arg(self->m_currentModel->shopname(), settings.downloadPage);
    Image picture;
    if (Window* window = Application::frontWindow()) picture = Image(window->grab());
    ShakeShareService::shared().share(
        {platform}, text, picture, QStringLiteral("蕨光灯"), settings.downloadShort, self,
        [self](bool ok) {
          if (!ok || !self) return;
          // Only an ad earns the extra shake: a shop id is no ad id.
          if (self->isAdMode()) ShakeShareService::shared().grantShake(self->m_detailId);
          FLAlertView::showAlertTitle(QString(), kShareSuccessText, {QStringLiteral("确定")});
          if (self->isAdMode()) {
            self->m_shareCount = QString::number(self->m_shareCount.toInt() + 1);
            CountBadge::put(self->m_navShare, self->m_shareCount);
          }
        });
  });
}
