#pragma once

#include <QString>

#include "platform/ui/View.h"

class ImageView;

// The rules of the selected room over the lobby: the stretched "bj_ruleBG"
// behind the coin-room text (type 0) or the paid-room text (type 1), with
// line spacing 3 and paragraph spacing 6.
class BoAwardRule : public View {
  Q_OBJECT
 public:
  static const QString kCoinRules;
  static const QString kPaidRules;

  BoAwardRule();

  int boAwardRuleType() const { return m_type; }
  void setBoAwardRuleType(int type);
  QString contentText() const { return m_text; }
  ImageView* backimageView() const { return m_back; }

 private:
  ImageView* m_back;
  View* m_textView = nullptr;
  QString m_text;
  int m_type = 0;
};
