#pragma once

#include <QPointer>
#include <QString>

#include "platform/MainQueue.h"
#include "platform/ui/ViewController.h"

class Image;
#include "payplugin/screens/VXAlertView.h"
class VXPayEngine;

// The base of every plugin screen: the engine, the bar items, the keyboard
// hooks, the leave question and the payment alert whose closing hands the
// payment's result to the engine (one result, by its button or after 5 s).
class VXBaseViewController : public ViewController {
  Q_OBJECT
 public:
  static constexpr double kPaymentTipSeconds = 5.0;
  static const QString kLeaveTitle;    // "提示"
  static const QString kLeaveMessage;  // "支付没有完成，您是否退出支付服务"
  static const QString kFallbackPaymentMessage;  // "尊敬的用户您好!抱歉,交易处理失败"

  VXBaseViewController();
  ~VXBaseViewController() override;

  VXPayEngine* engine() const { return m_engine; }
  VXAlertView* paymentTip() const { return m_paymentTip; }

  void customizeLeftBarItemWithTarget(std::function<void()> action, const Image& normal,
                                      const Image& highlighted);
  void customizeCenterBarItem(const QString& title);
  // The plugin's bar: `title` and the back button, which calls
  // leftButtonPress (pressed picture "back_ico.png" when `pressedPicture`).
  void customizeBar(const QString& title, bool pressedPicture = true);
  // The back button's action: back to the screen under this one.
  virtual void leftButtonPress();

  // Shows the payment alert of `tag` (0 finished, 1 processing, other failed).
  void alertPayment(const QString& title, const QString& msg, int tag);
  void dismissPaymentTip();
  void backEngin(int tag);
  // Asks whether to leave the payment; "确定" ends it with 300.
  void cancel();
  void popSelf();

  virtual void keywordMoveUp(double /*height*/, double /*duration*/) {}
  virtual void keywordMoveDown(double /*height*/, double /*duration*/) {}

  static QString getSwapCurrency(const QString& code);

 protected:
  void viewDidLoad() override;

 private:
  VXPayEngine* m_engine = nullptr;
  QPointer<VXAlertView> m_paymentTip;
  MainQueue::TaskId m_tipTimer = 0;
};
