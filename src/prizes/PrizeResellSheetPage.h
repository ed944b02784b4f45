#pragma once

#include "platform/ui/View.h"

class Button;

// A page of the bank-transfer sheet: a full-screen transparent view holding a
// white rounded box centred on the screen, 300 points wide, with the page's
// title across its top and the back button at its left.
class PrizeResellSheetPage : public View {
  Q_OBJECT
 public:
  static constexpr double kBoxWidth = 300;
  static constexpr double kTitleHeight = 50;

  Button* backButton() const { return m_back; }

 protected:
  PrizeResellSheetPage(double boxHeight, const QString& title);

  View* m_content;
  Button* m_back;
};
