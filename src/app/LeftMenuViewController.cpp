/*
 * Runs the side-menu screen: a header for the guest or signed-in user, a table for one of two
 * menus, and a bottom bar that opens the location, feedback and settings screens. m_menuType (0
 * for the default menu, 1 for the user's) picks which list m_menuDatas holds and which cell class
 * the table builds, and changeLeftContent flips it. Choosing a row goes through switchToMenuIndex,
 * which either replaces the root screen through HomeRootVCManagers for default entries or presents
 * the screen over the menu for user entries. Location, login, logout, user-info and message-count
 * notifications keep the header, bar and rows current; viewDidLoad subscribes to them and the
 * destructor removes them.
 */
#include "app/LeftMenuViewController.h"

#include "app/AppLog.h"
#include "app/HomeRootVCManagers.h"
#include "app/LeftMenuCell.h"
#include "app/LeftMenuUserInfoCell.h"
#include "app/LoginOptions.h"
#include "community/FLLocaltionManager.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLAlertView.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

namespace {
namespace st {
constexpr double kBarFontSize = 13;
// Switching menus: the new rows slide this far in while they fade in.
constexpr double kSlideOffset = 12;
constexpr double kSlideDuration = 0.25;
}  // namespace st

// Creates one bottom-bar button in the bar's white, 13-point style and adds it to parent.
Button* makeBarButton(View* parent, const QRectF& frame, const QString& icon,
                      const QString& title) {
  auto* button = new Button(frame);
  button->setImage(Image::named(icon));
  button->setTitle(title);
  button->setTitleColor(Qt::white);
  button->setFont(Fonts::system(st::kBarFontSize));
  parent->addSubview(button);
  return button;
}

}  // namespace

LeftMenuViewController::LeftMenuViewController() = default;

// Every observer lambda captures this, so all subscriptions are removed before the object goes
// away.
LeftMenuViewController::~LeftMenuViewController() {
  NotificationCenter::defaultCenter().removeObserver(this);
  // The header off screen has no parent view to delete it.
  if (m_notLoginHeaderView && !m_notLoginHeaderView->superview())
    delete m_notLoginHeaderView.data();
  if (m_loginHeaderView && !m_loginHeaderView->superview()) delete m_loginHeaderView.data();
}

// Lets Storyboard build this screen for the name LeftMenu and the ID LeftMenuViewController.
void LeftMenuViewController::registerScreen() {
  Storyboard::registerScreen("LeftMenu", "LeftMenuViewController",
                             [] { return new LeftMenuViewController; });
}

void LeftMenuViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setViewShouldUpdateWithGlobalColor(true);
  const QRectF screen = Screen::bounds();
  view()->setFrame(screen);

  // The menu opens on the default table.
  m_menuType = 0;
  m_menuDatas = LeftMenuModel::instance().getDatasByDefaultMenus();

  m_tableHeaderView = new View(QRectF(0, kHeaderTop, kMenuWidth, UserLoginHeadView::kHeight));
  view()->addSubview(m_tableHeaderView);
  // The table fills the space between the header and the bottom bar.
  const double tableTop = kHeaderTop + UserLoginHeadView::kHeight;
  m_menuTableView =
      new TableView(QRectF(0, tableTop, kMenuWidth, screen.height() - tableTop - kBottomBarHeight));
  m_menuTableView->setBackgroundColor(Qt::transparent);
  m_menuTableView->registerCell(LeftMenuCell::kIdentifier, [] { return new LeftMenuCell; });
  m_menuTableView->registerCell(LeftMenuUserInfoCell::kIdentifier,
                                [] { return new LeftMenuUserInfoCell; });
  m_menuTableView->setDataSource(this);
  view()->addSubview(m_menuTableView);
  // The bar must exist before the location notification below, because that handler writes the
  // location button's title.
  buildBottomBar();

  if (UserInfoItem::sharedUser().isLogin())
    creatLoginHeader();
  else
    creatNotLoginHeader();
  // Row 0 is Home in the default menu, and its cell sweeps in its highlight when the table loads.
  m_selectedItem = 0;

  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(this, kFLNotificationLocationChanged,
                     [this](const Notification& n) { notifyUpdateLocaltionDatas(n.userInfo); });
  const QVariantList locations = FLClient::currentClient().selectedLocations();
  // Posting the last saved location right after subscribing runs the handler above at once, so the
  // button shows the saved city name from the start.
  if (!locations.isEmpty()) center.post(kFLNotificationLocationChanged, locations.last().toMap());
  center.addObserver(this, kFLNotificationChangeToMenu,
                     [this](const Notification& n) { notifyUpdateDatas(n.userInfo); });
  center.addObserver(this, kFLNotificationForUserLogout,
                     [this](const Notification&) { notifyUpdateUserInfo(); });
  center.addObserver(this, kFLNotificationForUserLogin,
                     [this](const Notification&) { notifyUpdateUserInfo(); });
  center.addObserver(this, kFLNotificationForUserInfoUpdate,
                     [this](const Notification&) { leftMenuShuoldUpdate(); });
  center.addObserver(this, kFLNotificationForMessagePoolCountChanged,
                     [this](const Notification&) { leftMenuShuoldUpdate(); });
  m_menuTableView->reloadData();
  // Automatic location starts after setup, and its result arrives later through a callback.
  startUpSetLocation();
}

void LeftMenuViewController::buildBottomBar() {
  const double y = Screen::height() - kBottomBarHeight;
  // Three equal buttons sit side by side at x 0, w and 2w, each a third of the menu width.
  const double w = kMenuWidth / 3;
  m_localButton = makeBarButton(view(), QRectF(0, y, w, kBottomBarHeight), "celan_location",
                                QStringLiteral("定位"));
  m_fkButton = makeBarButton(view(), QRectF(w, y, w, kBottomBarHeight), "celan_feedback",
                             QStringLiteral("反馈"));
  m_settingButton = makeBarButton(view(), QRectF(2 * w, y, w, kBottomBarHeight), "celan_setting",
                                  QStringLiteral("设置"));
  m_localButton->addAction([this](Button*) { localButtonPressed(); });
  m_fkButton->addAction([this](Button*) { fkButtonPressed(); });
  m_settingButton->addAction([this](Button*) { settingButtonPressed(); });
}

void LeftMenuViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // Each time the menu appears showing the default table, the selected row's bar sweeps in again.
  if (m_menuType == 0) updateLeftMenuAnime();
}

void LeftMenuViewController::notifyUpdateLocaltionDatas(const QVariantMap& userInfo) {
  // The title follows the notification only while the client has saved locations. With none, it
  // falls back to the plain label whatever the user info says.
  if (!FLClient::currentClient().selectedLocations().isEmpty())
    m_localButton->setTitle(userInfo.value(SYSTEM_SELECTED_LOCATION_CityName).toString());
  else
    m_localButton->setTitle(QStringLiteral("定位"));
}

void LeftMenuViewController::notifyUpdateUserInfo() {
  // The header is chosen first, and changeLeftContent then tells the login header, if one was ever
  // built, which menu is showing.
  if (UserInfoItem::sharedUser().isLogin())
    creatLoginHeader();
  else
    creatNotLoginHeader();
  // Always ends in the default menu.
  m_menuType = 1;
  // changeLeftContent flips 1 to 0, so the default rows are rebuilt even when the default menu was
  // already showing.
  changeLeftContent();
}

void LeftMenuViewController::leftMenuShuoldUpdate() {
  // Only the user's menu shows counts and amounts, so the default menu ignores these updates. The
  // user's rows are rebuilt to pick up fresh values.
  if (m_menuType == 0) return;
  m_menuDatas = LeftMenuModel::instance().getDatasByUserInfoMenus();
  m_menuTableView->reloadData();
}

void LeftMenuViewController::notifyUpdateDatas(const QVariantMap& userInfo) {
  switchToMenuName(userInfo.value(FLUserInfoKeys::kMenuTypeIdentify).toInt(),
                   userInfo.value(FLUserInfoKeys::kMenuStoryboardid).toString());
}

void LeftMenuViewController::switchToMenuName(int type, const QString& storyboardID) {
  // changeLeftContent toggles rather than sets the type. For example, type 1 with MessageCenterNav
  // while the default menu shows flips to the user's menu and then selects its row 3.
  if (type != m_menuType) changeLeftContent();
  // The first row with that ID wins: HomeADListNav finds Home in the default menu and the
  // collection row in the user's menu.
  for (int row = 0; row < m_menuDatas.size(); ++row) {
    if (m_menuDatas[row].storyboardID == storyboardID) {
      switchToMenuIndex(row);
      return;
    }
  }
  // If no row has that ID, the menu stays as switched and only the alert appears.
  FLAlertView::showAlertTitle(QString(), QStringLiteral("抱歉，页面暂不存在！"),
                              {QStringLiteral("确定")});
}

void LeftMenuViewController::changeLeftContent() {
  m_menuDatas.clear();
  m_menuType = 1 - m_menuType;
  m_menuDatas = LeftMenuModel::instance().getDatasByType(m_menuType);
  if (m_loginHeaderView) m_loginHeaderView->setMenuType(m_menuType);
  m_menuTableView->reloadData();
  // The new rows slide in from the top (user menu) or the bottom (default menu).
  const double from = m_menuType == 1 ? -st::kSlideOffset : st::kSlideOffset;
  // Only the cells visible after the reload are animated. Each jumps 12 points off its place and
  // turns transparent without animation, then moves back and fades in over 0.25 s.
  for (TableViewCell* cell : m_menuTableView->visibleCells()) {
    const QRectF f = cell->frame();
    View::performWithoutAnimation([&] {
      cell->setFrame(f.translated(0, from));
      cell->setAlpha(0);
    });
    View::animate(st::kSlideDuration, [cell, f] {
      cell->setFrame(f);
      cell->setAlpha(1);
    });
  }
}

void LeftMenuViewController::setSelectedHighlight(bool on) {
  // The cast yields null for a LeftMenuUserInfoCell, so this does nothing in the user's menu. In
  // the default menu it starts or stops the selected row's sweep.
  if (auto* cell = dynamic_cast<LeftMenuCell*>(m_menuTableView->cellForRow({0, m_selectedItem})))
    cell->setIsShowAnimate(on);
}

void LeftMenuViewController::switchToMenuIndex(int row) {
  // A row outside the current list is ignored.
  if (row < 0 || row >= m_menuDatas.size()) return;
  const LeftMenuItem item = m_menuDatas[row];
  // The collection entry always rebuilds the home screen from either menu without moving
  // m_selectedItem. Turning the highlight off and back on replays the sweep on the row already
  // selected.
  if (item.entry == LeftMenuItem::Entry::Collection) {
    MenuClick::share().clickValue = 1;
    setSelectedHighlight(false);
    HomeRootVCManagers::sharedManagers().setSelectedRootVC(item, true);
    updateLeftMenuAnime();
    return;
  }
  // Home records the choice and then goes on like any other entry.
  if (item.entry == LeftMenuItem::Entry::Home) MenuClick::share().clickValue = 2;
  if (item.storyboardID.isEmpty()) return;
  // In the user's menu the entry opens over the menu, and the selection stays as it was.
  if (m_menuType != 0) {
    present(item.storyboardName, item.storyboardID);
    return;
  }
  // Choosing the selected row again keeps its screen and only closes the menu. Another row gets a
  // new root screen, and the old row's bar is switched off first.
  if (row == m_selectedItem) {
    HomeRootVCManagers::sharedManagers().setSelectedRootVC(item, false);
  } else {
    setSelectedHighlight(false);
    HomeRootVCManagers::sharedManagers().setSelectedRootVC(item, true);
  }
  m_selectedItem = row;
  // The bar sweeps in on the row that is now selected.
  updateLeftMenuAnime();
}

void LeftMenuViewController::updateLeftMenuAnime() {
  setSelectedHighlight(true);
}

void LeftMenuViewController::present(const QString& storyboardName, const QString& storyboardID) {
  // A screen Storyboard cannot build is reported with the missing-page alert instead of being
  // presented.
  if (ViewController* screen = Storyboard::instantiate(storyboardName, storyboardID))
    presentViewController(screen, true);
  else
    LeftMenuMissingScreen::report(storyboardName, storyboardID);
}

void LeftMenuViewController::creatNotLoginHeader() {
  // The header is built once and reused. Its callbacks hold a guarded pointer, so they do nothing
  // once this controller is gone.
  if (!m_notLoginHeaderView) {
    m_notLoginHeaderView = new UserNotLoginHeadView;
    QPointer<LeftMenuViewController> self(this);
    m_notLoginHeaderView->loginAction = [self] {
      if (self) self->present("Login", "LoginNav");
    };
    m_notLoginHeaderView->registerAction = [self] {
      if (self) self->present("Login", "RegisterNav");
    };
  }
  if (m_loginHeaderView) m_loginHeaderView->removeFromSuperview();
  // Removing before adding keeps a header from being added twice when the same state is shown
  // again. The header taken off stays alive for the destructor to delete.
  m_notLoginHeaderView->removeFromSuperview();
  m_tableHeaderView->addSubview(m_notLoginHeaderView);
}

void LeftMenuViewController::creatLoginHeader() {
  if (!m_loginHeaderView) {
    m_loginHeaderView = new UserLoginHeadView;
    m_loginHeaderView->delegate = this;
  }
  if (m_notLoginHeaderView) m_notLoginHeaderView->removeFromSuperview();
  m_loginHeaderView->removeFromSuperview();
  // Each switch to the login header refreshes its user details and tells it which menu is showing.
  m_loginHeaderView->updateUserInfo();
  m_loginHeaderView->setMenuType(m_menuType);
  m_tableHeaderView->addSubview(m_loginHeaderView);
}

// Each of the three delegate callbacks opens its screen over the menu, whichever header view sent
// it.
void LeftMenuViewController::headTouched(UserLoginHeadView*) {
  present("UserInfo", "UserInfoNva");
}

void LeftMenuViewController::showPoints(UserLoginHeadView*) {
  present("RirCoinDetail", "RirCoinDetailNav");
}

void LeftMenuViewController::showPrizePool(UserLoginHeadView*) {
  present("PrizePool", "PrizePoolNav");
}

// Each bottom-bar button opens its screen over the menu.
void LeftMenuViewController::localButtonPressed() {
  present("FLLocation", "FLLocationNav");
}

void LeftMenuViewController::fkButtonPressed() {
  // The app's own feedback form stands in for the phone's feedback kit.
  present("Feedback", "FeedBackTableViewController");
}

void LeftMenuViewController::settingButtonPressed() {
  present("Setting", "SettingNav");
}

void LeftMenuViewController::startUpSetLocation() {
  QPointer<LeftMenuViewController> self(this);
  // The request is asynchronous. A result without a district, or without a matching area ID, is
  // only logged and changes nothing.
  FLLocaltionManager::shareManager().getCurrentLocation(
      [self](const std::optional<Placemark>& place, const QString& msg) {
        if (!self) return;
        if (!place || place->subLocality.isEmpty()) {
          qCInfo(lcApp).noquote() << "automatic location gave no district:" << msg;
          return;
        }
        const auto id = FLLocaltionManager::shareManager().getAutoCityID(place->administrativeArea,
                                                                         place->subLocality);
        if (!id || id->isEmpty()) {
          qCInfo(lcApp).noquote() << "no area id for" << place->subLocality;
          return;
        }
        // On success, the district is saved among the client's locations and becomes the user's
        // area.
        FLClient::currentClient().addNewLocal(place->subLocality, *id);
        UserInfoItem::sharedUser().setUserAreaID(*id);
      });
}

// There is one section, and its row count is the current list's length.
int LeftMenuViewController::numberOfRows(TableView*, int) {
  return int(m_menuDatas.size());
}

double LeftMenuViewController::heightForRow(TableView*, const IndexPath& indexPath) {
  // A row outside the list gets a default-constructed item with height 0.
  return m_menuDatas.value(indexPath.row).itemHeight;
}

TableViewCell* LeftMenuViewController::cellForRow(TableView* table, const IndexPath& indexPath) {
  const LeftMenuItem item = m_menuDatas.value(indexPath.row);
  // The cell class follows the menu type, and the casts rely on the identifiers registered in
  // viewDidLoad.
  if (m_menuType == 0) {
    auto* cell = static_cast<LeftMenuCell*>(table->dequeueReusableCell(LeftMenuCell::kIdentifier));
    cell->iconImage()->setImage(Image::named(item.iconName));
    cell->titleLabel()->setText(item.itemTitle);
    // Only the selected row sweeps in its bar; other reused cells have theirs hidden.
    cell->setIsShowAnimate(indexPath.row == m_selectedItem);
    return cell;
  }
  auto* cell = static_cast<LeftMenuUserInfoCell*>(
      table->dequeueReusableCell(LeftMenuUserInfoCell::kIdentifier));
  // A reused cell may still show another row's badge or amount, so it is cleared first.
  cell->reset();
  cell->cellIcon()->setImage(Image::named(item.iconName));
  cell->cellTitle()->setText(item.itemTitle);
  switch (item.entry) {
    case LeftMenuItem::Entry::RewardDetail: {
      const QString bonus = UserInfoItem::sharedUser().totalbonus();
      // An empty total bonus shows as 0.0 元, and a bonus of 12.5 shows as 12.5 元.
      cell->setRirCoinCount(
          QStringLiteral("%1 元").arg(bonus.isEmpty() ? QStringLiteral("0.0") : bonus));
      break;
    }
    case LeftMenuItem::Entry::BoAwardHistory:
      // A count below 1 leaves the reset row without a badge.
      cell->setTipCount(FLClient::currentClient().boAwardRoomTipCount());
      break;
    case LeftMenuItem::Entry::MessageCenter:
      cell->setTipCount(FLClient::currentClient().messageCenterTipCount());
      break;
    default:
      break;
  }
  return cell;
}

void LeftMenuViewController::didSelectRow(TableView*, const IndexPath& indexPath) {
  const LeftMenuItem item = m_menuDatas.value(indexPath.row);
  // A guest choosing an entry that needs sign-in gets the login flow, and the selection does not
  // change.
  if (!UserInfoItem::sharedUser().isLogin() && item.mustLogin) {
    LoginOptions::judgeLoginWithRootViewController(this);
    return;
  }
  switchToMenuIndex(indexPath.row);
}
