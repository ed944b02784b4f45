/*
 * Supplies what the plugin's screens share: bar setup, going back through the engine's navigation
 * controller, the leave-payment question and the payment result alert. alertPayment puts one
 * VXAlertView on the engine's window, or at the front of the application, and starts a 5-second
 * timer. dismissPaymentTip is reached from the alert's button or from the timer, whichever comes
 * first. It stops the other one, removes the alert and calls backEngin, which turns the alert's
 * tag into the engine's success, waitPay or failed call. The engine pointer is set only in
 * viewDidLoad, so engine() is null before the view loads.
 */
#include "payplugin/screens/VXBaseViewController.h"

#include "core/ui/FLAlertView.h"
#include "payplugin/engine/VXPayEngine.h"
#include "payplugin/screens/PayScreensLog.h"
#include "payplugin/screens/VXAlertView.h"
#include "payplugin/screens/VXColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace st {
constexpr double kTitleFont = 22;
constexpr double kTitleWidth = 200;
constexpr double kTitleHeight = 44;
}  // namespace st

const QString VXBaseViewController::kLeaveTitle = QStringLiteral("提示");
const QString VXBaseViewController::kLeaveMessage =
    QStringLiteral("支付没有完成，您是否退出支付服务");
const QString VXBaseViewController::kFallbackPaymentMessage =
    QStringLiteral("尊敬的用户您好!抱歉,交易处理失败");

VXBaseViewController::VXBaseViewController() = default;

VXBaseViewController::~VXBaseViewController() {
  // Stops a pending alert timer so it cannot run for a destroyed screen; the timer's own check on
  // self covers this case as well.
  if (m_tipTimer) MainQueue::main().cancel(m_tipTimer);
}

void VXBaseViewController::viewDidLoad() {
  m_engine = &VXPayEngine::sharedEngine();
  view()->setBackgroundColor(Qt::white);
}

void VXBaseViewController::customizeLeftBarItemWithTarget(std::function<void()> action,
                                                          const Image& normal,
                                                          const Image& highlighted) {
  auto* button = new Button(QRectF(QPointF(0, 0), normal.size()));
  button->setBackgroundImage(normal, Button::Normal);
  button->setBackgroundImage(highlighted, Button::Highlighted);
  // The action is moved into the button's handler, and an empty function makes the press do
  // nothing.
  button->addAction([action = std::move(action)](Button*) {
    if (action) action();
  });
  navigationItem()->setLeftBarButtonItem(button);
}

void VXBaseViewController::customizeCenterBarItem(const QString& title) {
  auto* label = new Label(QRectF(0, 0, st::kTitleWidth, st::kTitleHeight));
  QFont font = Fonts::system(st::kTitleFont);
  font.setBold(true);
  label->setFont(font);
  label->setTextColor(Qt::white);
  label->setTextAlignment(Qt::AlignCenter);
  label->setText(title);
  navigationItem()->setTitleView(label);
}

void VXBaseViewController::customizeBar(const QString& title, bool pressedPicture) {
  // The back button holds a QPointer, so a press after this screen is destroyed does nothing.
  QPointer<VXBaseViewController> self(this);
  const Image back = Image::named(VXPayEngine::bundleImage("back-ico.png"));
  customizeLeftBarItemWithTarget(
      [self] {
        if (self) self->leftButtonPress();
      },
      back, pressedPicture ? Image::named(VXPayEngine::bundleImage("back_ico.png")) : back);
  customizeCenterBarItem(title);
}

void VXBaseViewController::leftButtonPress() {
  popSelf();
}

void VXBaseViewController::alertPayment(const QString& title, const QString& msg, int tag) {
  // A second call while an alert is showing is dropped, along with its title and tag.
  if (m_paymentTip) return;  // one payment alert per screen
  const QString message = msg.isEmpty() ? kFallbackPaymentMessage : msg;
  const QColor color = tag == 0   ? VXColors::finishedGreen()
                       : tag == 1 ? VXColors::processingBlue()
                                  : VXColors::failedRed();
  QString amount;
  VXPayEngine& engine = VXPayEngine::sharedEngine();
  // Only a finished alert shows the amount, so a tradeAmount of 12.5 gives the suffix "12.5元".
  // Without order info the message stands alone.
  if (tag == 0 && engine.orderInfo())
    amount = QStringLiteral("%1元").arg(engine.orderInfo()->tradeAmount);
  QPointer<VXBaseViewController> self(this);
  auto* tip = new VXAlertView(title, color, message, amount, [self] {
    if (self) self->dismissPaymentTip();
  });
  tip->status = tag;
  m_paymentTip = tip;
  // The alert is added to the engine's window and stretched to its bounds, replacing the
  // screen-sized frame set by the constructor.
  if (Window* window = engine.window()) {
    window->addSubview(tip);
    tip->setFrame(window->bounds());
  } else {
    Application::addViewToFront(tip);
  }
  m_tipTimer = MainQueue::main().postAfter(kPaymentTipSeconds, [self] {
    if (!self) return;
    // Cleared before dismissing, so dismissPaymentTip does not try to cancel a task that is
    // already running.
    self->m_tipTimer = 0;
    self->dismissPaymentTip();
  });
}

void VXBaseViewController::dismissPaymentTip() {
  // The button or the timer, whichever comes first; the other finds no alert.
  if (!m_paymentTip) return;
  if (m_tipTimer) MainQueue::main().cancel(m_tipTimer);
  m_tipTimer = 0;
  // The tag is read first because the pointer is cleared below. It is cleared before backEngin, so
  // an alertPayment made during the engine call is not dropped.
  const int tag = m_paymentTip->status;
  m_paymentTip->removeFromSuperview();
  // Deleted later, because this path can start inside the alert's own button action, and deleting
  // at once would destroy the button during its callback.
  m_paymentTip->deleteLater();
  m_paymentTip = nullptr;
  backEngin(tag);
}

void VXBaseViewController::backEngin(int tag) {
  VXPayEngine& engine = VXPayEngine::sharedEngine();
  // 0 maps to success and 1 to waitPay; any other value, negatives included, maps to failed.
  if (tag == 0)
    engine.success();
  else if (tag == 1)
    engine.waitPay();
  else
    engine.failed();
}

void VXBaseViewController::cancel() {
  FLAlertView::showAlertTitle(kLeaveTitle, kLeaveMessage,
                              {QStringLiteral("取消"), QStringLiteral("确定")}, [](int index) {
                                // Index 1 is "确定", the second button. "取消", or any other index,
                                // leaves the payment running.
                                if (index == 1) VXPayEngine::sharedEngine().doCancel();
                              });
}

void VXBaseViewController::popSelf() {
  // Pops the top of the engine's navigation controller, which may not be the stack holding this
  // screen. Nothing happens when the engine has no navigation controller.
  if (NavigationController* nav = VXPayEngine::sharedEngine().VXNav()) nav->popViewController(true);
}

// Only five codes are mapped; any other code, the empty string included, falls back to "¥".
QString VXBaseViewController::getSwapCurrency(const QString& code) {
  if (code == QLatin1String("USD")) return QStringLiteral("$");
  if (code == QLatin1String("JPY")) return QStringLiteral("日元");
  if (code == QLatin1String("KRW")) return QStringLiteral("韩元");
  if (code == QLatin1String("GBP")) return QStringLiteral("英镑");
  if (code == QLatin1String("EUR")) return QStringLiteral("欧元");
  return QStringLiteral("¥");
}
