/*
 * Runs a ten-cell ring lottery around a centre button. Each appearance lights cell 0 and starts a
 * stepping chain that speeds up from 0.7 s to 0.1 s a step, and plays the sound after
 * kMusicSeconds. After kRunSeconds it stops the chain and slows the light onto the cell chosen in
 * initLottery, then posts the nine-end notification once. Pending work is tracked in m_tasks and
 * m_timer, so a new showing or destruction cancels it.
 */
#include "home/NineViewController.h"

#include <QPointer>
#include <QRandomGenerator>

#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/FLSimpleAudio.h"
#include "home/HomeLog.h"
#include "home/KoLotteryButton.h"
#include "home/KoLotteryCell.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Screen.h"

namespace {
namespace st {
constexpr double kViewTop = 160;
constexpr double kViewInset = 260;  // the view's x is (screen width - this) / 2
const QRectF kButton(77.5, 100, 145, 60);
constexpr int kStartTenths = 7;
}  // namespace st
}  // namespace

const QStringList NineViewController::kPictures = {QStringLiteral("aword"),
                                                   QStringLiteral("shake_money"),
                                                   QStringLiteral("nightcard_lottery"),
                                                   QStringLiteral("thanks"),
                                                   QStringLiteral("aword"),
                                                   QStringLiteral("nightcard_lottery"),
                                                   QStringLiteral("shake_money"),
                                                   QStringLiteral("thanks"),
                                                   QStringLiteral("aword"),
                                                   QStringLiteral("shake_money")};

// The ring runs clockwise from the top left: four cells across the top, down the right side, back
// along the bottom, then the left middle. Out-of-range indices give (0, 0).
QPointF NineViewController::cellOrigin(int ring) {
  static const QPointF origins[kCells] = {{0, 30},      {77.5, 30},   {155, 30},  {232.5, 30},
                                          {232.5, 100}, {232.5, 170}, {155, 170}, {77.5, 170},
                                          {0, 170},     {0, 100}};
  return ring >= 0 && ring < kCells ? origins[ring] : QPointF();
}

NineViewController::NineViewController()
    : m_random([] { return QRandomGenerator::global()->generate(); }) {}

NineViewController::~NineViewController() {
  cancelPending();
}

// Kinds 1 and 2 have two stop values, picked by the low bit; kinds outside 0 to 3 use 0.
int NineViewController::stopValueForKind(int kind, int bit) {
  switch (kind) {
    case 0:
      return 8;
    case 1:
      return (bit & 1) ? 0 : 7;
    case 2:
      return (bit & 1) ? 9 : 5;
    case 3:
      return 6;
    default:
      return 0;
  }
}

// Counts the moves so that the light ends on the cell before v in the ring. With lit 2 and v 5,
// that is 2 moves, to cell 4. With lit 6 and v 5, it is 10 + 5 - 6 - 1 = 8 moves, also ending on
// 4. When v = lit + 1, it is a full lap of 10.
int NineViewController::stepsToStop(int lit, int v) {
  return v > lit + 1 ? v - lit - 1 : kCells + v - lit - 1;
}

int NineViewController::accelerateWithResultValue(int stopValue) const {
  return stepsToStop(currentIndex(), stopValue);
}

// This is the lit cell's tag, which initLottery sets to its ring index; it is 0 before any cell is
// lit.
int NineViewController::currentIndex() const {
  return m_currentView ? m_currentView->tag() : 0;
}

void NineViewController::viewDidLoad() {
  FLClient::currentClient().setShakeEnable(false);
  view()->setBackgroundColor(Qt::transparent);
  view()->setFrame(
      QRectF((Screen::width() - st::kViewInset) / 2, st::kViewTop, kBoardWidth, kBoardHeight));
  initLottery();
}

void NineViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  prepareLotteryAction();
}

void NineViewController::initLottery() {
  m_lotteryView = new View(QRectF(0, 0, kBoardWidth, kBoardHeight));
  m_lotteryView->setBackgroundColor(Qt::transparent);
  view()->addSubview(m_lotteryView);
  for (int i = 0; i < kCells; ++i) {
    auto* cell = new KoLotteryCell(
        QRectF(cellOrigin(i), QSizeF(KoLotteryCell::kWidth, KoLotteryCell::kHeight)));
    cell->titleImageView()->setImage(Image::named(kPictures.at(i)));
    cell->setTag(i);
    m_lotteryView->addSubview(cell);
    m_array << cell;
  }
  m_startButton = new KoLotteryButton(st::kButton);
  m_startButton->setUserInteractionEnabled(false);
  m_lotteryView->addSubview(m_startButton);

  const int kind = m_nineModel.advtype().toInt();
  // Chosen once per controller, so every showing of it stops on the same cell.
  const int bit = (kind == 1 || kind == 2) ? int(m_random() & 1) : 0;
  m_awardPostion = stopValueForKind(kind, bit);
}

void NineViewController::cancelPending() {
  for (MainQueue::TaskId id : m_tasks)
    MainQueue::main().cancel(id);
  m_tasks.clear();
  if (m_timer) MainQueue::main().cancel(m_timer);
  m_timer = 0;
}

void NineViewController::prepareLotteryAction() {
  // A new showing starts a new run.
  cancelPending();
  m_ended = false;
  QPointer<NineViewController> self(this);
  m_tasks << MainQueue::main().postAfter(kMusicSeconds, [self] {
    if (self) self->playMusic();
  });
  m_intervalTenths = st::kStartTenths;
  // Unlights the cell left lit by an earlier run before restarting from cell 0.
  if (m_currentView) m_currentView->setImage(Image::named(KoLotteryCell::kUnlit));
  m_currentView = m_array.first();
  m_currentView->setImage(Image::named(KoLotteryCell::kLit));
  KoLotteryCell* lit = m_currentView;
  m_timer = MainQueue::main().postAfter(m_intervalTenths / 10.0, [self, lit] {
    if (self) self->startLotterry(lit);
  });
  m_tasks << MainQueue::main().postAfter(kRunSeconds, [self] {
    if (self) self->netAction();
  });
}

void NineViewController::startLotterry(KoLotteryCell* cell) {
  // The timer that called this has fired, so its id is cleared before the next one is stored.
  m_timer = 0;
  KoLotteryCell* next = nextViewByCurrentView(cell ? cell : m_array.first());
  moveCurrentView(next);
  // The gap after each step is a tenth shorter: 0.7 s, 0.6 s, and so on down to 0.1 s, which then
  // repeats.
  if (m_intervalTenths > 1) --m_intervalTenths;
  qCDebug(lcHome) << "nine-grid light on" << next->tag();
  QPointer<NineViewController> self(this);
  m_timer = MainQueue::main().postAfter(m_intervalTenths / 10.0, [self, next] {
    if (self) self->startLotterry(next);
  });
}

void NineViewController::netAction() {
  endLotteryWithResultValue(m_awardPostion);
}

void NineViewController::endLotteryWithResultValue(int stopValue) {
  moveToStopWithAccelerate(accelerateWithResultValue(stopValue));
}

void NineViewController::moveToStopWithAccelerate(int steps) {
  // Stops the fast chain so that only the slowing steps move the light.
  if (m_timer) MainQueue::main().cancel(m_timer);
  m_timer = 0;
  decelerateStep(steps, 0);
}

// Moves one cell now, then waits 0.1 s, 0.2 s, 0.3 s and so on between moves, so 4 moves happen at
// 0, 0.1, 0.3 and 0.6 s. After the last move, the end is posted after kEndDelay.
void NineViewController::decelerateStep(int left, int wait) {
  QPointer<NineViewController> self(this);
  if (left <= 0) {
    m_intervalTenths = st::kStartTenths;
    m_tasks << MainQueue::main().postAfter(kEndDelay, [self] {
      if (self) self->nineAnimationEnd();
    });
    return;
  }
  moveCurrentView(nextViewByCurrentView(m_currentView));
  // The last move goes straight to the end instead of waiting another step.
  if (left == 1) {
    decelerateStep(0, 0);
    return;
  }
  // Each wait is a tenth longer than the one before.
  const int nextWait = wait + 1;
  m_timer = MainQueue::main().postAfter(nextWait / 10.0, [self, left, nextWait] {
    if (!self) return;
    self->m_timer = 0;
    self->decelerateStep(left - 1, nextWait);
  });
}

void NineViewController::nineAnimationEnd() {
  // Keeps a second end out of the same showing; prepareLotteryAction clears the flag.
  if (m_ended) return;
  m_ended = true;
  NotificationCenter::defaultCenter().post(QString::fromLatin1(FLLiteralNotifications::kNineEnd));
}

void NineViewController::playMusic() {
  FLSimpleAudio::defaultAudio().playShakeEffect();
}

KoLotteryCell* NineViewController::previewByCurrentView(KoLotteryCell* cell) const {
  const int i = m_array.indexOf(cell);
  // The cell behind in the ring; cell 0 or an unknown cell wraps to the last cell.
  return m_array.at((i <= 0 ? kCells : i) - 1);
}

KoLotteryCell* NineViewController::nextViewByCurrentView(KoLotteryCell* cell) const {
  const int i = m_array.indexOf(cell);
  // The last cell, or an unknown one, wraps to cell 0.
  return m_array.at(i < 0 || i >= kCells - 1 ? 0 : i + 1);
}

void NineViewController::moveCurrentView(KoLotteryCell* cell) {
  if (!cell) return;
  // Unlights the ring neighbour behind the new cell. That neighbour is the one lit before, since
  // every caller moves one step forward.
  previewByCurrentView(cell)->setImage(Image::named(KoLotteryCell::kUnlit));
  cell->setImage(Image::named(KoLotteryCell::kLit));
  m_currentView = cell;
}
