#pragma once

#include "platform/ui/TableView.h"

class Label;
class MessageCenterModelItem;
class TextView;

// One stored message: the day it came and its text (a read-only text view).
class MessageCenterTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr char kIdentifier[] = "kMessageCenterTableViewCellIdentify";
  // The text's measuring font and the room left beside it.
  static constexpr double kContentFontSize = 14;
  static constexpr double kContentWidthInset = 13;
  static constexpr double kContentMaxHeight = 500;
  static constexpr double kFixedHeight = 54;

  MessageCenterTableViewCell();
  void fill(const MessageCenterModelItem& message);

  // The row height for a text on a screen of `screenWidth`.
  static double heightFor(const QString& content, double screenWidth);

  Label* timeLabel() const { return m_time; }
  TextView* contentLabel() const { return m_content; }

 protected:
  void layoutSubviews() override;

 private:
  Label* m_time;
  TextView* m_content;
};
