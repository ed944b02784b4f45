/*
 * buildRoom lays out the header, the participant grid, the user's area at the foot and the back
 * button. It ties the grid's frame to the header through a constraint whose changes call
 * placeForHeader. Each appearance calls reloadData, which tags every load with a serial. Only the
 * newest reply is applied, and it goes on to the subclass's roomLoaded. showCodes fills the code
 * bar in the user's area and builds it on first use.
 */
#include "rooms/BoAwardRoomScreen.h"

#include "api/BoAwardModel.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/RefreshViews.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ProgressHUD.h"
#include "rooms/BoAwardRoomGridView.h"
#include "rooms/BoCodeListAlartView.h"
#include "rooms/BoCodeListBottomView.h"

namespace {
namespace st {
constexpr double kBackTop = 24;
constexpr double kBackSize = 40;
constexpr double kBackLeft = 4;
constexpr double kCodeLeft = 75;
constexpr double kCodeTop = 15;
constexpr double kCodeWidth = 190;
constexpr double kCodeHeight = 40;
}  // namespace st
}  // namespace

BoAwardRoomScreen::BoAwardRoomScreen() {
  // Parented to the screen, so currentModel is not null before the first load.
  m_currentModel = new BoAwardRoomModel;
  m_currentModel->setParent(this);
}

void BoAwardRoomScreen::buildRoom(FLTHeaderView* header, double headerHeight, double parallaxOffset,
                                  double itemWidth, bool gridWithCount) {
  const QRectF b = view()->bounds();
  view()->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  m_headerHeight = headerHeight;
  m_parallaxOffset = parallaxOffset;

  // Framed empty here; placeForHeader gives it its real frame.
  m_grid = new BoAwardRoomGridView(QRectF(), itemWidth, gridWithCount);
  view()->addSubview(m_grid);

  m_header = header;
  m_header->setParallaxOffset(parallaxOffset);
  view()->addSubview(m_header);

  m_ownArea = new View(QRectF(0, b.height() - kOwnAreaHeight, b.width(), kOwnAreaHeight));
  m_ownArea->setBackgroundColor(Qt::white);
  view()->addSubview(m_ownArea);
  m_codeListBG = new View(QRectF(st::kCodeLeft, st::kCodeTop, st::kCodeWidth, st::kCodeHeight));
  m_codeListBG->setHidden(true);
  m_ownArea->addSubview(m_codeListBG);

  m_back = new Button(QRectF(st::kBackLeft, st::kBackTop, st::kBackSize, st::kBackSize));
  m_back->setImage(Image::named("back_btn_w"));
  QPointer<BoAwardRoomScreen> self(this);
  // The guarded pointer makes a tap after the screen is gone do nothing.
  m_back->addAction([self](Button*) {
    if (self) UIViewControllerFLNavBar::backAction(self);
  });
  view()->addSubview(m_back);

  m_headerConstraint = new LayoutConstraint(
      0,
      [self](double c) {
        if (self) self->placeForHeader(c);
      },
      this);
  // Places the header and grid once before the header takes over the constraint.
  placeForHeader(0);
  m_header->setScrollView(m_grid, m_headerConstraint);
}

void BoAwardRoomScreen::placeForHeader(double constant) {
  const QRectF b = view()->bounds();
  m_header->setFrame(QRectF(0, constant, b.width(), m_headerHeight));
  // With a 600-high view, a 200 header and constant 0, the grid runs from 210 to 600 - 70 - 10 =
  // 520 and is 310 high.
  const double top = m_headerHeight + constant + kGridGap;
  const double bottom = b.height() - kOwnAreaHeight - kGridGap;
  m_grid->setFrame(QRectF(kGridSide, top, b.width() - 2 * kGridSide, bottom - top));
  // Enough to scroll the header fully closed however few people joined.
  const double collapsedHeight = bottom - (m_headerHeight - m_parallaxOffset + kGridGap);
  // In that case, with parallax 50, the collapsed height is 520 - 160 = 360 and the minimum
  // content is 360 + 100 + 1 = 461.
  m_grid->setMinimumContentHeight(collapsedHeight + 2 * m_parallaxOffset + 1);
}

void BoAwardRoomScreen::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  // Only when showCodes has already built the bar.
  if (m_codeList) m_codeList->startPulseTimer();
  reloadData(true);
}

void BoAwardRoomScreen::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(false);
}

void BoAwardRoomScreen::reloadData(bool reset) {
  // A newer load replaces one still under way: its record goes and its
  // reply is dropped.
  if (m_loading) delete m_loading.data();
  auto* room = new BoAwardRoomModel;
  room->setParent(this);
  m_loading = room;
  // Replies carry this serial; a reply with an older one returns before touching the screen or the
  // HUD.
  const quint64 serial = ++m_loadSerial;
  ProgressHUD::show();
  QPointer<BoAwardRoomScreen> self(this);
  BoAwardModel::shareModel().getBoAwardRoomInfo(
      room, reset, m_prizemessageid,
      [self, serial](BoAwardRoomModel* loaded, const QString& msg, ResultStatus status) {
        if (!self || serial != self->m_loadSerial) return;
        ProgressHUD::dismiss();
        BoAwardRoomModel* pending = self->m_loading;
        self->m_loading = nullptr;
        // A failed load deletes its own record and keeps the one shown.
        if (!status || !loaded) {
          if (pending) pending->deleteLater();
          FLAlertView::showAlertTitle(QString(), msg, {QStringLiteral("确定")});
          return;
        }
        // The old record is released unless the reply hands back the same object.
        if (self->m_currentModel && self->m_currentModel != loaded)
          self->m_currentModel->deleteLater();
        self->m_currentModel = loaded;
        self->roomLoaded();
      });
}

void BoAwardRoomScreen::showCodes(const QStringList& codes) {
  m_codes = codes;
  m_codeListBG->setHidden(false);
  if (!m_codeList) {
    m_codeList = new BoCodeListBottomView(m_codeListBG->bounds());
    QPointer<BoAwardRoomScreen> self(this);
    // Reads m_codes at tap time, so the pop-up lists the latest codes even though the callback is
    // set once.
    m_codeList->chickAllCodeList = [self] {
      if (!self) return;
      (new BoCodeListAlartView)->showWithCodes(self->m_codes);
    };
    m_codeListBG->addSubview(m_codeList);
  }
  // Every call refreshes the bar, whether new or reused.
  m_codeList->updateCodes(codes);
}
