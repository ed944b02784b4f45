#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "platform/ui/ViewController.h"

// Warns before a purchase when the user's prize pool already holds an
// unexchanged copy of the prize. A pending check keeps the helper alive until
// its reply is handled and its warning is answered; the caller need not keep
// it.
class PrizeOwnJudgeHelper : public std::enable_shared_from_this<PrizeOwnJudgeHelper> {
 public:
  static const QString kTitle;  // "温馨提示"
  static const QString kHint;  // "你的奖池中已有该奖品了且还未兑换，确定要以原价再次购买么？"

  static std::shared_ptr<PrizeOwnJudgeHelper> create(ViewController* root);

  ViewController* root() const { return m_root; }
  void setRoot(ViewController* root) { m_root = root; }

  // Asks the server (with the modal HUD) whether the user holds the prize.
  // "ishave" 1 shows the warning; anything else, a failed request included,
  // runs `buygoing` at once.
  void judgePrizeOwnedWithPrizeID(const QString& prizeId, std::function<void()> buygoing);
  // The warning: "查看奖池" (0) presents the prize pool from root and stops;
  // "继续购买" (1) runs `buygoing`; a tap outside does neither.
  void showPrizeOwnedHintWithTitle(const QString& title, const QString& hint,
                                   std::function<void()> buygoing);
  void showPrizeOwnedHint(std::function<void()> buygoing);

 private:
  explicit PrizeOwnJudgeHelper(ViewController* root) : m_root(root) {}
  QPointer<ViewController> m_root;
};
