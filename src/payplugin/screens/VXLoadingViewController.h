#pragma once

#include <QList>

#include "payplugin/gateway/CSModelMyBankCard.h"
#include "payplugin/gateway/CSModelOrderInfo.h"
#include "payplugin/gateway/VXTaskError.h"
#include "payplugin/screens/VXBaseViewController.h"

class ImageView;

// The plugin's start screen: a pulsing picture while it checks the host's
// parameters (0.3 s after loading), queries the trade and then the member's
// bound card, and routes to the bound-card cashier or the card-number check.
// Any failure ends the payment with 401; a trade still processing with 201.
class VXLoadingViewController : public VXBaseViewController {
  Q_OBJECT
 public:
  static constexpr double kBlinkSeconds = 0.3;
  static constexpr double kCheckDelay = 0.3;
  static const QString kMissingParamsText;  // "缺少参数或参数错误"
  static const QString kTradeNotOpenText;   // "交易状态不符"

  VXLoadingViewController();
  ~VXLoadingViewController() override;

  void animationScale();
  void checkParams();
  bool doCheckParams() const;
  void toPayViewController();
  void toCheckViewController();

  bool isBlinking() const { return m_blinkTimer != 0; }
  QList<ImageView*> animationPictures() const { return m_pictures; }

 protected:
  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void viewWillAppear(bool animated) override;

 private:
  void startBlinking();
  void stopBlinking();
  void onTrade(const CSModelOrderInfo& trade, const VXTaskError& error);
  void onBindCard(const QList<CSModelMyBankCard>& cards, const VXTaskError& error);
  void pushOrMissing(const QString& identifier);

  QList<ImageView*> m_pictures;
  bool m_isScale = false;
  MainQueue::TaskId m_blinkTimer = 0;
  MainQueue::TaskId m_checkTimer = 0;
};
