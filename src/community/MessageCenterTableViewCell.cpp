/*
 * Shows one message-centre entry as a table cell: a small grey time line above a read-only text
 * view, with a thin separator along the bottom edge. The constructor builds the three subviews
 * once, and fill() only swaps the two texts, so a reused cell keeps its styling. heightFor()
 * measures the text with the same font the text view uses and adds a fixed allowance.
 * layoutSubviews() puts the time at the top and gives the text view everything below it, so the
 * text's space follows the row height that heightFor() gave.
 */
#include "community/MessageCenterTableViewCell.h"

#include "community/MessageCenterModel.h"
#include "core/ui/StringHelpers.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

namespace {
namespace st {
constexpr double kLeft = 8;
constexpr double kTop = 8;
constexpr double kTimeHeight = 20;
constexpr double kTimeFont = 12;
constexpr double kContentTop = 30;
}  // namespace st
}  // namespace

MessageCenterTableViewCell::MessageCenterTableViewCell() : TableViewCell(kIdentifier) {
  setBackgroundColor(Qt::white);
  m_time = new Label;
  m_time->setFont(Fonts::system(st::kTimeFont));
  m_time->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  contentView()->addSubview(m_time);
  m_content = new TextView;
  m_content->setEditable(false);
  m_content->setFont(Fonts::system(kContentFontSize));
  m_content->setTextColor(UIColorHexBinary::darkTextGrayColor());
  m_content->setBackgroundColor(Qt::transparent);
  contentView()->addSubview(m_content);
  auto* line = new View;
  line->setBackgroundColor(UIColorHexBinary::rowSeparatorColor());
  // No member keeps the separator, so layoutSubviews finds it again by this tag.
  line->setTag(1);
  contentView()->addSubview(line);
}

double MessageCenterTableViewCell::heightFor(const QString& content, double screenWidth) {
  // Example: on a 375-wide screen the text is measured in a box 362 wide and at most 500 high; a
  // measured height of 40 gives a row 94 high.
  const QSizeF room(screenWidth - kContentWidthInset, kContentMaxHeight);
  return NSStringSize::calculateSize(content, room, Fonts::system(kContentFontSize)).height() +
         kFixedHeight;
}

void MessageCenterTableViewCell::fill(const MessageCenterModelItem& message) {
  m_time->setText(message.time());
  m_content->setText(message.content());
}

void MessageCenterTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  // The time and the text both span the width less 8 on each side. The text view runs from 30 down
  // to the bottom edge.
  m_time->setFrame(QRectF(st::kLeft, st::kTop, b.width() - 2 * st::kLeft, st::kTimeHeight));
  m_content->setFrame(
      QRectF(st::kLeft, st::kContentTop, b.width() - 2 * st::kLeft, b.height() - st::kContentTop));
  // The separator is a half-point strip on the bottom edge. It spans the full width with no side
  // inset.
  if (View* line = contentView()->viewWithTag(1))
    line->setFrame(QRectF(0, b.height() - 0.5, b.width(), 0.5));
}
