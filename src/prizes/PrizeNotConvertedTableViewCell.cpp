/*
 * Shows one of the user's prizes as a card: picture, level badge, stamp, name, a state and time
 * line, a sale price and a give button. A dark mask covers all of it for a finished prize.
 * setPrizeType must be called before updatePrizeData. updatePrizeData first puts every optional
 * part back to hidden and to its normal image, then shows parts according to the type and the
 * item's flags. Whenever the state is hidden, the time line moves left into the state label's
 * place and keeps its right edge.
 */
#include "prizes/PrizeNotConvertedTableViewCell.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "prizes/PoolCellKit.h"

namespace {
namespace st {
constexpr double kInset = 10;
constexpr double kGap = 5;
constexpr double kImageHeight = 140;
// Level badge frame as x, y, width and height; the level label reuses it.
constexpr double kLevel[] = {0, 12, 44, 22};
constexpr double kStampSize = 64;
constexpr double kNameTop = 150;
constexpr double kLineTop = 178;
constexpr double kStateWidth = 78;
constexpr double kLineHeight = 18;
constexpr double kPriceTop = 198;
constexpr double kGiveWidth = 70;
constexpr double kGiveHeight = 30;
}  // namespace st
// Colour of a finished state in types 1 and 2, given as a hex string.
const QString kGreen = QStringLiteral("25D911");
}  // namespace

const QString PrizeNotConvertedTableViewCell::kIdentifier =
    QStringLiteral("PrizeNotConvertedTableViewCellIdentify");
const QString PrizeNotConvertedTableViewCell::kNoLevel = QStringLiteral("?等奖");

PrizeNotConvertedTableViewCell::PrizeNotConvertedTableViewCell() : TableViewCell(kIdentifier) {
  using namespace PoolCellKit;
  const double w = Screen::width() - 2 * st::kInset;
  setBackgroundColor(Qt::transparent);
  m_card = card(contentView(), 5, 0.2);
  // The card is inset 10 points at the sides and 5 above and below, so it is 230 - 10 = 220 high.
  m_card->setFrame(QRectF(st::kInset, st::kGap, w, kHeight - 2 * st::kGap));
  m_image = new ImageView(QRectF(0, 0, w, st::kImageHeight));
  m_image->setClipsToBounds(true);
  m_card->addSubview(m_image);
  // The mask covers the whole card and is added last, so it darkens every part; it takes no taps
  // itself.
  m_mask = new View(m_card->bounds());
  m_mask->setBackgroundColor(QColor(0, 0, 0, 90));
  m_mask->setUserInteractionEnabled(false);
  m_levelBack = new ImageView(QRectF(st::kLevel[0], st::kLevel[1], st::kLevel[2], st::kLevel[3]));
  m_card->addSubview(m_levelBack);
  m_level = label(m_card, m_levelBack->frame(), 12, Qt::white, true);
  m_level->setTextAlignment(Qt::AlignCenter);
  m_stamp = new ImageView(QRectF(w - st::kStampSize - 10, 8, st::kStampSize, st::kStampSize));
  m_card->addSubview(m_stamp);
  const QColor dark = UIColorHexBinary::darkTextGrayColor();
  const QColor grey = UIColorHexBinary::secondaryTextGrayColor();
  m_name = label(m_card, QRectF(10, st::kNameTop, w - 20, 22), 15, dark, true);
  // Left edge of the time line while the state label shows: 10 + 78 = 88.
  m_oldWidth = 10 + st::kStateWidth;
  m_state = label(m_card, QRectF(10, st::kLineTop, st::kStateWidth, st::kLineHeight), 13, Qt::red);
  m_time = label(m_card, QRectF(m_oldWidth, st::kLineTop, w - m_oldWidth - 10, st::kLineHeight), 12,
                 grey);
  m_price = label(m_card, QRectF(10, st::kPriceTop, w / 2, st::kLineHeight), 13,
                  UIColorHexBinary::defineOrangeColor(), true);
  m_give = new Button(
      QRectF(w - st::kGiveWidth - 10, st::kPriceTop - 6, st::kGiveWidth, st::kGiveHeight));
  m_give->setTitle(QStringLiteral("赠送"));
  m_give->setFont(Fonts::system(14));
  m_give->setTitleColor(Qt::white);
  m_give->setBackgroundColor(UIColorHexBinary::defineGlobalColor());
  m_give->setCornerRadius(4);
  m_give->addAction([this](Button*) {
    // The delegate gets a pointer to this cell's copy of the item, which changes when the cell is
    // filled again.
    if (delegate) delegate->didGivingWithPrizeNotConvertedTableViewCell(&m_datas);
  });
  m_card->addSubview(m_give);
  m_card->addSubview(m_mask);
  m_leftConstraint = m_oldWidth;
}

// Undoes what the last fill of a reused cell may have changed: the mask, the grey images, the
// stamp, the badge and the price.
void PrizeNotConvertedTableViewCell::resetAllProperty() {
  m_mask->setHidden(true);
  m_levelBack->setImage(Image::named("wdjc_0003_4"));
  m_stamp->setImage(Image::named("pp_ydh"));
  m_stamp->setHidden(true);
  m_levelBack->setHidden(true);
  m_level->setHidden(true);
  m_price->setHidden(true);
}

void PrizeNotConvertedTableViewCell::onShowState(bool show) {
  m_give->setHidden(show);
  m_state->setHidden(!show);
  // With the state hidden, the time line starts where the state did (x 10) instead of at 88.
  m_leftConstraint = show ? m_oldWidth : m_state->frame().x();
  placeTimeLine();
}

// Only the left edge moves. On a 375-point screen the card is 355 wide and the line spans 88 to
// 345; moved to 10, it becomes 335 wide.
void PrizeNotConvertedTableViewCell::placeTimeLine() {
  QRectF f = m_time->frame();
  const double right = f.right();
  f.setLeft(m_leftConstraint);
  f.setRight(right);
  m_time->setFrame(f);
}

void PrizeNotConvertedTableViewCell::setOnHideConvert(bool hide) {
  m_stamp->setHidden(hide);
}

void PrizeNotConvertedTableViewCell::setPrizeState(const QString& text, const QColor& color) {
  // A hidden state label is left untouched.
  if (m_state->isHidden()) return;
  m_state->setText(text);
  m_state->setTextColor(color);
}

void PrizeNotConvertedTableViewCell::setPrizeLevelString(const QString& level) {
  // The "?等奖" level keeps the badge hidden, as resetAllProperty left it.
  if (level == kNoLevel) return;
  m_levelBack->setHidden(false);
  m_level->setHidden(false);
  m_level->setText(level);
}

void PrizeNotConvertedTableViewCell::onGrayView(bool grey) {
  m_mask->setHidden(!grey);
  m_levelBack->setImage(Image::named(grey ? "wdjc_0001_2" : "wdjc_0003_4"));
  m_stamp->setImage(Image::named(grey ? "wdjc_0000_1" : "pp_ydh"));
}

void PrizeNotConvertedTableViewCell::updatePrizeData(const UserPrizeOtherItem& item) {
  m_datas = item;
  resetAllProperty();
  PoolCellKit::loadImage(m_image, item.imgpath());
  QString timeLine = QStringLiteral("截止时间:%1").arg(item.validtime());
  QString state;
  QColor stateColor = Qt::red;
  QString price;
  bool grey = false;
  // Starts from a shown state with the time line at 88; type 0 then swaps the state for the give
  // button.
  onShowState(true);
  const QColor green = UIColorHexBinary::colorWithHexBinary(kGreen);
  switch (m_prizeType) {
    case 0:
      onShowState(false);
      state = QStringLiteral("【已支付】");
      break;
    case 1: {
      setOnHideConvert(false);
      timeLine = QStringLiteral("兑奖时间:%1").arg(item.exchangetime());
      // An awarded prize (isaward 1) is shown in green and greyed; otherwise the state stays red.
      grey = item.isaward().toInt() == 1;
      state = grey ? QStringLiteral("【已发放】") : QStringLiteral("【处理中】");
      stateColor = grey ? green : QColor(Qt::red);
      break;
    }
    case 2: {
      timeLine = QStringLiteral("截止时间:%1").arg(item.exprietime());
      price = QStringLiteral("售价:%1摇币").arg(item.dealpoints());
      // A sold prize (issale 1) is shown in green and greyed; an unsold one stays red.
      grey = item.issale().toInt() == 1;
      state = grey ? QStringLiteral("【已出售】") : QStringLiteral("【出售中】");
      stateColor = grey ? green : QColor(Qt::red);
      break;
    }
    // Any other type keeps the deadline line and a shown state with empty text.
    default:
      break;
  }
  m_name->setText(item.name());
  m_time->setText(timeLine);
  setPrizeState(state, stateColor);
  // Only type 2 sets a price, so only then does the price line show.
  if (!price.isEmpty()) {
    m_price->setHidden(false);
    m_price->setText(price);
  }
  setPrizeLevelString(item.prizelevel());
  // Greying comes last so its images replace the normal ones that resetAllProperty set.
  if (grey) onGrayView(true);
}
