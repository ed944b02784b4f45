#pragma once

#include <QPointF>
#include <functional>

#include "core/ui/PrizePopView.h"

class TextView;

// The online redemption pop-up: free text (a phone number to top up, a game
// account) of at most 1000 UTF-16 units, behind a grey hint that goes for good
// once editing begins. Confirmed with "是否兑换", handed to `block` untrimmed.
class PrizeGotOnlinePopView : public PrizePopView {
  Q_OBJECT
 public:
  static const QString kHint;  // "如手机号码、游戏账号等"
  static constexpr int kMaxLength = 1000;
  static constexpr int kHintTag = 1001;
  static constexpr int kEditingTag = 1;

  PrizeGotOnlinePopView();

  std::function<void(const QString& text)> block;

  void payAction();
  void backAction() { doDismissWithAnim(); }
  // A tap at `point` (in the pop-up): inside the box nothing; outside, the
  // text view resigns when it has the focus, else the pop-up closes.
  void tapAction(const QPointF& point);
  double keyboardTop() const override { return 64; }

  TextView* numTextField() const { return m_text; }

 protected:
  void inputWillBeginEditing(QObject* input) override;

 private:
  void beginEditing();
  TextView* m_text;
};
