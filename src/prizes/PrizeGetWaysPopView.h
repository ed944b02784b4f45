#pragma once

#include <QList>
#include <QStringList>
#include <functional>

#include "core/ui/PrizePopView.h"

class Button;

// The fetch-way chooser: one button per way the prize allows, in the order of
// its codes, and "暂不领取" (0). A way calls `block` with its code and closes
// at once; "暂不领取" calls it with 0 and fades out.
class PrizeGetWaysPopView : public PrizePopView {
  Q_OBJECT
 public:
  // The way's name by code ("邮递", "到店领取", "在线兑换", "人工充值",
  // "银行转账", "彩票"), empty for an unknown code.
  static QString wayName(int code);

  // `codes`: the ways to offer, in order (unknown codes are left out).
  explicit PrizeGetWaysPopView(const QList<int>& codes = {1, 2});

  std::function<void(int way)> block;

  void chooseWay(int code);
  void backAction();

  QList<int> offeredWays() const { return m_codes; }
  QList<Button*> wayButtons() const { return m_buttons; }

 private:
  QList<int> m_codes;
  QList<Button*> m_buttons;
};
