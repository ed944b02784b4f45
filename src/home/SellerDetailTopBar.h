#pragma once

#include "platform/ui/View.h"

class Button;
class Label;

// The detail's own top bar: back, want and share buttons and the title. Over
// the header picture it is transparent, the back and share buttons on round
// backdrops, without title or want button; once the header has slid behind
// it, it turns solid with the title, and in ad mode the want button shows.
class SellerDetailTopBar : public View {
  Q_OBJECT
 public:
  static constexpr double kHeight = 64;

  explicit SellerDetailTopBar(double width);

  void setOverHeader(bool overHeader, bool adMode);
  // The want button's picture: wanted or not.
  void setWanted(bool wanted);
  // The counts' badges on the want and share buttons.
  void setWantCount(const QString& count);
  void setShareCount(const QString& count);

  Button* backButton() const { return m_back; }
  Button* shareButton() const { return m_share; }
  Button* wantButton() const { return m_want; }
  Label* titleLabel() const { return m_title; }

 private:
  Button* m_back;
  Button* m_share;
  Button* m_want;
  Label* m_title;
};
