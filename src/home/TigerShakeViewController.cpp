/*
 * Hosts the slot-machine game. It loads the icons and the background, places a TigerReelView with
 * fixed data-source answers, and lays slot frame images over the reels. It spins the reels on load
 * and on each shake. Each spin first gives all three reels the result position mapped from the
 * award's kind, then starts the slide. The reel view's end block calls reelsStopped, which marks
 * the game ended and posts the end notification. The background swaps to another picture shortly
 * after a spin starts and back a second later.
 */
#include "home/TigerShakeViewController.h"

#include <QPointer>

#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/FLSimpleAudio.h"
#include "home/HomeLog.h"
#include "home/HomeShell.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ImageView.h"

namespace {
namespace st {
constexpr double kReelViewWidth = 320;
constexpr double kReelViewHeight = 85;
// The negative parts of these insets put part of the content area outside the 320 x 85 reel view.
// setContentInset then shifts the view's bounds origin so the reels stay visible.
const EdgeInsets kReelInset{-52, 60, 52, -60};
constexpr int kSlotFrames = 4;
}  // namespace st
}  // namespace

const QStringList TigerShakeViewController::kIconNames = {
    QStringLiteral("thank"), QStringLiteral("shake_coin"), QStringLiteral("prize"),
    QStringLiteral("lottery")};

TigerShakeViewController::TigerShakeViewController() = default;

TigerShakeViewController::~TigerShakeViewController() = default;

// Kinds 0 to 3 map to positions 3, 0, 1 and 2. Kind 1 gives position 0, so the window shows icon
// 1, "shake_coin".
int TigerShakeViewController::resultPositionForKind(int kind) {
  // The window shows the picture after the result position.
  switch (kind) {
    case 0:
      return 3;
    case 1:
      return 0;
    case 2:
      return 1;
    case 3:
      return 2;
    default:
      return -1;
  }
}

void TigerShakeViewController::viewDidLoad() {
  FLClient::currentClient().setShakeEnable(false);
  View* root = view();
  root->setFrame(QRectF(0, 0, kWidth, kHeight));
  root->setBackgroundColor(Qt::transparent);

  m_backImgView = new ImageView(root->bounds());
  m_backImgView->setImage(Image::named("tiger_bg_base"));
  root->addSubview(m_backImgView);

  for (const QString& name : kIconNames)
    m_slotIcons << Image::named(name);

  m_slotMachine = new TigerReelView(QRectF(0, 0, st::kReelViewWidth, st::kReelViewHeight));
  m_slotMachine->setBackgroundColor(Qt::transparent);
  m_slotMachine->setCenter(QPointF(root->bounds().width() / 2, kReelCentreY));
  m_slotMachine->setAutoresizingMask(View::FlexibleLeftMargin | View::FlexibleRightMargin);
  // setDataSource reloads at once, so the inset, end block and delegate are set before it.
  m_slotMachine->setContentInset(st::kReelInset);
  QPointer<TigerShakeViewController> self(this);
  // The end block holds a guarded pointer, so a spin ending after this controller is gone does
  // nothing.
  m_slotMachine->setEndshow([self] {
    if (self) self->reelsStopped();
  });
  m_slotMachine->setDelegate(this);
  m_slotMachine->setDataSource(this);
  root->addSubview(m_slotMachine);

  // The frames of the three reel windows, and a fourth slot kept hidden.
  for (int i = 0; i < st::kSlotFrames; ++i) {
    // Frames 0 to 2 follow reels 0 to 2. Frame 3 reuses reel 2's frame, so the fourth slot lies
    // over the third.
    const QRectF reel = m_slotMachine->reelRect(std::min(i, TigerReelView::kReels - 1));
    // Reel rects are in the reel view's coordinates, so they are converted before the slot images
    // join the root.
    const QRectF onRoot = m_slotMachine->convertRect(reel, root);
    auto* slot = new ImageView(onRoot);
    slot->setImage(Image::named("tiger_slot"));
    slot->setUserInteractionEnabled(false);
    root->addSubview(slot);
    m_slotImageViews << slot;
  }

  HomeShell::setMotionResponder(this, [self] {
    if (self) self->motionEnded();
  });
  // The first spin starts as soon as the view loads.
  start();
}

void TigerShakeViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // Hides the fourth slot image, but only once all four were built.
  if (m_slotImageViews.size() == st::kSlotFrames) m_slotImageViews.last()->setHidden(true);
}

void TigerShakeViewController::motionEnded() {
  start();
}

void TigerShakeViewController::start() {
  // The game ends with its first stop: a late shake spins nothing.
  if (m_ended) return;
  FLSimpleAudio::defaultAudio().playShakeEffect();
  // An unknown kind leaves earlier results. While any reel view slides, setSlotResults ignores the
  // call and startSliding returns at once.
  const int position = resultPositionForKind(m_tigerModel.advtype().toInt());
  if (position >= 0) m_slotMachine->setSlotResults({position, position, position});
  m_slotMachine->startSliding();
}

void TigerShakeViewController::slotMachineWillStartSliding(TigerReelView*) {
  QPointer<TigerShakeViewController> self(this);
  // Both swaps are timed from the spin's start, 0.5 s and 1.5 s, and are guarded so a freed
  // controller is not touched.
  MainQueue::main().postAfter(kFlashSeconds, [self] {
    if (self) self->m_backImgView->setImage(Image::named("tiger_bg_ch"));
  });
  MainQueue::main().postAfter(kBaseSeconds, [self] {
    if (self) self->m_backImgView->setImage(Image::named("tiger_bg_base"));
  });
}

void TigerShakeViewController::slotMachineDidEndSliding(TigerReelView*) {
  qCDebug(lcHome) << "slot machine stopped";
}

void TigerShakeViewController::reelsStopped() {
  // Prevents a second end notification within one game.
  if (m_ended) return;
  m_ended = true;
  qCDebug(lcHome) << "slot machine stopped";
  NotificationCenter::defaultCenter().post(QString::fromLatin1(FLLiteralNotifications::kTigerEnd));
}
