/*
 * Builds one carousel page with an ad card that resizes with the cell and a hidden, animated shake
 * hint at the lower right. An upward swipe asks the delegate for the prize merchant, and an
 * optional red-envelope view can sit at the top left. The cell observes the guide-tip show and
 * dismiss notifications and hides or shows the hint on the next main-queue turn; it stops
 * observing when destroyed. Card and envelope events go to the delegate along with this cell.
 */
#include "home/HomeADCollectionViewCell.h"

#include "core/model/FLNotificationNames.h"
#include "home/HongBaoActionView.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace {
namespace st {
constexpr double kTipLift = 1.3;  // the hint's bottom sits this many heights above the cell's
}  // namespace st

// Names without a picture are dropped, so the hint animates with fewer frames rather than with
// empty ones.
QList<Image> frames(const QStringList& names) {
  QList<Image> images;
  for (const QString& name : names)
    if (Image::exists(name)) images << Image::named(name);
  return images;
}
}  // namespace

HomeADCollectionViewCell::HomeADCollectionViewCell(const QRectF& frame) : View(frame) {
  m_card = new HomeADListItemView(bounds());
  m_card->setAutoresizingMask(0x3f);
  m_card->delegate = this;
  addSubview(m_card);

  m_shakeTip = new ImageView(Image::named("shoushi_1"));
  m_shakeTip->setAnimationImages(
      frames({"shoushi_1", "shoushi_2_4_6", "shoushi_3_5", "shoushi_2_4_6", "shoushi_3_5",
              "shoushi_2_4_6", "shoushi_1"}));
  m_shakeTip->setAnimationDuration(kShakeTipSeconds);
  // Sizes the view to its still picture, "shoushi_1", before placing it.
  m_shakeTip->sizeToFit();
  const QSizeF tip = m_shakeTip->frame().size();
  // The right edges meet. The hint's top is 1.3 heights above the cell's bottom, so its own bottom
  // sits 0.3 heights above it. For example, a cell 400 high and a hint 50 high give a top of 335.
  m_shakeTip->setFrame(QRectF(
      QPointF(bounds().width() - tip.width(), bounds().height() - st::kTipLift * tip.height()),
      tip));
  m_shakeTip->setHidden(true);
  addSubview(m_shakeTip);

  addGestureRecognizer(new SwipeGestureRecognizer(
      [this](GestureRecognizer*) {
        if (delegate) delegate->showPrizeMerchant(this);
      },
      SwipeGestureRecognizer::Up));

  // Guide tips: the hint steps back while one is up and returns after it.
  QPointer<HomeADCollectionViewCell> self(this);
  // The callbacks post to the main queue and hold a guarded pointer, so a cell freed in between is
  // skipped.
  NotificationCenter::defaultCenter().addObserver(this, kFLNotificationForGIFViewShow,
                                                  [self](const Notification&) {
                                                    MainQueue::main().post([self] {
                                                      if (self) self->setShowShakeTipImage(false);
                                                    });
                                                  });
  NotificationCenter::defaultCenter().addObserver(this, kFLNotificationForGIFViewDismiss,
                                                  [self](const Notification&) {
                                                    MainQueue::main().post([self] {
                                                      if (self) self->setShowShakeTipImage(true);
                                                    });
                                                  });
}

HomeADCollectionViewCell::~HomeADCollectionViewCell() {
  // Removes both observers, so no notification reaches a freed cell.
  NotificationCenter::defaultCenter().removeObserver(this);
}

void HomeADCollectionViewCell::updateHomeADData(const HomeADListItem& item) {
  m_item = item;
  m_card->updateHomeADData(&item);
}

void HomeADCollectionViewCell::setShowShakeTipImage(bool show) {
  m_shakeTip->setHidden(!show);
  if (show)
    m_shakeTip->startAnimating();
  else
    m_shakeTip->stopAnimating();
}

void HomeADCollectionViewCell::CollectBtnClick(Button*) {
  if (delegate) delegate->CollectBtnClickAction(this);
}

void HomeADCollectionViewCell::setShowHongBaoTipImage(bool show, const HomeADListItem& ad) {
  // Only an envelope flag of 1 shows it, and an existing envelope is kept rather than made twice.
  if (show && ad.isgethongbao().toInt() == 1) {
    if (m_hongBao) return;
    m_hongBao = new HongBaoActionView;
    // Placed at the cell's top left, keeping its own size.
    m_hongBao->setFrame(QRectF(QPointF(0, 0), m_hongBao->frame().size()));
    m_hongBao->touchHongBao = [this] {
      if (delegate) delegate->touchHongBao(this);
    };
    addSubview(m_hongBao);
    return;
  }
  // Every other case disposes of the envelope at once, unlike hiddenHongBaoAction.
  if (m_hongBao) {
    m_hongBao->dispose();
    m_hongBao = nullptr;
  }
}

void HomeADCollectionViewCell::hiddenHongBaoAction() {
  if (!m_hongBao) return;
  QPointer<HongBaoActionView> gone(m_hongBao);
  // Cleared before the post, so a new envelope can be made at once while the old one waits to be
  // removed.
  m_hongBao = nullptr;
  MainQueue::main().post([gone] {
    if (gone) gone->dispose();
  });
}
