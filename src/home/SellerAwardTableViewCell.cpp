/*
 * A table row for a seller's prize: a picture, a name, a shake count and a price column, then two
 * action columns for details and purchase. PriceLineView paints a list of styled text runs, split
 * into lines at line breaks. updateAward() fills it with the money price, the coin price, both, or
 * a sold-out word. The two buttons are added after the icons, so they lie over them. They report
 * through eventBlock with a fixed event name and the cell itself.
 */
#include "home/SellerAwardTableViewCell.h"

#include <QPainter>
#include <QUrl>

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace st {
constexpr double kInset = 8;
constexpr double kImage = 76;
constexpr double kNameFont = 15;
constexpr double kSmallFont = 12;
constexpr double kMoneyFont = 14;
constexpr double kOrFont = 13;
constexpr double kCoinFont = 11;
constexpr double kSoldOutFont = 15;
// Each action column at the right edge is this wide; the price column sits just left of the two.
constexpr double kActionWidth = 50;
constexpr double kActionIcon = 24;
constexpr double kDetailWidth = 44;  // the detail pill, its word inside
constexpr double kDetailFont = 13;
constexpr double kPillCap = 12;
constexpr double kPriceWidth = 80;
}  // namespace st

const QString SellerAwardTableViewCell::kReuseIdentifier =
    QStringLiteral("kSellerAwardTableViewCellIdentify");
const QString SellerAwardTableViewCell::kEventDetail =
    QStringLiteral("SellerAwardTableViewCellEvent_detail");
const QString SellerAwardTableViewCell::kEventPurchase =
    QStringLiteral("SellerAwardTableViewCellEvent_purchase");
const QString SellerAwardTableViewCell::kDetailWord = QStringLiteral("详情");

// Replaces the runs and asks for a repaint; of the alignment flags, only AlignHCenter changes the
// drawing.
void PriceLineView::setRuns(const QList<Run>& runs, Qt::Alignment alignment) {
  m_runs = runs;
  m_alignment = alignment;
  update();
}

// The runs' texts joined, line breaks included.
QString PriceLineView::text() const {
  QString out;
  for (const Run& r : m_runs)
    out += r.text;
  return out;
}

void PriceLineView::draw(QPainter& painter, const QRectF& rect) {
  // Lines of runs, split at "\n", stacked and centred vertically.
  struct Piece {
    QString text;
    const Run* run;
  };
  // Starts with one empty line so the first part has a place to go. Each "\n" opens a new line,
  // and empty parts add no piece. E.g. runs "￥5元", "\n或\n" and "3个摇币" give three lines: ￥5元, 或 and
  // 3个摇币.
  QList<QList<Piece>> lines(1);
  for (const Run& r : m_runs) {
    const QStringList parts = r.text.split(QLatin1Char('\n'));
    for (int i = 0; i < parts.size(); ++i) {
      if (i > 0) lines.append(QList<Piece>());
      if (!parts[i].isEmpty()) lines.last().append({parts[i], &r});
    }
  }
  QList<double> heights;
  double total = 0;
  for (const auto& line : lines) {
    double h = 0;
    for (const Piece& p : line)
      h = std::max(h, QFontMetricsF(p.run->font).height());
    // A line with no pieces, as in "a\n\nb", is half the first run's line height (a 14-point
    // system font when there are no runs), giving a small gap.
    if (line.isEmpty())
      h = QFontMetricsF(m_runs.isEmpty() ? Fonts::system(14) : m_runs.first().font).height() / 2;
    heights.append(h);
    total += h;
  }
  // The lines are centred as a block; a block taller than the rect starts above its top.
  double y = rect.top() + (rect.height() - total) / 2;
  for (int i = 0; i < lines.size(); ++i) {
    double width = 0;
    for (const Piece& p : lines[i])
      width += QFontMetricsF(p.run->font).horizontalAdvance(p.text);
    // Only AlignHCenter centres; any other alignment draws from the left edge.
    double x =
        m_alignment & Qt::AlignHCenter ? rect.left() + (rect.width() - width) / 2 : rect.left();
    for (const Piece& p : lines[i]) {
      painter.setFont(p.run->font);
      painter.setPen(p.run->color);
      const QFontMetricsF fm(p.run->font);
      // This baseline puts each piece's ascent-to-descent box at the middle of its line, so runs
      // of different sizes on one line share a centre rather than a baseline.
      painter.drawText(QPointF(x, y + (heights[i] + fm.ascent() - fm.descent()) / 2), p.text);
      x += fm.horizontalAdvance(p.text);
    }
    y += heights[i];
  }
}

SellerAwardTableViewCell::SellerAwardTableViewCell()
    : TableViewCell(kReuseIdentifier),
      m_image(new ImageView),
      m_name(new Label),
      m_shakeCount(new Label),
      m_price(new PriceLineView),
      m_detail(new Button),
      m_purchase(new Button),
      m_imageDetail(new ImageView),
      m_detailWord(new Label),
      m_imagePurchase(new ImageView) {
  setBackgroundColor(Qt::white);
  m_image->setContentMode(ImageView::ScaleAspectFit);
  m_name->setFont(Fonts::system(st::kNameFont));
  m_shakeCount->setFont(Fonts::system(st::kSmallFont));
  m_shakeCount->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  // The detail control: a pill saying what it opens, in its pressed picture
  // while held.
  setDetailPressed(false);
  m_detailWord->setText(kDetailWord);
  m_detailWord->setFont(Fonts::boldSystem(st::kDetailFont));
  m_detailWord->setTextColor(Qt::white);
  m_detailWord->setTextAlignment(Qt::AlignCenter);
  m_imageDetail->addSubview(m_detailWord);
  // The button lies over the pill, so the pill's picture follows the button's highlight here
  // instead of reacting to presses itself.
  m_detail->highlightChanged = [this](Button* b) { setDetailPressed(b->isHighlighted()); };
  m_imagePurchase->setImage(Image::named(QStringLiteral("prize_mark_coin")));
  m_detail->addAction([this](Button*) { intoAwardDetailAction(); });
  m_purchase->addAction([this](Button*) { purchaseAction(); });
  // Added in this order so the buttons lie over both icons and take the presses.
  for (View* v : std::initializer_list<View*>{m_image, m_name, m_shakeCount, m_price, m_imageDetail,
                                              m_imagePurchase, m_detail, m_purchase})
    contentView()->addSubview(v);
}

void SellerAwardTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double w = contentView()->bounds().width();
  const double h = contentView()->bounds().height();
  m_image->setFrame(QRectF(st::kInset * 1.5, (h - st::kImage) / 2, st::kImage, st::kImage));
  const double textX = m_image->frame().right() + st::kInset;
  // Columns from the right: purchase, then detail, each kActionWidth, then the price, kPriceWidth
  // wide. For a row 375 wide, the actions start at 275, the price spans 195 to 275, and the name
  // and count start at 96 (12 + 76 + 8) and are 99 wide.
  const double actions = w - 2 * st::kActionWidth;
  m_name->setFrame(QRectF(textX, 14, actions - textX - st::kPriceWidth, 22));
  m_shakeCount->setFrame(QRectF(textX, 40, actions - textX - st::kPriceWidth, 18));
  m_price->setFrame(QRectF(actions - st::kPriceWidth, 8, st::kPriceWidth, h - 16));
  m_detail->setFrame(QRectF(actions, 0, st::kActionWidth, h));
  m_purchase->setFrame(QRectF(actions + st::kActionWidth, 0, st::kActionWidth, h));
  const double iconY = (h - st::kActionIcon) / 2;
  // The pill is centred in the detail column, (50 - 44) / 2 = 3 from its left edge.
  m_imageDetail->setFrame(QRectF(actions + (st::kActionWidth - st::kDetailWidth) / 2, iconY,
                                 st::kDetailWidth, st::kActionIcon));
  // The word is a subview of the pill, so it fills the pill's own bounds.
  m_detailWord->setFrame(m_imageDetail->bounds());
  m_imagePurchase->setFrame(
      QRectF(actions + st::kActionWidth + (st::kActionWidth - st::kActionIcon) / 2, iconY,
             st::kActionIcon, st::kActionIcon));
}

void SellerAwardTableViewCell::updateAward(const SellerDetailAward& award) {
  // The loading picture shows until the prize picture arrives.
  m_image->setImageWithURL(QUrl(award.prizeimgpath()),
                           Image::named(QStringLiteral("image_loading_icon")));
  m_name->setText(award.prizename());
  m_shakeCount->setText(QStringLiteral("可摇%1个").arg(award.advcount()));
  // A count that does not parse as an integer reads as 0.
  const int e = award.prizeexcount().toInt();
  const int r = award.rmbcount().toInt();
  const QColor red = UIColorHexBinary::defineRedColor();
  // The money price shows when rmbcount is positive and the coin price when prizeexcount is
  // positive; with both, 或 stands on its own line between them.
  if (e > 0 || r > 0) {
    QList<PriceLineView::Run> runs;
    if (r > 0) {
      runs.append(
          {QStringLiteral("￥%1元").arg(award.rmbprice()), Fonts::system(st::kMoneyFont), red});
      if (e > 0) runs.append({QStringLiteral("\n或\n"), Fonts::system(st::kOrFont), Qt::lightGray});
    }
    if (e > 0)
      runs.append(
          {QStringLiteral("%1个摇币").arg(award.dealpoints()), Fonts::system(st::kCoinFont), red});
    m_price->setRuns(runs, Qt::AlignLeft);
    // Both icons are shown again here, because a reused row may have hidden them as sold out.
    m_imageDetail->setHidden(false);
    m_imagePurchase->setHidden(false);
  } else {
    // Sold out, and also a count below zero: a reused row must not keep the
    // last prize's price.
    m_price->setRuns({{QStringLiteral("已售罄"), Fonts::system(st::kSoldOutFont), Qt::lightGray}},
                     Qt::AlignHCenter);
    m_imageDetail->setHidden(true);
    m_imagePurchase->setHidden(true);
  }
}

void SellerAwardTableViewCell::setDetailPressed(bool pressed) {
  // Chooses the held or normal pill picture; it is made resizable with caps of kPillCap so the
  // pill view can size it.
  const Image pill =
      Image::named(pressed ? QStringLiteral("prize_state_h") : QStringLiteral("prize_state"));
  m_imageDetail->setImage(pill.resizableImageWithCapInsets({0, st::kPillCap, 0, st::kPillCap}));
}

void SellerAwardTableViewCell::intoAwardDetailAction() {
  // Does nothing when no eventBlock is set; the receiver tells the two events apart by name and
  // gets this cell with the event.
  if (eventBlock) eventBlock(kEventDetail, this);
}

void SellerAwardTableViewCell::purchaseAction() {
  if (eventBlock) eventBlock(kEventPurchase, this);
}
