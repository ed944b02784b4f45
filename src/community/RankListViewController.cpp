/*
 * Drives the leader-board screen: a collapsing header, column titles, a rounded list and an alert
 * label, with the board tabs inside the header. A tab choice goes to switchToIdentify(). That
 * method either fetches one of the global boards or, for the friends' board, waits for the address
 * book and then calls requestJunior(). Both replies reach showBoard(), which stores the model and
 * calls updateHeaderInfo(); that fills the header and reloads the list this controller feeds as
 * its data source. Each reply is dropped if the board or the account has changed meanwhile.
 * m_juniorWaiting ties the address-book callback, the spinner and the destructor together.
 */
#include "community/RankListViewController.h"

#include <utility>

#include "community/CommunityLog.h"
#include "community/RankListHeader.h"
#include "community/RankListTableViewCell.h"
#include "core/model/ReadFriends.h"
#include "core/model/SignedInUserWatch.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/Routes.h"
#include "core/ui/ToolBars.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ProgressHUD.h"

namespace {
namespace st {
constexpr double kParallaxOffset = RankListHeader::kParallaxOffset;
constexpr double kSwitchHeight = 26;
constexpr double kSwitchFontSize = 13;
constexpr double kSideInset = 5;
constexpr double kColumnHeight = 30;
constexpr double kColumnFont = 13;
constexpr double kRankColumnLeft = 13;
constexpr double kNameColumnLeft = 115;
constexpr double kCountColumnWidth = 120;
constexpr double kTableRadius = 5;
constexpr double kAlertTop = 60;
constexpr double kAlertHeight = 80;
}  // namespace st

// These two board keys measure counts of items or draws rather than points, and countsNum()
// compares against them.
const QString kWinning = QStringLiteral("kqueryWinningIntegralRank");
const QString kDrawing = QStringLiteral("kqueryDrawingIntegralRank");
}  // namespace

const QString RankListViewController::kNoContactsText =
    QStringLiteral("通讯录获取权限被关闭，请到设置-隐私-通讯录打开对蕨光灯的授权!");

// The function-local static is built on first use and shared afterwards. Its order sets the tab
// order and the index each tab gets in the switch bar.
const QList<RankListViewController::Board>& RankListViewController::boards() {
  static const QList<Board> list{
      {"kqueryRichIntegralRank", "富豪榜", "摇币"},
      {"kqueryTradingIntegralRank", "生财榜", "交易获得摇币"},
      {"kqueryWinningIntegralRank", "好运榜", "获得奖品个数"},
      {"kqueryDrawingIntegralRank", "摇神榜", "摇奖次数"},
      {RankListModel::kJuniorCacheKey, "小伙伴榜", "摇币"},
  };
  return list;
}

RankListViewController::~RankListViewController() {
  // The spinner of a friends' board still waiting for the address book goes
  // with the screen.
  if (m_juniorWaiting) ProgressHUD::dismiss();
}

// The winning and drawing boards show an item's num(), and every other board shows allpoints().
bool RankListViewController::countsNum(const QString& identify) const {
  return identify == kWinning || identify == kDrawing;
}

void RankListViewController::viewDidLoad() {
  setTitle(QStringLiteral("榜单"));
  setNavigationBarShouldUpdateWithGlobalColor(true);
  UIViewControllerFLNavBar::setHomeLeftBarItem(this);
  View* root = view();
  root->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  const double w = root->bounds().width();

  m_header = new RankListHeader(QRectF(0, 0, w, RankListHeader::kHeight));
  root->addSubview(m_header);

  // The column titles sit directly under the open header, and the list starts one column height
  // below them. placeForHeader() later shifts all of these by the collapse constant.
  const double columnsTop = RankListHeader::kHeight;
  auto column = [&](double x, double width, Qt::Alignment align) {
    auto* label = new Label(QRectF(x, columnsTop, width, st::kColumnHeight));
    label->setFont(Fonts::system(st::kColumnFont));
    label->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
    label->setTextAlignment(align | Qt::AlignVCenter);
    root->addSubview(label);
    return label;
  };
  m_rankeTitle = column(st::kRankColumnLeft, 60, Qt::AlignLeft);
  m_rankeTitle->setText(QStringLiteral("排名"));
  m_nickTitle = column(st::kNameColumnLeft, 100, Qt::AlignLeft);
  m_nickTitle->setText(QStringLiteral("昵称"));
  // The right-aligned count column ends 5 points inside the list's right edge. With w = 320 it
  // starts at 320 − 10 − 120 − 5 = 185 and ends at 305. The list itself spans 5 to 315.
  m_coinTitle = column(w - 2 * st::kSideInset - st::kCountColumnWidth - 5, st::kCountColumnWidth,
                       Qt::AlignRight);

  const double tableTop = columnsTop + st::kColumnHeight;
  // The list fills the view below the column titles, leaving a 5-point margin on each side and at
  // the bottom. Its height is the view height − 210 − 5 while the header is open.
  m_table = new TableView(QRectF(st::kSideInset, tableTop, w - 2 * st::kSideInset,
                                 root->bounds().height() - tableTop - st::kSideInset));
  m_table->setCornerRadius(st::kTableRadius);
  m_table->setMasksToBounds(true);
  m_table->setBackgroundColor(Qt::white);
  m_table->setDataSource(this);
  m_table->registerCell(RankListTableViewCell::kIdentifier,
                        [] { return new RankListTableViewCell; });
  root->addSubview(m_table);

  // The alert label sits 60 points into the list area and is inset twice the list's margin. It
  // spans as many lines as the text needs.
  m_alertText = new Label(QRectF(2 * st::kSideInset, tableTop + st::kAlertTop,
                                 w - 4 * st::kSideInset, st::kAlertHeight));
  m_alertText->setNumberOfLines(0);
  m_alertText->setTextAlignment(Qt::AlignCenter);
  m_alertText->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  m_alertText->setHidden(true);
  root->addSubview(m_alertText);

  QList<FontSizeButtonObject> tabs;
  for (const Board& board : boards()) {
    FontSizeButtonObject tab;
    tab.fontSize = int(st::kSwitchFontSize);
    tab.buttonTitle = board.tabTitle;
    tab.buttonTitleDefaultColor = Qt::white;
    tab.buttonTitleSelectedColor = Qt::white;
    tab.buttonBackgroudDefaultImage = QStringLiteral("bd_bottom");
    tab.buttonBackgroudSelectedImage = QStringLiteral("bd_bottomhover");
    tab.identify = board.identify;
    tabs << tab;
  }
  // The tabs share the bar's width equally. With five boards and w = 320, each is (320 − 10) / 5 =
  // 62 points wide, and the bar sits in the header's bottom 26 points.
  const double tabWidth = w - 2 * st::kSideInset;
  m_switchBar =
      new KKSwitchBarView(tabs, 0,
                          QRectF(st::kSideInset, RankListHeader::kHeight - st::kSwitchHeight,
                                 tabWidth, st::kSwitchHeight),
                          QSizeF(tabWidth / tabs.size(), st::kSwitchHeight));
  // The header collapses as the list scrolls: the constant moves the header,
  // the column titles and the list up together.
  m_header->setParallaxOffset(st::kParallaxOffset);
  // Each callback that can run after the screen is gone holds this guard rather than a raw this,
  // and returns at once once the guard is null.
  QPointer<RankListViewController> self(this);
  m_header->setScrollView(m_table, new LayoutConstraint(
                                       0,
                                       [self](double constant) {
                                         if (self) self->placeForHeader(constant);
                                       },
                                       this));
  // The board switch happens even for a guest. switchToIdentify() then shows the empty signed-out
  // state, and the sign-in screen opens over it.
  m_switchBar->selectedBlock = [self](int, const QVariant& identify) {
    if (!self) return;
    self->switchToIdentify(identify.toString());
    // The boards are served to a signed-in account only.
    if (SignedInUserWatch::account().isEmpty()) Routes::signIn.open(*self, {});
  };
  m_header->addSubview(m_switchBar);
  m_header->setSwitchView(m_switchBar);

  // The address book is read once, without blocking; the friends' tab waits
  // for it when chosen before the answer came.
  ContactsSource::shared()->readContacts([self](const QList<Contact>& contacts) {
    if (!self) return;
    self->m_friendList = ReadFriends::mobileContacts(contacts);
    if (self->m_juniorWaiting) {
      self->m_juniorWaiting = false;
      self->requestJunior();
    }
  });

  // The first global board is shown on load. Its key is the first entry of boards().
  switchToIdentify(QStringLiteral("kqueryRichIntegralRank"));
  // The header shows the user's own place: another account has its own, a
  // guest none.
  SignedInUserWatch::observe(this, [self] {
    if (!self) return;
    // Clearing m_current first gets past switchToIdentify()'s early return for an unchanged key.
    // The same board is then fetched again for the new account, or shown empty for a guest.
    const QString shown = std::exchange(self->m_current, QString());
    self->switchToIdentify(shown);
  });
}

// constant runs from 0 (open) down to −115 (collapsed). At −115 the header's top is at −115, so
// its bottom 65 points stay visible. The titles then move to y 65, and the list starts at 95 and
// grows 115 points taller.
void RankListViewController::placeForHeader(double constant) {
  const QRectF b = view()->bounds();
  const double w = b.width();
  m_header->setFrame(QRectF(0, constant, w, RankListHeader::kHeight));
  const double columnsTop = RankListHeader::kHeight + constant;
  // Only the vertical position of the column titles changes; their x and width stay as
  // viewDidLoad() set them.
  for (Label* column : {m_rankeTitle, m_nickTitle, m_coinTitle}) {
    QRectF f = column->frame();
    f.moveTop(columnsTop);
    column->setFrame(f);
  }
  const double tableTop = columnsTop + st::kColumnHeight;
  m_table->setFrame(QRectF(st::kSideInset, tableTop, w - 2 * st::kSideInset,
                           b.height() - tableTop - st::kSideInset));
  QRectF alert = m_alertText->frame();
  alert.moveTop(tableTop + st::kAlertTop);
  m_alertText->setFrame(alert);
}

void RankListViewController::switchToIdentify(const QString& identify) {
  // Choosing the tab already shown does nothing, so a repeated tap sends no new request.
  if (identify == m_current) return;
  m_alertText->setHidden(true);
  m_current = identify;
  // An identify that matches no board leaves the previous measure title in place.
  for (const Board& board : boards())
    if (board.identify == identify) m_coinTitle->setText(board.measureTitle);
  if (SignedInUserWatch::account().isEmpty()) {
    showSignedOut();
    return;
  }
  // The spinner shown here is dismissed by the reply callback, by showNoContacts(), by
  // showSignedOut() or by the destructor.
  ProgressHUD::show();
  m_juniorWaiting = false;

  if (identify == QLatin1String(RankListModel::kJuniorCacheKey)) {
    if (!m_friendList) {
      m_juniorWaiting = true;  // answered when the address book has been read
      return;
    }
    requestJunior();
    return;
  }
  QPointer<RankListViewController> self(this);
  const QString account = SignedInUserWatch::account();
  // The key and the account are captured at send time. The spinner is dismissed in the reply
  // before the staleness check, so a dropped reply still removes the spinner that was shown for
  // it.
  RankListModel::getRankListWithCacheKey(
      identify, false,
      [self, identify, account](const std::shared_ptr<RankListDataModel>& board, const QString& msg,
                                ResultStatus) {
        ProgressHUD::dismiss();
        // A reply for a board no longer shown, or for another account, is dropped.
        if (!self || self->m_current != identify || SignedInUserWatch::account() != account) return;
        self->showBoard(board, msg);
      });
}

// m_friendList must already be set: both callers reach this only after the address book has been
// read. An empty contact list sends no request, and shows the no-contacts message instead.
void RankListViewController::requestJunior() {
  if (m_friendList->isEmpty()) {
    showNoContacts();
    return;
  }
  QPointer<RankListViewController> self(this);
  const QString identify = m_current;
  const QString account = SignedInUserWatch::account();
  RankListModel::getJuniorRankInfo(
      *m_friendList, true,
      [self, identify, account](const std::shared_ptr<RankListDataModel>& board, const QString& msg,
                                ResultStatus) {
        ProgressHUD::dismiss();
        if (!self || self->m_current != identify || SignedInUserWatch::account() != account) return;
        self->showBoard(board, msg);
      });
}

void RankListViewController::showSignedOut() {
  // The spinner is dismissed only if the friends' board was still waiting for contacts, since that
  // wait is the one path that leaves it showing here.
  if (std::exchange(m_juniorWaiting, false)) ProgressHUD::dismiss();
  m_alertText->setHidden(true);
  m_dataModel.reset();
  updateHeaderInfo();
}

// Clearing the model empties both the list and the user's own place before the alert and the
// inline message are shown.
void RankListViewController::showNoContacts() {
  m_dataModel.reset();
  updateHeaderInfo();
  ProgressHUD::dismiss();
  FLAlertView::showAlertTitle(QString(), kNoContactsText, {QStringLiteral("确定")});
  m_alertText->setText(kNoContactsText);
  m_alertText->setHidden(false);
}

// A null board still replaces the old model, so the list empties on failure. The server message is
// then shown both inline and in a popup.
void RankListViewController::showBoard(const std::shared_ptr<RankListDataModel>& board,
                                       const QString& msg) {
  m_dataModel = board;
  if (!board) {
    qCInfo(lcCommunity).noquote() << "rank list" << m_current << "failed:" << msg;
    m_alertText->setText(msg);
    m_alertText->setHidden(false);
    FLAlertView::showAlertTitle(QString(), msg, {QStringLiteral("确定")});
  }
  updateHeaderInfo();
}

// The content label reads the measure title over the user's value, for example "摇币\n1234". When a
// signed-in user has no own item, the header keeps the texts it showed before, and only a guest's
// header is blanked.
void RankListViewController::updateHeaderInfo() {
  if (m_dataModel && m_dataModel->selfItem()) {
    const RankListModelItem& me = *m_dataModel->selfItem();
    const QString count = countsNum(m_current) ? me.num() : me.allpoints();
    m_header->content()->setText(QStringLiteral("%1\n%2").arg(m_coinTitle->text(), count));
    m_header->subTitle()->setText(me.nickname());
    m_header->title()->setText(me.rn());
    m_header->rank()->setText(me.rn());
  } else if (SignedInUserWatch::account().isEmpty()) {
    // A guest has no place of its own.
    for (Label* label :
         {m_header->content(), m_header->subTitle(), m_header->title(), m_header->rank()})
      label->setText(QString());
  }
  m_table->reloadData();
}

int RankListViewController::numberOfRows(TableView*, int) {
  // Each row comes from othersItem(), and the user's own item appears only in the header.
  return m_dataModel ? int(m_dataModel->othersItem().size()) : 0;
}

double RankListViewController::heightForRow(TableView*, const IndexPath&) {
  return RankListTableViewCell::kHeight;
}

// Rows exist only while m_dataModel is set, because numberOfRows() returns 0 otherwise. That is
// why m_dataModel is read here without a check.
TableViewCell* RankListViewController::cellForRow(TableView* table, const IndexPath& indexPath) {
  auto* cell = static_cast<RankListTableViewCell*>(
      table->dequeueReusableCell(RankListTableViewCell::kIdentifier));
  const RankListModelItem& item = m_dataModel->othersItem().at(indexPath.row);
  cell->headImage()->setImageWithURL(QUrl(item.headportrait()), Image::named("celan_defaultHead"));
  // Another user's number stands in for a missing name, with its middle hidden.
  cell->nickname()->setText(
      !item.nickname().isEmpty() ? item.nickname() : ReadFriends::maskedPhone(item.phoneaccount()));
  cell->coinCount()->setText(countsNum(m_current) ? item.num() : item.allpoints());
  cell->setRank(item.rn());
  return cell;
}
