#include "payplugin/screens/VXLoadingViewController.h"

#include "payplugin/engine/VXPayEngine.h"
#include "payplugin/gateway/VXTaskManager.h"
#include "payplugin/screens/PayPluginScreens.h"
#include "payplugin/screens/PayScreensLog.h"
#include "payplugin/screens/VXScreenRoute.h"
#include "payplugin/screens/VXTradeStatusPoller.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

namespace st {
struct Picture {
  const char* file;
  QRectF frame;
};
// The logo and the five pulsing pictures, in points.
const Picture kLogo{"start_logo.png", QRectF(73, 123, 173, 78)};
const Picture kPulsing[] = {
    {"animation_pic5.png", QRectF(157, 268, 147, 147)},
    {"animation_pic1.png", QRectF(171, 257, 49, 49)},
    {"animation_pic3.png", QRectF(147, 204, 21, 22)},
    {"animation_pic4.png", QRectF(143, 204, 34, 34)},
    {"animation_pic2.png", QRectF(162, 229, 18, 18)},
};
constexpr double kDimmedAlpha = 0.6;
}  // namespace st

const QString VXLoadingViewController::kMissingParamsText = QStringLiteral("缺少参数或参数错误");
const QString VXLoadingViewController::kTradeNotOpenText = QStringLiteral("交易状态不符");

VXLoadingViewController::VXLoadingViewController() = default;

VXLoadingViewController::~VXLoadingViewController() {
  stopBlinking();
  if (m_checkTimer) MainQueue::main().cancel(m_checkTimer);
}

void VXLoadingViewController::viewDidLoad() {
  VXBaseViewController::viewDidLoad();
  auto* background = new ImageView(Image::named(VXPayEngine::bundleImage("start_bg.png")));
  background->setFrame(Screen::bounds());
  view()->addSubview(background);
  auto* logo = new ImageView(Image::named(VXPayEngine::bundleImage(st::kLogo.file)));
  logo->setFrame(st::kLogo.frame);
  view()->addSubview(logo);
  for (const auto& picture : st::kPulsing) {
    auto* image = new ImageView(Image::named(VXPayEngine::bundleImage(picture.file)));
    image->setFrame(picture.frame);
    view()->addSubview(image);
    m_pictures << image;
  }
  // Touches on the start screen do nothing.
  view()->setUserInteractionEnabled(false);
  startBlinking();
  QPointer<VXLoadingViewController> self(this);
  m_checkTimer = MainQueue::main().postAfter(kCheckDelay, [self] {
    if (!self) return;
    self->m_checkTimer = 0;
    self->checkParams();
  });
}

void VXLoadingViewController::viewWillAppear(bool animated) {
  VXBaseViewController::viewWillAppear(animated);
  NavigationController* nav = navigationController();
  const bool onTop = !nav || nav->topViewController() == this;
  if (isViewLoaded() && onTop && !m_blinkTimer) startBlinking();
}

void VXLoadingViewController::viewWillDisappear(bool animated) {
  VXBaseViewController::viewWillDisappear(animated);
  if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(false);
}

void VXLoadingViewController::viewDidDisappear(bool animated) {
  VXBaseViewController::viewDidDisappear(animated);
  stopBlinking();
}

void VXLoadingViewController::startBlinking() {
  QPointer<VXLoadingViewController> self(this);
  m_blinkTimer = MainQueue::main().postAfter(kBlinkSeconds, [self] {
    if (!self) return;
    self->m_blinkTimer = 0;
    self->animationScale();
    self->startBlinking();
  });
}

void VXLoadingViewController::stopBlinking() {
  if (m_blinkTimer) MainQueue::main().cancel(m_blinkTimer);
  m_blinkTimer = 0;
}

void VXLoadingViewController::animationScale() {
  m_isScale = !m_isScale;
  const double alpha = m_isScale ? st::kDimmedAlpha : 1.0;
  const auto pictures = m_pictures;
  View::animate(kBlinkSeconds, [pictures, alpha] {
    for (ImageView* p : pictures)
      p->setAlpha(alpha);
  });
}

bool VXLoadingViewController::doCheckParams() const {
  const VXPayMeta* meta = VXPayEngine::sharedEngine().payMeta();
  if (!meta) return false;
  // Present values may be empty; a partner id shorter than 6 characters
  // cannot make an order number.
  return !meta->partnerId().isNull() && meta->partnerId().size() >= 6 &&
         !meta->memberId().isNull() && !meta->orderId().isNull() && !meta->sellerId().isNull() &&
         !meta->signKey().isNull();
}

void VXLoadingViewController::checkParams() {
  VXPayEngine& engine = VXPayEngine::sharedEngine();
  if (!doCheckParams()) {
    engine.terminate(401, kMissingParamsText);
    return;
  }
  QPointer<VXLoadingViewController> self(this);
  VXTaskManager::defaultManager().createQueryTradeInfoTask(
      engine.payMeta()->orderId(), [self](const CSModelOrderInfo& trade, const VXTaskError& error) {
        if (self) self->onTrade(trade, error);
      });
}

void VXLoadingViewController::onTrade(const CSModelOrderInfo& trade, const VXTaskError& error) {
  VXPayEngine& engine = VXPayEngine::sharedEngine();
  engine.hideWaitingAlert();
  if (error.errorCode == 4) {
    // The trade is still being processed: the host hears 201, not a failure.
    engine.waitPay();
    return;
  }
  if (error.errorCode != 0) {
    engine.terminate(401, error.errorInfo);
    return;
  }
  // A trade that no longer waits for its buyer is not paid again: one whose
  // payment is under way is still being processed; one that has ended (paid,
  // closed, failed) does not match a payment, as the gateway says of it when
  // it answers so. A status the plugin does not know goes on to the cashier.
  if (!trade.tradeStatus.isEmpty() && trade.tradeStatus != QLatin1String("WAIT_BUYER_PAY")) {
    const VXTradeStatusPoller::Outcome outcome = VXTradeStatusPoller::outcomeFor(trade.tradeStatus);
    if (outcome.pending) {
      engine.waitPay();
      return;
    }
    if (outcome.tag != VXTradeStatusPoller::kUnknownStatusTag) {
      engine.terminate(401, kTradeNotOpenText);
      return;
    }
  }
  engine.setOrderInfo(trade);
  QPointer<VXLoadingViewController> self(this);
  VXTaskManager::defaultManager().createQueryBindCardTask(
      [self](const QList<CSModelMyBankCard>& cards, const VXTaskError& cardError) {
        if (self) self->onBindCard(cards, cardError);
      });
}

void VXLoadingViewController::onBindCard(const QList<CSModelMyBankCard>& cards,
                                         const VXTaskError& error) {
  VXPayEngine& engine = VXPayEngine::sharedEngine();
  if (error.errorCode == 0) {
    engine.setBankCards(cards);
    toPayViewController();
  } else if (error.errorCode == 1) {
    toCheckViewController();
  } else {
    engine.terminate(401, error.errorInfo);
  }
}

void VXLoadingViewController::toPayViewController() {
  pushOrMissing(PayPluginScreens::kPayScreen);
}

void VXLoadingViewController::toCheckViewController() {
  pushOrMissing(PayPluginScreens::kCheckCardScreen);
}

void VXLoadingViewController::pushOrMissing(const QString& identifier) {
  if (!VXScreenRoute::push(this, identifier)) {
    // The screen is not in this build: the route said so; let the user leave.
    cancel();
    return;
  }
  // Covered from now on: the pictures stop pulsing.
  stopBlinking();
  navigationController()->setNavigationBarHidden(false);
}
