/*
 * Builds a history card inside a fixed-width table row and fills it through setters. The
 * constructor lays out the picture, the name, the result tag, the draw time and the "进入房间" button
 * from the constants below. Taps on the button go through openRoomPressed to whatever callback
 * setClickTarget installed.
 */
#include "rooms/BoAwardTableViewCell.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

const QString BoAwardTableViewCell::kIdentifier = QStringLiteral("kBoAwardTableViewCellIdentify");

namespace {
namespace st {
constexpr double kCardMargin = 10;
constexpr double kCardCorner = 5;
constexpr double kCardBorder = 0.2;
constexpr double kImageHeight = 140;
constexpr double kTextLeft = 10;
// Just under the picture: 140 + 8.
constexpr double kNameTop = 148;
constexpr double kLineHeight = 22;
constexpr double kNameFont = 16;
constexpr double kStateWidth = 110;
constexpr double kStateFont = 14;
// Below the name line: 148 + 22 + 6; the button shares this row.
constexpr double kTimeTop = 176;
constexpr double kTimeFont = 13;
constexpr double kButtonWidth = 80;
constexpr double kButtonHeight = 30;
constexpr double kButtonTop = 176;
constexpr double kButtonFont = 14;
constexpr double kButtonCorner = 4;
// Row width the frames are computed from; the card and picture follow later width changes through
// FlexibleWidth.
constexpr double kWidth = 375;
}  // namespace st
}  // namespace

BoAwardTableViewCell::BoAwardTableViewCell() : TableViewCell(kIdentifier) {
  setFrame(QRectF(0, 0, st::kWidth, kHeight));
  setBackgroundColor(Qt::transparent);
  contentView()->setBackgroundColor(Qt::transparent);
  const double w = st::kWidth - 2 * st::kCardMargin;
  // The card is inset 10 on the left, right and top, but runs to the row's bottom edge (height 230
  // − 10 = 220), so the gap between cards comes from each card's top margin.
  m_bk = new View(QRectF(st::kCardMargin, st::kCardMargin, w, kHeight - st::kCardMargin));
  m_bk->setAutoresizingMask(View::FlexibleWidth);
  m_bk->setBackgroundColor(Qt::white);
  m_bk->setCornerRadius(st::kCardCorner);
  m_bk->setClipsToBounds(true);
  m_bk->setBorderWidth(st::kCardBorder);
  m_bk->setBorderColor(Qt::gray);
  contentView()->addSubview(m_bk);

  m_image = new ImageView(QRectF(0, 0, w, st::kImageHeight));
  m_image->setAutoresizingMask(View::FlexibleWidth);
  m_image->setContentMode(ImageView::ScaleAspectFit);
  m_image->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  m_bk->addSubview(m_image);

  // With w = 375 − 20 = 355, the name gets 355 − 110 − 20 = 225 points and leaves the right side
  // to the state tag.
  m_name = new Label(QRectF(st::kTextLeft, st::kNameTop, w - st::kStateWidth - 2 * st::kTextLeft,
                            st::kLineHeight));
  m_name->setFont(Fonts::boldSystem(st::kNameFont));
  m_name->setTextColor(UIColorHexBinary::darkTextGrayColor());
  m_bk->addSubview(m_name);

  // Right-aligned tag at x = 355 − 110 − 10 = 235, ending 10 short of the card edge.
  m_state = new Label(
      QRectF(w - st::kStateWidth - st::kTextLeft, st::kNameTop, st::kStateWidth, st::kLineHeight));
  m_state->setFont(Fonts::system(st::kStateFont));
  m_state->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_bk->addSubview(m_state);

  // Width 355 − 80 − 30 = 245, so the time ends at 255, 10 before the button at 265.
  m_time = new Label(QRectF(st::kTextLeft, st::kTimeTop, w - st::kButtonWidth - 3 * st::kTextLeft,
                            st::kButtonHeight));
  m_time->setFont(Fonts::system(st::kTimeFont));
  m_time->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  m_bk->addSubview(m_time);

  m_open = new Button(QRectF(w - st::kButtonWidth - st::kTextLeft, st::kButtonTop, st::kButtonWidth,
                             st::kButtonHeight));
  m_open->setTitle(QStringLiteral("进入房间"));
  m_open->setFont(Fonts::system(st::kButtonFont));
  m_open->setTitleColor(Qt::white);
  m_open->setBackgroundColor(UIColorHexBinary::defineGlobalColor());
  m_open->setCornerRadius(st::kButtonCorner);
  // Tap and programmatic presses share one path through openRoomPressed.
  m_open->addAction([this](Button*) { openRoomPressed(); });
  m_bk->addSubview(m_open);
}

void BoAwardTableViewCell::setHistoryAwardPath(const QString& url) {
  m_image->setImageWithURL(QUrl(url));
}

void BoAwardTableViewCell::setHistoryAwardName(const QString& name) {
  m_name->setText(name);
}

void BoAwardTableViewCell::setHistoryAwardOpenTime(const QString& time) {
  m_time->setText(QStringLiteral("开奖时间:%1").arg(time));
}

// Only −1 and 0 are special; any other value, such as 1 or 2, is shown as a win.
QString BoAwardTableViewCell::stateText(int state) {
  if (state == -1) return QStringLiteral("【未开奖】");
  if (state == 0) return QStringLiteral("【未中奖】");
  return QStringLiteral("【恭喜中奖】");
}

// Lost and won share the red colour; only −1 differs.
QColor BoAwardTableViewCell::stateColor(int state) {
  return state == -1 ? UIColorHexBinary::roomFillColor() : UIColorHexBinary::roomResultRedColor();
}

void BoAwardTableViewCell::setHistoryAwardState(int state) {
  m_state->setText(stateText(state));
  m_state->setTextColor(stateColor(state));
}

void BoAwardTableViewCell::setClickTarget(std::function<void(BoAwardTableViewCell*)> target) {
  m_target = std::move(target);
}

// Without a target set, the press does nothing.
void BoAwardTableViewCell::openRoomPressed() {
  if (m_target) m_target(this);
}
