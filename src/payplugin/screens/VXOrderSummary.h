#pragma once

#include "platform/ui/View.h"

class Label;
struct CSModelOrderInfo;

// The order at the top of the cashier, the card check and the card form: the
// seller (or a shortened trade name), the order number, the amount and, for
// a foreign currency, the amount in that currency with the rate. White.
class VXOrderSummary : public View {
  Q_OBJECT
 public:
  static constexpr double kWidth = 320;
  static constexpr double kHeight = 70;

  explicit VXOrderSummary(const QRectF& frame = QRectF(0, 0, kWidth, kHeight));

  void fill(const CSModelOrderInfo& order);

  Label* lbSeller() const { return m_lbSeller; }
  Label* lbOrderInfo() const { return m_lbOrderInfo; }
  Label* lbAmount() const { return m_lbAmount; }
  Label* lbrate() const { return m_lbrate; }

  // The seller line: the seller, or the trade name's first and last four
  // characters when the name has 11 or more.
  static QString sellerText(const CSModelOrderInfo& order);
  // Empty for "CNY".
  static QString rateText(const CSModelOrderInfo& order);

 private:
  Label* m_lbSeller = nullptr;
  Label* m_lbOrderInfo = nullptr;
  Label* m_lbAmount = nullptr;
  Label* m_lbrate = nullptr;
};
