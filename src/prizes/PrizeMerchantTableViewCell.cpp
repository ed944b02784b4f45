/*
 * A table row with the merchant's name on a card and a state badge, a picture under a centred
 * white label, pinned at the card's right. updateData picks the badge's text and picture from
 * isexchange and, for 3, from tradestatus. The badge starts hidden, and nothing in this file
 * unhides it. Its height follows the name's measured height.
 */
#include "prizes/PrizeMerchantTableViewCell.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {
namespace st {
constexpr double kBase = 50;
constexpr double kTextBox = 30;
constexpr double kTextSide = 120;
constexpr int kFont = 14;
constexpr double kBadgeWidth = 56;
constexpr double kBadgeHeight = 24;
}  // namespace st
}  // namespace

PrizeMerchantTableViewCell::PrizeMerchantTableViewCell()
    : PrizeBaseTableViewCell(QStringLiteral("PrizeMerchantTableViewCell")) {
  m_card = addCard(4);
  m_content = addLabel(m_card, QRectF(), st::kFont);
  m_stateView = new View(QRectF(0, 0, st::kBadgeWidth, st::kBadgeHeight));
  m_stateImage = new ImageView(QRectF(0, 0, st::kBadgeWidth, st::kBadgeHeight));
  m_stateImage->setImage(Image::named("prize_state"));
  m_stateView->addSubview(m_stateImage);
  // The label lies over the picture, both 56 by 24, filling the badge.
  m_stateLabel = addLabel(m_stateView, QRectF(0, 0, st::kBadgeWidth, st::kBadgeHeight), 12, 1);
  m_stateLabel->setTextAlignment(Qt::AlignCenter);
  m_stateLabel->setTextColor(Qt::white);
  m_stateView->setHidden(true);
  m_card->addSubview(m_stateView);
}

QString PrizeMerchantTableViewCell::shopname(const PrizeDetailItem& item) {
  // %1 takes the shop name; an empty name leaves only the prefix.
  return QStringLiteral("商家名称：%1").arg(item.shopname());
}

double PrizeMerchantTableViewCell::cellHightByData(const PrizeDetailItem& item) {
  // Measured at screen width less 120, the label's width in layoutSubviews for a screen-wide cell,
  // which leaves room for the badge; 50 is then added.
  return hightChangedByText(shopname(item), QSizeF(Screen::width() - st::kTextSide, st::kTextBox),
                            st::kFont) +
         st::kBase;
}

void PrizeMerchantTableViewCell::setStateImageHighlighted(bool on) {
  // m_stateGrey is true while the _h picture is set: "已兑" and "已出售" set it, while "未兑" and "出售中"
  // clear it.
  m_stateGrey = on;
  m_stateImage->setImage(Image::named(on ? "prize_state_h" : "prize_state"));
}

void PrizeMerchantTableViewCell::updateData(const PrizeDetailItem& item) {
  m_content->setText(shopname(item));
  // A value that toInt cannot read gives 0 and falls to default, which leaves the badge's text and
  // picture as they were, so a reused cell keeps the previous row's badge.
  switch (item.isexchange().toInt()) {
    case 1:
      m_stateLabel->setText(QStringLiteral("未兑"));
      setStateImageHighlighted(false);
      break;
    case 2:
      m_stateLabel->setText(QStringLiteral("已兑"));
      setStateImageHighlighted(true);
      break;
    case 3: {
      // In trade: on sale or sold; another trade state keeps the badge's texts.
      const int trade = item.tradestatus().toInt();
      if (trade == 1) {
        m_stateLabel->setText(QStringLiteral("出售中"));
        setStateImageHighlighted(false);
      } else if (trade == 2) {
        m_stateLabel->setText(QStringLiteral("已出售"));
        setStateImageHighlighted(true);
      }
      break;
    }
    default:
      break;
  }
}

void PrizeMerchantTableViewCell::layoutSubviews() {
  PrizeBaseTableViewCell::layoutSubviews();
  const QRectF b = bounds();
  m_card->setFrame(QRectF(10, 5, b.width() - 20, b.height() - 10));
  m_content->setFrame(QRectF(10, 5, b.width() - st::kTextSide, b.height() - 20));
  // x = width - 20 - 56 - 12 puts the badge 12 in from the card's right edge, in the card's
  // coordinates: a 375 wide cell gives 287. y centres it in the card's height, b.height() - 10.
  m_stateView->setFrame(QRectF(b.width() - 20 - st::kBadgeWidth - 12,
                               (b.height() - 10 - st::kBadgeHeight) / 2, st::kBadgeWidth,
                               st::kBadgeHeight));
}
