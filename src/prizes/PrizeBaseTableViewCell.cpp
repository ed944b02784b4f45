/*
 * Gives prize detail cells transparent backgrounds and shared helpers: a text-height measure for
 * row heights, a white rounded card and plain system-font labels.
 */
#include "prizes/PrizeBaseTableViewCell.h"

#include "core/ui/StringHelpers.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kMeasureHeight = 1000;
constexpr double kCardInset = 10;
constexpr double kCardGap = 5;
}  // namespace st
}  // namespace

PrizeBaseTableViewCell::PrizeBaseTableViewCell(const QString& identifier)
    : TableViewCell(identifier) {
  setBackgroundColor(Qt::transparent);
  contentView()->setBackgroundColor(Qt::transparent);
}

double PrizeBaseTableViewCell::hightChangedByText(const QString& text, const QSizeF& size,
                                                  int fontSize) {
  if (text.isEmpty()) return 0;
  // Measures in a 1000-point-tall box so the text wraps at the given width. For example, text
  // needing 60 points in a 40-point box adds 20, while text needing 30 adds 0.
  const QSizeF fit = NSStringSize::calculateSize(text, QSizeF(size.width(), st::kMeasureHeight),
                                                 Fonts::system(fontSize));
  return qMax(0.0, fit.height() - size.height());
}

View* PrizeBaseTableViewCell::addCard(double radius) {
  auto* card = new View;
  card->setBackgroundColor(Qt::white);
  card->setCornerRadius(radius);
  card->setClipsToBounds(true);
  // Autoresizing is off, so the card keeps whatever frame the subclass gives it instead of
  // following the cell's size.
  card->setAutoresizingMask(0);
  contentView()->addSubview(card);
  // Only the origin is fixed here. Width and height start at 0 and are left for the subclass to
  // set.
  card->setFrame(QRectF(st::kCardInset, st::kCardGap, 0, 0));
  return card;
}

Label* PrizeBaseTableViewCell::addLabel(View* parent, const QRectF& frame, double fontSize,
                                        int lines) {
  auto* label = new Label(frame);
  label->setFont(Fonts::system(fontSize));
  label->setNumberOfLines(lines);
  parent->addSubview(label);
  return label;
}
