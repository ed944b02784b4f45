/*
 * Builds one rank-list row and lays it out by hand from fixed metrics. The constructor creates the
 * five subviews once, and layoutSubviews() places them from the content view's bounds on every
 * layout pass. The rank sits in a 44-point column, either as a centred text or as a badge image on
 * top of it. setRank() chooses between the two through badgeImageName(), and shows only one of
 * them at a time.
 */
#include "community/RankListTableViewCell.h"

#include "core/ui/StringHelpers.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kRankLeft = 8;
constexpr double kRankWidth = 44;
constexpr double kBadgeSize = 30;
constexpr double kHeadLeft = 60;
constexpr double kHeadSize = 40;
constexpr double kNameLeft = 110;
constexpr double kCountWidth = 110;
constexpr double kSideInset = 10;
constexpr double kFontSize = 14;
}  // namespace st
}  // namespace

RankListTableViewCell::RankListTableViewCell() : TableViewCell(kIdentifier) {
  setBackgroundColor(Qt::white);
  m_rankNum = new Label;
  m_rankNum->setFont(Fonts::system(st::kFontSize));
  m_rankNum->setTextColor(UIColorHexBinary::darkTextGrayColor());
  m_rankNum->setTextAlignment(Qt::AlignCenter);
  contentView()->addSubview(m_rankNum);
  m_rankImage = new ImageView;
  m_rankImage->setContentMode(ImageView::ScaleAspectFit);
  contentView()->addSubview(m_rankImage);
  m_head = new ImageView;
  m_head->setCornerRadius(st::kHeadSize / 2);
  m_head->setMasksToBounds(true);
  contentView()->addSubview(m_head);
  m_name = new Label;
  m_name->setFont(Fonts::system(st::kFontSize));
  m_name->setTextColor(UIColorHexBinary::darkTextGrayColor());
  contentView()->addSubview(m_name);
  m_count = new Label;
  m_count->setFont(Fonts::system(st::kFontSize));
  m_count->setTextColor(UIColorHexBinary::defineRedColor());
  m_count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  contentView()->addSubview(m_count);
}

// The base layout runs first so contentView() already has this pass's bounds. For a 320-wide,
// 60-high cell, the badge is at x 8 + (44 − 30) / 2 = 15 and y 15, and the head picture is at x
// 60, y 10. countLeft is 320 − 10 − 110 = 200, so the name gets 200 − 110 = 90 points and the
// count fills 200 to 310.
void RankListTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  m_rankNum->setFrame(QRectF(st::kRankLeft, 0, st::kRankWidth, b.height()));
  m_rankImage->setFrame(QRectF(st::kRankLeft + (st::kRankWidth - st::kBadgeSize) / 2,
                               (b.height() - st::kBadgeSize) / 2, st::kBadgeSize, st::kBadgeSize));
  m_head->setFrame(
      QRectF(st::kHeadLeft, (b.height() - st::kHeadSize) / 2, st::kHeadSize, st::kHeadSize));
  const double countLeft = b.width() - st::kSideInset - st::kCountWidth;
  m_name->setFrame(QRectF(st::kNameLeft, 0, countLeft - st::kNameLeft, b.height()));
  m_count->setFrame(QRectF(countLeft, 0, st::kCountWidth, b.height()));
}

std::optional<QString> RankListTableViewCell::badgeImageName(const QString& rankText) {
  const qint64 rank = NSStringFindNumber::findNumFromStr(rankText);
  // Only ranks 1, 2 and 3 get a badge. A rank of 2 yields "top_image2", while 0, a negative result
  // or 4 and above yield nothing.
  if (rank < 1 || rank > 3) return std::nullopt;
  return QStringLiteral("top_image%1").arg(rank);
}

// A reused cell may still show the other view from an earlier row, so both hidden flags are set on
// every call. The badge path never clears the old rank text; it only hides that text.
void RankListTableViewCell::setRank(const QString& rankText) {
  const auto badge = badgeImageName(rankText);
  m_rankImage->setHidden(!badge);
  m_rankNum->setHidden(bool(badge));
  if (badge) {
    m_rankImage->setImage(Image::named(*badge));
  } else {
    m_rankNum->setText(rankText);
  }
}
