/*
 * Shows the user's rooms in two tabs, with a table under a toolbar and a hidden empty-state image
 * and text, all built in viewDidLoad. A tab change or a pull sets m_type and m_selected and starts
 * a pull, which loads page 0 with reset. Scrolling to the end calls loadMoreData without reset.
 * Each reply goes through fetched, which drops answers that were replaced, already loading or for
 * a tab the user has left, then stores the model, shows or hides the empty view and keeps
 * load-more only while pages remain. A tap on a row or on a cell's click target ends in
 * selectedCellAtIndexPath, which pushes the room screen for the current tab.
 */
#include "rooms/BoAwardHistoryViewController.h"

#include <QPointer>

#include "api/BoAwardModel.h"
#include "core/model/FLClient.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/ToolBars.h"
#include "core/ui/UIColorHexBinary.h"
#include "core/ui/ViewHelpers.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "rooms/BoAwardNotOpendViewController.h"
#include "rooms/BoAwardOpenedRoomViewController.h"
#include "rooms/BoAwardTableViewCell.h"

const QString BoAwardHistoryViewController::kStoryboard = QStringLiteral("BoAwardHistory");
const QString BoAwardHistoryViewController::kIdentifier =
    QStringLiteral("BoAwardHistoryViewController");
const QString BoAwardHistoryViewController::kNavIdentifier = QStringLiteral("BoAwardHistoryNav");
// These two keys serve as the toolbar buttons' identifiers, the cache keys passed to the model and
// the values m_selected is compared against.
const QString BoAwardHistoryViewController::kNotOpenedKey = QStringLiteral("kAwardNotOpend");
const QString BoAwardHistoryViewController::kOpenedKey = QStringLiteral("kAwardOpend");

namespace {
namespace st {
constexpr double kEmptyTextHeight = 30;
constexpr double kEmptyTextGap = 10;
constexpr double kEmptyFont = 15;
}  // namespace st

// Only the drawn tab's key maps to "1"; any other key, unknown ones included, maps to "2". For
// example, kNotOpenedKey gives "2".
QString typeOf(const QString& tabKey) {
  return tabKey == BoAwardHistoryViewController::kOpenedKey ? QStringLiteral("1")
                                                            : QStringLiteral("2");
}

}  // namespace

BoAwardHistoryViewController::BoAwardHistoryViewController() = default;

void BoAwardHistoryViewController::viewDidLoad() {
  setTitle(QStringLiteral("我的博奖"));
  // Back pops to the lobby, or closes the history the side menu presented.
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
  setNavigationBarShouldUpdateWithGlobalColor(true);

  const QRectF b = view()->bounds();
  view()->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  // The table starts under the toolbar, which is placed at y 0 in initToolBar, so its height is
  // the view's height less kToolBarHeight (44).
  m_table = new TableView(QRectF(0, kToolBarHeight, b.width(), b.height() - kToolBarHeight));
  m_table->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
  m_table->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  view()->addSubview(m_table);

  m_alertImage = new ImageView(Image::named("no_prize_White"));
  // The image is centred in the view, and the text goes 10 points below the image's bottom, 30
  // points tall and as wide as the view.
  m_alertImage->setCenter(QPointF(b.width() / 2, b.height() / 2));
  m_alertImage->setUserInteractionEnabled(false);
  view()->addSubview(m_alertImage);
  m_alertText = new Label(QRectF(0, m_alertImage->frame().bottom() + st::kEmptyTextGap, b.width(),
                                 st::kEmptyTextHeight));
  m_alertText->setFont(Fonts::system(st::kEmptyFont));
  m_alertText->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  m_alertText->setTextAlignment(Qt::AlignCenter);
  m_alertText->setText(QStringLiteral("还没有博奖记录哦"));
  m_alertText->setUserInteractionEnabled(false);
  view()->addSubview(m_alertText);
  // The empty view stays hidden until a load comes back empty or fails.
  showEmpty(false);

  m_table->setDataSource(this);
  m_table->registerCell(BoAwardTableViewCell::kIdentifier, [] { return new BoAwardTableViewCell; });

  // initToolBar adds the pull action to m_table and starts a pull, so it must run after the table
  // exists and its data source is set.
  initToolBar();
  // Opening the history sets the rooms badge count back to zero.
  FLClient::currentClient().setBoAwardRoomTipCount(0);
}

void BoAwardHistoryViewController::initToolBar() {
  const double w = view()->bounds().width();
  m_toolBar = new FLToolBarView(QRectF(0, 0, w, kToolBarHeight));
  m_toolBar->setBackgroundColor(Qt::white);
  m_toolBar->initViewFrame(QSizeF(w, kToolBarHeight));
  m_toolBar->addButtonWithTitle(QStringLiteral("未开奖"), kNotOpenedKey);
  m_toolBar->addButtonWithTitle(QStringLiteral("已开奖"), kOpenedKey);
  m_toolBar->showAnimeWithColor(Qt::red);
  // The toolbar and pull callbacks hold a QPointer, so a callback that fires after the controller
  // is gone does nothing.
  QPointer<BoAwardHistoryViewController> self(this);
  m_toolBar->commitWithTarget([self](Button* tab) {
    if (self) self->showAction(tab);
  });
  view()->addSubview(m_toolBar);
  // The first tab shown is the undrawn one, which requests type "2".
  m_type = typeOf(kNotOpenedKey);
  m_selected = kNotOpenedKey;
  // A pull reloads the current tab from page 0 with reset and without the cache.
  UITableViewPull::addPullAction(m_table, [self] {
    if (self) self->getDataWithType(self->m_type, self->m_selected, false, true);
  });
  UITableViewPull::startPull(m_table);
}

// This does nothing if it is called before viewDidLoad has created the toolbar.
void BoAwardHistoryViewController::selectTab(int index) {
  if (m_toolBar) m_toolBar->switchToWithIndex(index);
}

void BoAwardHistoryViewController::showAction(Button* tab) {
  m_toolBar->showAnimeTo(tab);
  // The button's identifier is the key it was added with in initToolBar, so typeOf maps it to its
  // request type.
  const QString key = UIButtonIdentify::identify(tab).toString();
  m_type = typeOf(key);
  m_selected = key;
  // A reply to the previous tab that is still in flight is dropped later in fetched, because its
  // key no longer matches m_selected.
  UITableViewPull::startPull(m_table);
}

void BoAwardHistoryViewController::loadMoreData() {
  // Load-more passes reset false, so fetched does not end the pull control when its reply arrives.
  getDataWithType(m_type, m_selected, false, false);
}

void BoAwardHistoryViewController::getDataWithType(const QString& type, const QString& cacheKey,
                                                   bool usedCache, bool reset) {
  // Load-more is turned off while a request is under way, so scrolling to the end cannot start a
  // second one; fetched turns it on again.
  UITableViewPull::addInfinite(m_table, false);
  showEmpty(false);
  QPointer<BoAwardHistoryViewController> self(this);
  BoAwardModel::shareModel().getBoAwardHistoryType(
      type, cacheKey, usedCache, reset,
      [self, cacheKey, reset](const std::shared_ptr<BoAwardHistoryModel>& history,
                              const QString& msg, ResultStatus status) {
        if (self) self->fetched(cacheKey, reset, history, msg, status);
      });
}

void BoAwardHistoryViewController::fetched(const QString& tabKey, bool reset,
                                           const std::shared_ptr<BoAwardHistoryModel>& history,
                                           const QString& msg, ResultStatus status) {
  // A load replaced by a newer one, or one asked while another is under way,
  // brings no result: the load still under way ends the controls and shows.
  if (status.is(ResultStatus::Superseded) || status.is(ResultStatus::AlreadyLoading)) return;
  // The status converts to true only on success.
  const bool ok = status;
  // A reply of a tab the user has left is not this list's answer any more.
  if (tabKey != m_selected) return;
  bool more = false;
  if (ok) {
    m_dataModel = history;
    showEmpty(!history || history->itemList().isEmpty());
    m_table->reloadData();
    // currentPage is compared as a zero-based page. With page 0 of 3 pages, 1 < 3 and load-more
    // stays; with page 2 of 3, 3 < 3 is false and it stops.
    more = history && history->currentPage() + 1 < history->totalPage();
  } else {
    // On failure m_dataModel and the table are left as they were, but the empty view shows and the
    // server's message is alerted.
    showEmpty(true);
    FLAlertView::showAlertTitle(QString(), msg, {QStringLiteral("确定")});
  }
  // Load-more stays only while pages remain; it stops turning either way.
  QPointer<BoAwardHistoryViewController> self(this);
  UITableViewPull::addInfinite(m_table, more, [self] {
    if (self) self->loadMoreData();
  });
  // Only loads that came from a pull or a tab change end the pull control.
  if (reset) UITableViewPull::resetPull(m_table);
}

void BoAwardHistoryViewController::showEmpty(bool empty) {
  m_alertImage->setHidden(!empty);
  m_alertText->setHidden(!empty);
}

int BoAwardHistoryViewController::rowState(const QString& tabKey,
                                           const BoAwardHistoryModelItem& item) {
  if (tabKey != kOpenedKey) return -1;
  // A non-numeric iswin reads as 0 and so counts as not won. For example, "1" gives 1 and "0"
  // gives 0.
  return item.iswin().toLongLong() != 0 ? 1 : 0;
}

int BoAwardHistoryViewController::numberOfRows(TableView*, int) {
  // Before the first successful load there is no model, so the table has zero rows.
  return m_dataModel ? int(m_dataModel->itemList().size()) : 0;
}

TableViewCell* BoAwardHistoryViewController::cellForRow(TableView* table,
                                                        const IndexPath& indexPath) {
  auto* cell = static_cast<BoAwardTableViewCell*>(
      table->dequeueReusableCell(BoAwardTableViewCell::kIdentifier));
  // value() gives a default item for a row out of range instead of failing.
  const BoAwardHistoryModelItem item = m_dataModel->itemList().value(indexPath.row);
  cell->setHistoryAwardPath(item.imgpath());
  cell->setHistoryAwardName(item.name());
  cell->setHistoryAwardOpenTime(item.opentime());
  QPointer<BoAwardHistoryViewController> self(this);
  // The click target is set again on each dequeue, so a reused cell reports through this
  // controller.
  cell->setClickTarget([self](BoAwardTableViewCell* c) {
    if (self) self->selectedAtIndexpath(c);
  });
  // The state depends on the tab shown now, so undrawn rows always get -1.
  cell->setHistoryAwardState(rowState(m_selected, item));
  return cell;
}

double BoAwardHistoryViewController::heightForRow(TableView*, const IndexPath&) {
  return BoAwardTableViewCell::kHeight;
}

void BoAwardHistoryViewController::didSelectRow(TableView*, const IndexPath& indexPath) {
  selectedCellAtIndexPath(indexPath);
}

void BoAwardHistoryViewController::selectedAtIndexpath(BoAwardTableViewCell* cell) {
  // A cell that is no longer in the table has no index path, and the tap is ignored.
  if (const auto path = m_table->indexPathForCell(cell)) selectedCellAtIndexPath(*path);
}

void BoAwardHistoryViewController::selectedCellAtIndexPath(const IndexPath& indexPath) {
  // A row outside the current model is ignored, since the list can be replaced between a tap and
  // its handling.
  if (!m_dataModel || indexPath.row < 0 || indexPath.row >= m_dataModel->itemList().size()) return;
  const BoAwardHistoryModelItem item = m_dataModel->itemList().at(indexPath.row);
  const bool opened = m_selected == kOpenedKey;
  ViewController* screen = UIViewControllerFLNavBar::getControllerByStoryboardName(
      kStoryboard, opened ? BoAwardOpenedRoomViewController::kIdentifier
                          : BoAwardNotOpendViewController::kIdentifier);
  // A screen that is not a BoAwardRoomScreen cannot take the room id, so it is deleted and nothing
  // is pushed.
  auto* room = qobject_cast<BoAwardRoomScreen*>(screen);
  if (!room) {
    delete screen;
    return;
  }
  room->setPrizemessageid(item.prizemessageid());
  // Without a navigation controller the new screen is deleted rather than left without an owner.
  if (NavigationController* nav = navigationController())
    nav->pushViewController(room, true);
  else
    delete room;
}
