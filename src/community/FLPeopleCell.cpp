/*
 * Draws one address-book row: the name, an optional badge, the phone, and on the right either an
 * action button or an info label in the same column. look() turns the list mode and the row's
 * match into a Look, and apply() shows it. A tap on the button reaches the list through
 * didSelectedWithCellBtn.
 */
#include "community/FLPeopleCell.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {
namespace st {
constexpr double kInset = 15;
constexpr double kNameWidth = 110;
constexpr double kFont = 13;
constexpr double kBadge = 18;
constexpr QSizeF kButton{80, 28};
constexpr double kButtonFont = 11;
constexpr double kButtonRadius = 14;
constexpr double kIndexGutter = 22;
}  // namespace st

const QString kWlp = QStringLiteral("WLP");
const QString kPh = QStringLiteral("PH");
}  // namespace

FLPeopleCell::Look FLPeopleCell::look(int mode, const std::optional<AddressBookMatch>& match) {
  Look out;
  // Mode 1 is the giving list; every other mode gets the plain invite titles.
  const bool give = mode == 1;
  if (!match) {
    out.title = give ? QStringLiteral("赠送并邀请") : QStringLiteral("邀请");
    return out;
  }
  out.matched = true;
  const QString type = match->type();
  // A "PH" match has the same title as no match but gets the filled, matched colours.
  if (type == kPh) {
    out.title = give ? QStringLiteral("赠送并邀请") : QStringLiteral("邀请");
  } else if (type == kWlp && give) {
    out.badge = true;
    out.title = QStringLiteral("赠送");
  } else {
    out.badge = type == kWlp;
    out.button = false;
    out.info = true;
  }
  return out;
}

FLPeopleCell::FLPeopleCell() : TableViewCell(kIdentifier) {
  setBackgroundColor(Qt::white);
  m_name = new Label;
  m_name->setFont(Fonts::system(st::kFont));
  m_name->setTextColor(UIColorHexBinary::darkTextGrayColor());
  contentView()->addSubview(m_name);
  m_badge = new ImageView(Image::named("friends_user_badge"));
  m_badge->setContentMode(ImageView::ScaleAspectFit);
  contentView()->addSubview(m_badge);
  m_phone = new Label;
  m_phone->setFont(Fonts::system(st::kFont));
  m_phone->setTextColor(UIColorHexBinary::darkTextGrayColor());
  contentView()->addSubview(m_phone);
  m_info = new Label;
  m_info->setFont(Fonts::system(st::kButtonFont));
  m_info->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  m_info->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  contentView()->addSubview(m_info);
  m_button = new Button(QRectF(QPointF(), st::kButton));
  m_button->setFont(Fonts::system(st::kButtonFont));
  m_button->setCornerRadius(st::kButtonRadius);
  m_button->setMasksToBounds(true);
  // The cell passes itself so the handler can find its row; with no handler set, a tap does
  // nothing.
  m_button->addAction([this](Button*) {
    if (didSelectedWithCellBtn) didSelectedWithCellBtn(this);
  });
  contentView()->addSubview(m_button);
  m_line = new View;
  m_line->setBackgroundColor(UIColorHexBinary::rowSeparatorColor());
  contentView()->addSubview(m_line);
}

void FLPeopleCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  m_name->setFrame(QRectF(st::kInset, 0, st::kNameWidth, b.height()));
  m_badge->setFrame(
      QRectF(st::kInset + st::kNameWidth, (b.height() - st::kBadge) / 2, st::kBadge, st::kBadge));
  // Worked example for a row 375 wide and 50 high: the badge sits at y 16, and the phone label
  // runs from 149 to the button at 273 (375 − 22 − 80), which leaves the index gutter free.
  const double phoneLeft = st::kInset + st::kNameWidth + st::kBadge + 6;
  const double buttonLeft = b.width() - st::kIndexGutter - st::kButton.width();
  m_phone->setFrame(QRectF(phoneLeft, 0, buttonLeft - phoneLeft, b.height()));
  m_button->setFrame(
      QRectF(QPointF(buttonLeft, (b.height() - st::kButton.height()) / 2), st::kButton));
  m_info->setFrame(QRectF(buttonLeft, 0, st::kButton.width(), b.height()));
  const double hairline = 1.0 / Screen::scale();
  // A one-pixel line, so 0.5 high at scale 2. It spans the screen's width, not the cell's.
  m_line->setFrame(QRectF(0, b.height() - hairline, Screen::width(), hairline));
}

void FLPeopleCell::apply(const Look& look) {
  m_badge->setHidden(!look.badge);
  m_button->setHidden(!look.button);
  m_info->setHidden(!look.info);
  // The info text is cleared on every apply, so text from an earlier use of a reused cell doesn't
  // carry over.
  m_info->setText(QString());
  m_button->setTitle(look.title);
  m_button->setBorderWidth(1);
  // A matched button is filled with the global colour, with a white title and a transparent
  // border. An unmatched one is white, with a dark grey title and border.
  if (look.matched) {
    m_button->setTitleColor(Qt::white);
    m_button->setBackgroundColor(UIColorHexBinary::defineGlobalColor());
    m_button->setBorderColor(Qt::transparent);
  } else {
    m_button->setTitleColor(UIColorHexBinary::darkTextGrayColor());
    m_button->setBackgroundColor(Qt::white);
    m_button->setBorderColor(UIColorHexBinary::darkTextGrayColor());
  }
}

void FLPeopleCell::setContactEnabled(bool enabled) {
  m_enabled = enabled;
  // Only the name is greyed; the phone and button keep their look.
  m_name->setTextColor(enabled ? UIColorHexBinary::darkTextGrayColor()
                               : UIColorHexBinary::secondaryTextGrayColor());
}
