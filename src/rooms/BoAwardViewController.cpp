/*
 * Runs the prize-room lobby: horizontally paged prize pictures with swipe hints, a cost label, a
 * join button and side buttons for the rules, the prize detail and the history. Loads are tagged
 * with an increasing m_load counter so that a stale answer is dropped. A successful load rebuilds
 * the pages on the main queue and offers pending joins through the shared BoAwardJoin. Scrolling
 * updates m_oldSelectedIndex, which every bottom action reads clamped. A signed-out user gets an
 * empty lobby with a reload button that asks for a sign-in.
 */
#include "rooms/BoAwardViewController.h"

#include "api/BoAwardModel.h"
#include "core/model/SignedInUserWatch.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/Routes.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/MainQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "rooms/BoAwardFormat.h"
#include "rooms/BoAwardHistoryViewController.h"
#include "rooms/BoAwardJoin.h"
#include "rooms/BoAwardRule.h"
#include "rooms/BoAwardViewCollectionViewCell.h"
#include "rooms/RoomsLog.h"

namespace {
namespace st {
constexpr double kSideInset = 15;
constexpr double kTop = 15;
constexpr double kBottomArea = 150;
constexpr double kCornerRadius = 4;
constexpr double kHintWidth = 22;
constexpr double kHintHeight = 40;
constexpr double kJoinSize = 96;
constexpr double kSideButtonWidth = 90;
constexpr double kSideButtonHeight = 34;
constexpr double kCostWidth = 96;
constexpr double kCostHeight = 56;
}  // namespace st

// Three frames named with the prefix plus 0, 1 and 2, such as "arrows_left_run_0".
QList<Image> frames(const QString& prefix) {
  QList<Image> images;
  for (int i = 0; i < 3; ++i)
    images << Image::named(prefix + QString::number(i));
  return images;
}

// Pill-shaped (corner radius 17 for height 34); the caller adds the action and the superview.
Button* sideButton(const QRectF& frame, const QString& title) {
  auto* b = new Button(frame);
  b->setTitle(title);
  b->setFont(Fonts::system(14));
  b->setTitleColor(UIColorHexBinary::defineGlobalColor());
  b->setBackgroundColor(Qt::white);
  b->setCornerRadius(frame.height() / 2);
  return b;
}
}  // namespace

BoAwardViewController::BoAwardViewController() = default;

BoAwardViewController::~BoAwardViewController() = default;

void BoAwardViewController::viewDidLoad() {
  setNavigationBarShouldUpdateWithGlobalColor(true);
  setViewShouldUpdateWithGlobalColor(true);
  setTitle(QStringLiteral("博奖"));
  auto* menu = new Button(QRectF(0, 0, 40, 40));
  menu->setBackgroundImage(Image::named(QStringLiteral("home_left_menu")));
  menu->addAction([this](Button*) { showLeftMenu(); });
  navigationItem()->setLeftBarButtonItem(menu);
  // Created before the first load so that afterLoad can offer pending joins through it.
  m_join = new BoAwardJoin(this, BoAwardJoin::Origin::Lobby);
  buildViews();
  updateADListData();
  // Whether a room is joined is the user's: another account sees its own,
  // a guest none.
  SignedInUserWatch::observe(this, [this] { updateADListData(); });
}

void BoAwardViewController::buildViews() {
  View* root = view();
  const double w = root->bounds().width();
  const double h = root->bounds().height();

  m_collectionBack = new View(
      QRectF(st::kSideInset, st::kTop, w - 2 * st::kSideInset, h - st::kTop - st::kBottomArea));
  // The view takes its final height under the navigation bar later: the
  // pages stretch, the bottom area keeps to the bottom.
  m_collectionBack->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
  root->addSubview(m_collectionBack);
  m_collection = new ScrollView(m_collectionBack->bounds());
  m_collection->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
  // One page is the scroll view's width; the cells are laid out one width apart.
  m_collection->setPagingEnabled(true);
  m_collection->setCornerRadius(st::kCornerRadius);
  m_collection->setClipsToBounds(true);
  m_collection->didScroll = [this](ScrollView*) { collectionDidScroll(); };
  m_collection->didEndDragging = [this](ScrollView* s, bool) {
    m_rightRefreshView->rightRefreshScrollViewDidEndDragging(s);
  };
  m_collectionBack->addSubview(m_collection);
  const QSizeF page = m_collection->bounds().size();
  // Sits one page width to the left of the first page, so it comes into view only when the user
  // drags past the first page.
  m_rightRefreshView = new RightRefreshView(QRectF(-page.width(), 0, page.width(), page.height()));
  m_rightRefreshView->setBackgroundColor(Qt::transparent);
  m_rightRefreshView->setAutoresizingMask(View::FlexibleHeight);
  m_rightRefreshView->delegate = this;
  m_collection->addSubview(m_rightRefreshView);

  // The hints lie on the pages' edges, white or pictured: each on a dark
  // backdrop of its own, so its white arrows stand out on any page.
  const double hintY = st::kTop + (page.height() - st::kHintHeight) / 2;
  m_arrowLeft = new ImageView(QRectF(0, 0, st::kHintWidth, st::kHintHeight));
  m_arrowLeft->setAnimationImages(frames(QStringLiteral("arrows_left_run_")));
  m_arrowRight = new ImageView(QRectF(0, 0, st::kHintWidth, st::kHintHeight));
  m_arrowRight->setAnimationImages(frames(QStringLiteral("arrows_right_run_")));
  for (ImageView* hint : {m_arrowLeft, m_arrowRight}) {
    // For w = 375, the right hint sits at 375 − 15 − 22 = 338.
    const double x = hint == m_arrowLeft ? st::kSideInset : w - st::kSideInset - st::kHintWidth;
    auto* backdrop = new View(QRectF(x, hintY, st::kHintWidth, st::kHintHeight));
    backdrop->setBackgroundColor(UIColorHexBinary::swipeHintBackdropColor());
    backdrop->setCornerRadius(st::kHintWidth / 2);
    // Taps pass through to the pages; showHint later shows the backdrop together with its arrow.
    backdrop->setUserInteractionEnabled(false);
    backdrop->setHidden(true);
    backdrop->setAutoresizingMask(View::FlexibleTopMargin | View::FlexibleBottomMargin);
    root->addSubview(backdrop);
    hint->setContentMode(ImageView::ScaleAspectFit);
    hint->setAnimationDuration(kHintCycle);
    hint->setUserInteractionEnabled(false);
    hint->setHidden(true);
    // showHint relies on this: the hint's superview is its backdrop.
    backdrop->addSubview(hint);
  }

  // The bottom area: the cost at the left, the join button in the middle, the
  // rules, the prize detail and the history at the right.
  const double areaTop = h - st::kBottomArea;
  // Centred in the 150-point area: (150 − 96) / 2 = 27 below its top.
  const double joinY = areaTop + (st::kBottomArea - st::kJoinSize) / 2;
  // Centred on the join button: (96 − 56) / 2 = 20 lower than its top.
  m_needCoinBack = new View(QRectF(st::kSideInset, joinY + (st::kJoinSize - st::kCostHeight) / 2,
                                   st::kCostWidth, st::kCostHeight));
  m_needCoinBack->setBackgroundColor(QColor(255, 255, 255, 230));
  m_needCoinBack->setCornerRadius(6);
  root->addSubview(m_needCoinBack);
  m_needCoin = new Label(m_needCoinBack->bounds());
  m_needCoin->setNumberOfLines(2);
  m_needCoin->setFont(Fonts::system(14));
  m_needCoin->setTextColor(UIColorHexBinary::darkTextGrayColor());
  m_needCoin->setTextAlignment(Qt::AlignCenter);
  m_needCoinBack->addSubview(m_needCoin);

  m_awardButton = new Button(QRectF((w - st::kJoinSize) / 2, joinY, st::kJoinSize, st::kJoinSize));
  m_awardButton->setBackgroundColor(UIColorHexBinary::defineLightOrangeColor());
  m_awardButton->setCornerRadius(st::kJoinSize / 2);
  m_awardButton->setBorderWidth(4);
  m_awardButton->setBorderColor(Qt::white);
  m_awardButton->addAction([this](Button*) { boAwardPressed(); });
  root->addSubview(m_awardButton);
  m_diceTitle = new Label(m_awardButton->bounds());
  m_diceTitle->setFont(Fonts::boldSystem(17));
  m_diceTitle->setTextColor(Qt::white);
  m_diceTitle->setTextAlignment(Qt::AlignCenter);
  m_diceTitle->setUserInteractionEnabled(false);
  m_awardButton->addSubview(m_diceTitle);

  const double rightX = w - st::kSideInset - st::kSideButtonWidth;
  const double step = st::kSideButtonHeight + 8;
  // Three 34-point buttons with 8-point gaps take 3 × 42 − 8 = 118 points, centred in 150, so the
  // first sits 16 below the area top.
  const double firstY = areaTop + (st::kBottomArea - 3 * step + 8) / 2;
  m_ruleButton = sideButton(QRectF(rightX, firstY, st::kSideButtonWidth, st::kSideButtonHeight),
                            QStringLiteral("规则"));
  m_ruleButton->addAction([this](Button*) { ruleButtonPressed(); });
  m_prizeButton =
      sideButton(QRectF(rightX, firstY + step, st::kSideButtonWidth, st::kSideButtonHeight),
                 QStringLiteral("奖品详情"));
  m_prizeButton->addAction([this](Button*) { awardsButtonPressed(); });
  m_historyButton =
      sideButton(QRectF(rightX, firstY + 2 * step, st::kSideButtonWidth, st::kSideButtonHeight),
                 QStringLiteral("我的博奖"));
  m_historyButton->addAction([this](Button*) { boAwardHistoryPressed(); });
  for (Button* b : {m_ruleButton, m_prizeButton, m_historyButton})
    root->addSubview(b);
  // These keep their distance from the bottom as the root view's height changes.
  for (View* v :
       QList<View*>{m_needCoinBack, m_awardButton, m_ruleButton, m_prizeButton, m_historyButton})
    v->setAutoresizingMask(View::FlexibleTopMargin);

  m_ruleView = new BoAwardRule;
  m_ruleView->setCenter(root->bounds().center());
  m_ruleView->setHidden(true);
  // Flexible on all four sides, so it stays centred when the root resizes.
  m_ruleView->setAutoresizingMask(View::FlexibleTopMargin | View::FlexibleBottomMargin |
                                  View::FlexibleLeftMargin | View::FlexibleRightMargin);
  root->addSubview(m_ruleView);
}

// A guest gets the signed-out state and no request. Otherwise the incremented m_load is captured
// as this load's token.
void BoAwardViewController::updateADListData() {
  if (SignedInUserWatch::account().isEmpty()) {
    showSignedOut();
    return;
  }
  m_isLoading = true;
  const quint64 load = ++m_load;
  QPointer<BoAwardViewController> self(this);
  BoAwardModel::shareModel().queryBoPrizeWithCurrpage(
      QStringLiteral("0"),
      [self, load](const QList<BoAwardPrizeItem>& prizes, const QString& msg, ResultStatus status) {
        // A later load (another account's, or a guest's) has replaced this one.
        if (!self || load != self->m_load) return;
        self->m_isLoading = false;
        self->m_rightRefreshView->rightRefreshScrollViewDataSourceDidFinishedLoading(
            self->m_collection);
        if (self->m_refreshBtn) self->m_refreshBtn->dispose();
        self->m_refreshBtn = nullptr;
        if (status) {
          // A failed load leaves the previous list and pages as they were.
          self->m_adListArray = prizes;
          // These are set at once; afterLoad sets them again from swipeHints for index 0.
          if (prizes.size() < 2) {
            self->showHint(self->m_arrowLeft, false);
            self->showHint(self->m_arrowRight, false);
          } else {
            self->showHint(self->m_arrowLeft, true);
            self->showHint(self->m_arrowRight, false);
          }
          // Posted, so the rebuild runs after this callback returns; the controller is checked
          // again because it may be gone by then.
          MainQueue::main().post([self] {
            if (self) self->afterLoad();
          });
        } else {
          qCInfo(lcRooms).noquote() << "room prizes not loaded:" << msg;
        }
        // This covers both an empty successful answer and a failure with no earlier list.
        if (self->m_adListArray.isEmpty()) self->showReloadButton();
      });
}

void BoAwardViewController::showSignedOut() {
  // The rooms are served to a signed-in account only: a guest sees none, and
  // what would load them asks for a sign-in.
  ++m_load;
  // Bumping m_load just above makes any load in flight drop its answer when it arrives.
  m_isLoading = false;
  m_rightRefreshView->rightRefreshScrollViewDataSourceDidFinishedLoading(m_collection);
  // The overlay describes a prize that is about to be cleared.
  if (!m_ruleView->isHidden()) hideRuleView();
  m_adListArray.clear();
  m_oldSelectedIndex = 0;
  // With the list empty, this removes every page, sets a zero-width content size, hides both hints
  // and blanks the cost and the title.
  rebuildCells();
  updateADContentViewsIndex(0);
  updateDiceInfo();
  // An existing reload button is reset rather than a second one added.
  if (m_refreshBtn)
    m_refreshBtn->reset();
  else
    showReloadButton();
}

void BoAwardViewController::showReloadButton() {
  auto* button = new RefreshBtnView;
  // Added to the scroll view itself; rebuildCells brings it back in front of new pages.
  button->setCenter(m_collection->bounds().center());
  QPointer<BoAwardViewController> self(this);
  QPointer<RefreshBtnView> shown(button);
  // Both pointers are guarded, because the tap may come after the controller or the button is
  // gone. A guest's tap resets the button and opens the sign-in; a signed-in user's tap loads
  // again.
  button->refreshAction = [self, shown] {
    if (!self) return;
    if (SignedInUserWatch::account().isEmpty()) {
      if (shown) shown->reset();
      Routes::signIn.open(*self, {});
      return;
    }
    self->updateADListData();
  };
  m_collection->addSubview(button);
  m_refreshBtn = button;
}

void BoAwardViewController::afterLoad() {
  // rebuildCells scrolls back to the first page, so the selection follows it to 0.
  m_oldSelectedIndex = 0;
  rebuildCells();
  updateADContentViewsIndex(0);
  updateDiceInfo();
  // A paid join whose join did not go through is offered again.
  if (m_join) m_join->offerPendingJoins();
}

// Old pages are disposed before new ones are made. Page i sits at x = width × i, so with a width
// of 345 the third page starts at 690; an empty list gives zero-width content.
void BoAwardViewController::rebuildCells() {
  for (BoAwardViewCollectionViewCell* cell : m_cells)
    cell->dispose();
  m_cells.clear();
  const QSizeF page = m_collection->bounds().size();
  for (int i = 0; i < m_adListArray.size(); ++i) {
    auto* cell =
        new BoAwardViewCollectionViewCell(QRectF(page.width() * i, 0, page.width(), page.height()));
    m_collection->addSubview(cell);
    cell->updateBoAwardPrizeData(m_adListArray.at(i));
    m_cells << cell;
  }
  m_collection->setContentSize(QSizeF(page.width() * m_adListArray.size(), page.height()));
  m_collection->setContentOffset(QPointF(0, 0));
  if (m_refreshBtn) m_collection->bringSubviewToFront(m_refreshBtn);
}

void BoAwardViewController::collectionDidScroll() {
  const double w = m_collection->bounds().width();
  // The width is 0 before layout, which would otherwise divide by zero.
  if (w > 0) {
    // A pull past either end gives an index outside the list: keep it inside.
    const int raw = int(m_collection->contentOffset().x() / w);
    const int index = BoAwardFormat::clampedIndex(raw, int(m_adListArray.size()));
    // Hints and cost change only when the page index changes; the refresh view below sees every
    // scroll.
    if (index != m_oldSelectedIndex) {
      m_oldSelectedIndex = index;
      updateADContentViewsIndex(index);
      updateDiceInfo();
    }
  }
  m_rightRefreshView->rightRefreshScrollViewDidScroll(m_collection);
}

// The arrow and its backdrop are hidden together; a hidden hint stops animating.
void BoAwardViewController::showHint(ImageView* hint, bool show) {
  hint->setHidden(!show);
  hint->superview()->setHidden(!show);
  if (show)
    hint->startAnimating();
  else
    hint->stopAnimating();
}

void BoAwardViewController::updateADContentViewsIndex(int index) {
  const BoAwardFormat::SwipeHints hints =
      BoAwardFormat::swipeHints(int(m_adListArray.size()), index);
  showHint(m_arrowLeft, hints.left);
  showHint(m_arrowRight, hints.right);
}

void BoAwardViewController::updateDiceInfo() {
  if (m_adListArray.isEmpty()) {
    // Nothing to join: no cost and no title.
    m_needCoin->setText(QString());
    m_diceTitle->setText(QString());
    return;
  }
  // Clamped so that an index left from a longer list still points inside this one.
  const int index = BoAwardFormat::clampedIndex(m_oldSelectedIndex, int(m_adListArray.size()));
  const BoAwardPrizeItem& prize = m_adListArray.at(index);
  m_needCoin->setText(BoAwardFormat::costText(prize));
  m_diceTitle->setText(BoAwardFormat::joinTitle(prize));
}

void BoAwardViewController::showRuleView() {
  // An index outside the list leaves the overlay closed.
  if (m_adListArray.isEmpty() || m_oldSelectedIndex < 0 ||
      m_oldSelectedIndex >= m_adListArray.size())
    return;
  const BoAwardPrizeItem& prize = m_adListArray.at(m_oldSelectedIndex);
  // Rule type 1 applies only when jointype is present and marks a paid room; otherwise it is 0.
  const bool paid =
      prize.isSet(QStringLiteral("jointype")) && BoAwardFormat::isPaidRoom(prize.jointype());
  m_ruleView->setBoAwardRuleType(paid ? 1 : 0);
  m_ruleView->setCenter(view()->bounds().center());
  m_ruleView->setHidden(false);
  view()->bringSubviewToFront(m_ruleView);
  // One tap recognizer on the whole view closes the overlay; m_ruleTap ensures it is added only
  // once per showing.
  if (!m_ruleTap) {
    auto* tap = new TapGestureRecognizer([this](GestureRecognizer*) { ruleButtonPressed(); });
    view()->addGestureRecognizer(tap);
    m_ruleTap = tap;
  }
}

void BoAwardViewController::hideRuleView() {
  m_ruleView->setHidden(true);
  // The recognizer is removed and released each time, so the next showing adds a fresh one.
  if (m_ruleTap) {
    view()->removeGestureRecognizer(m_ruleTap);
    m_ruleTap->deleteLater();
  }
  m_ruleTap = nullptr;
}

void BoAwardViewController::ruleButtonPressed() {
  if (m_ruleView->isHidden())
    showRuleView();
  else
    hideRuleView();
}

// Like the other bottom actions below, this closes the rule overlay first.
void BoAwardViewController::showLeftMenu() {
  if (!m_ruleView->isHidden()) hideRuleView();
  UIViewControllerFLNavBar::showLeftMenu();
}

void BoAwardViewController::boAwardHistoryPressed() {
  if (!m_ruleView->isHidden()) hideRuleView();
  if (!signInFirst()) return;
  if (navigationController())
    navigationController()->pushViewController(new BoAwardHistoryViewController, true);
}

void BoAwardViewController::awardsButtonPressed() {
  if (!m_ruleView->isHidden()) hideRuleView();
  if (m_adListArray.isEmpty()) return;
  const int index = BoAwardFormat::clampedIndex(m_oldSelectedIndex, int(m_adListArray.size()));
  const QString id = m_adListArray.at(index).prizemessageid();
  PrizeDetailInputs in;
  // The same id is passed both as the prize and as the exchange id.
  in.fromType = 2;
  in.prizeID = id;
  in.exchangeID = id;
  Routes::prizeDetail.open(*this, std::move(in));
}

void BoAwardViewController::boAwardPressed() {
  if (!m_ruleView->isHidden()) hideRuleView();
  // A guest's lobby is empty: the tap asks for a sign-in first.
  if (!signInFirst()) return;
  if (m_adListArray.isEmpty()) return;
  const int index = BoAwardFormat::clampedIndex(m_oldSelectedIndex, int(m_adListArray.size()));
  const BoAwardPrizeItem& prize = m_adListArray.at(index);
  // A room the user has already joined is opened directly instead of starting another join.
  if (prize.isjoin() == QLatin1String("1")) {
    BoAwardJoin::openUnopenedRoom(this, prize.prizemessageid());
    return;
  }
  m_join->start(BoAwardJoinRoom::fromPrize(prize));
}

// Returns false after opening the sign-in route, so the caller stops.
bool BoAwardViewController::signInFirst() {
  if (!SignedInUserWatch::account().isEmpty()) return true;
  Routes::signIn.open(*this, {});
  return false;
}

// Pulling past the first page reloads the list through the same token-guarded path.
void BoAwardViewController::rightRefreshDidTriggerRefresh(RightRefreshView*) {
  updateADListData();
}
