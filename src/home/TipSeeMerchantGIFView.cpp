/*
 * Runs the see-the-advertiser tip's rise-and-fall loop and its drag-to-dismiss. flyToTop shows the
 * highlighted picture while moving up 100 points, switches back, waits, then calls flyTooBottom.
 * flyTooBottom returns to the rest frame and schedules the next rise unless a dismissal has set
 * m_overShow. Every step holds a guarded pointer, so the loop stops once the tip is freed.
 */
#include "home/TipSeeMerchantGIFView.h"

#include <QPointer>

#include "core/model/FLClient.h"
#include "platform/MainQueue.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageView.h"

namespace {
namespace st {
constexpr double kLeft = 24;
constexpr double kBelowBottom = 10;
}  // namespace st
const QString kPicture = QStringLiteral("tip_seemerchant");
const QString kPictureHighlighted = QStringLiteral("tip_seemerchant_h");
}  // namespace

TipSeeMerchantGIFView::TipSeeMerchantGIFView() {
  const Image picture = Image::named(kPicture);
  const QSizeF size = picture.size();
  m_tipImageView->setImage(picture);
  // The rest frame sits 24 points from the left, with its bottom 10 points past the view's bottom.
  // A 100-point-high picture on a 568-point view gets y = 478.
  m_restFrame = QRectF(st::kLeft, bounds().height() - size.height() + st::kBelowBottom,
                       size.width(), size.height());
  m_tipImageView->setFrame(m_restFrame);
  auto* pan = new PanGestureRecognizer;
  pan->addAction([this](GestureRecognizer* r) {
    if (r->state() != GestureRecognizer::Ended) return;
    // Only a finished pan counts, and its vertical translation decides.
    handlePanEnded(static_cast<PanGestureRecognizer*>(r)->translationInView(this).y());
  });
  addGestureRecognizer(pan);
  flyToTop();
}

TipSeeMerchantGIFView::~TipSeeMerchantGIFView() {
  FLClient::currentClient().setShakeEnable(true);
}

void TipSeeMerchantGIFView::handlePanEnded(double dy) {
  // Example: dy = -80 dismisses and runs slideCoin. dy = -40, a downward drag, or an unset
  // slideCoin does nothing.
  if (dy < -kMinDrag && m_slideCoin) {
    doDismissWithAnim();
    m_slideCoin();
  }
}

void TipSeeMerchantGIFView::doDismissWithAnim() {
  // Set before the fade, so the running loop stops at its next fall instead of rising again.
  m_overShow = true;
  TipGIFView::doDismissWithAnim();
}

void TipSeeMerchantGIFView::flyToTop() {
  m_tipImageView->setImage(Image::named(kPictureHighlighted));
  QPointer<TipSeeMerchantGIFView> self(this);
  const QRectF up = m_restFrame.translated(0, -kRise);
  View::animate(
      kMoveSeconds,
      [self, up] {
        if (self) self->m_tipImageView->setFrame(up);
      },
      [self](bool) {
        if (!self) return;
        self->m_tipImageView->setImage(Image::named(kPicture));
        MainQueue::main().postAfter(kPauseSeconds, [self] {
          if (self) self->flyTooBottom();
        });
      });
}

void TipSeeMerchantGIFView::flyTooBottom() {
  QPointer<TipSeeMerchantGIFView> self(this);
  const QRectF rest = m_restFrame;
  View::animate(
      kMoveSeconds,
      [self, rest] {
        if (self) self->m_tipImageView->setFrame(rest);
      },
      [self](bool) {
        // Checking here and again after the pause stops the loop whether the dismissal came during
        // the move or during the pause.
        if (!self || self->m_overShow) return;
        MainQueue::main().postAfter(kPauseSeconds, [self] {
          if (self && !self->m_overShow) self->flyToTop();
        });
      });
}
