#pragma once

#include <functional>

#include "core/ui/PrizePopView.h"
#include "prizes/PrizeActionPopup.h"

class Button;
class ImageView;
class Label;

// The pay-type choice of a prize sold both for money and for coins: the two
// prices side by side, each with its pay button (enabled by its stock). The
// choice goes to `block` (and `payChosen`) as 1 money or 2 coins, after the
// pop-up is gone; a tap elsewhere closes it without a choice.
class PrizePayTypePopView : public PrizePopView, public PrizeActionPopup {
  Q_OBJECT
 public:
  static const QString kNibName;  // "PrizePayTypePopView"
  static constexpr double kMinWidth = 27;
  static constexpr double kMaxWidth = 150;

  PrizePayTypePopView();

  void updatePrizeInfo(const PrizeDetailItem& item);
  std::function<void(int choice)> block;

  void rmbPayAction();
  void ybPayAction();
  void tapAction(const QPointF& point);
  // The width of a price label for `text`: 27 for no text, else the text's
  // width in `font` within 150 points by size.height(), at least 27.
  static double hightChangedByText(const QString& text, const QSizeF& size, const QFont& font);

  Label* rmbNumLable() const { return m_rmbNum; }
  Label* ybNumLabel() const { return m_ybNum; }
  Button* rmbPayBtn() const { return m_rmbPay; }
  Button* ybPayBtn() const { return m_ybPay; }
  double rmbWLayout() const;
  double ybWLayout() const;

  // PrizeActionPopup
  void setPrizeInfo(const PrizeDetailItem& item) override { updatePrizeInfo(item); }
  void present(View*) override { show(); }

 private:
  void choose(int choice);
  void layoutHalf(Label* number, Label* unit, double width, double halfX);

  ImageView* m_backgroundImage;
  Label* m_rmbNum;
  Label* m_rmbUnit;
  Label* m_ybNum;
  Label* m_ybUnit;
  Button* m_rmbPay;
  Button* m_ybPay;
};
