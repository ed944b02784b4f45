/*
 * Builds and lays out one row of the task list. The constructor creates the icon, name, reward
 * label, action button and separator once. layoutSubviews places them from the content view's
 * bounds each time the cell is sized, and fill sets their contents from a task item. buttonState
 * turns the task's isfinish text into the button's title, colour, enabled flag and background, and
 * fill applies it. Because fill sets every shown value, a reused cell keeps nothing from its
 * earlier row.
 */
#include "community/TaskTableViewCell.h"

#include "api/TaskModel.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
// The text column starts at 72, which leaves a gap of 13 after the icon's 15 + 44.
constexpr double kIconLeft = 15;
constexpr double kIconSize = 44;
constexpr double kTextLeft = 72;
constexpr double kNameTop = 14;
constexpr double kLineHeight = 22;
constexpr double kNameFont = 15;
constexpr double kAwardFont = 13;
constexpr QSizeF kButton{86, 30};
constexpr double kButtonRight = 15;
constexpr double kButtonFont = 14;
constexpr double kSeparator = 0.5;
}  // namespace st
// The one task whose not-done button counts shakes instead of showing the generic label.
const QString kShakeTaskId = QStringLiteral("20141110001");
}  // namespace

TaskTableViewCell::ButtonState TaskTableViewCell::buttonState(const TaskModelItem& task) {
  // isfinish is compared as text. Any value other than "1", "2" or "3", empty included, reaches
  // the last return.
  const QString state = task.isfinish();
  // Claimed: the button is disabled and has a transparent background.
  if (state == QLatin1String("1"))
    return {QStringLiteral("已领取"), UIColorHexBinary::taskClaimedTitleColor(), false, true};
  if (state == QLatin1String("2"))
    return {QStringLiteral("领取"), UIColorHexBinary::taskReadyTitleColor(), true, false};
  // For the shake task, shakenum "2" and dayshakenum "5" give "2/5次". Every other task shows
  // "去完成".
  if (state == QLatin1String("3")) {
    const QString title = task.tasklistid() == kShakeTaskId
                              ? QStringLiteral("%1/%2次").arg(task.shakenum(), task.dayshakenum())
                              : QStringLiteral("去完成");
    return {title, UIColorHexBinary::taskOpenTitleColor(), true, false};
  }
  // An unknown state gets an empty title and an invalid colour, which fill turns into a white
  // title.
  return {QString(), QColor(), true, false};
}

TaskTableViewCell::TaskTableViewCell() : TableViewCell(kIdentifier) {
  setBackgroundColor(Qt::transparent);
  contentView()->setBackgroundColor(Qt::transparent);
  m_icon = new ImageView(QRectF(0, 0, st::kIconSize, st::kIconSize));
  m_icon->setContentMode(ImageView::ScaleAspectFit);
  contentView()->addSubview(m_icon);
  m_name = new Label;
  m_name->setFont(Fonts::system(st::kNameFont));
  m_name->setTextColor(Qt::white);
  contentView()->addSubview(m_name);
  m_award = new Label;
  m_award->setFont(Fonts::system(st::kAwardFont));
  m_award->setTextColor(UIColorHexBinary::menuCoinTextColor());
  contentView()->addSubview(m_award);
  m_button = new Button(QRectF(QPointF(0, 0), st::kButton));
  m_button->setFont(Fonts::system(st::kButtonFont));
  m_button->setCornerRadius(st::kButton.height() / 2);
  m_button->setMasksToBounds(true);
  contentView()->addSubview(m_button);
  m_separator = new View;
  m_separator->setBackgroundColor(UIColorHexBinary::menuDividerColor());
  contentView()->addSubview(m_separator);
}

void TaskTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  // The icon is centred vertically: in a 74-high row its top is (74 - 44) / 2 = 15.
  m_icon->setFrame(
      QRectF(st::kIconLeft, (b.height() - st::kIconSize) / 2, st::kIconSize, st::kIconSize));
  // The button is right-aligned. For a 320-wide content view, buttonLeft = 320 - 15 - 86 = 219, so
  // name and award span from 72 to 214, leaving a gap of 5 before the button.
  const double buttonLeft = b.width() - st::kButtonRight - st::kButton.width();
  m_name->setFrame(
      QRectF(st::kTextLeft, st::kNameTop, buttonLeft - st::kTextLeft - 5, st::kLineHeight));
  // The award sits on the second line, at 14 + 22 = 36.
  m_award->setFrame(QRectF(st::kTextLeft, st::kNameTop + st::kLineHeight,
                           buttonLeft - st::kTextLeft - 5, st::kLineHeight));
  m_button->setFrame(
      QRectF(QPointF(buttonLeft, (b.height() - st::kButton.height()) / 2), st::kButton));
  // The separator is 0.5 high at the bottom edge and starts at the icon's left edge, not at 0.
  m_separator->setFrame(QRectF(st::kIconLeft, b.height() - st::kSeparator,
                               b.width() - st::kIconLeft, st::kSeparator));
}

void TaskTableViewCell::fill(const TaskModelItem& task) {
  m_award->setText(task.points());
  m_name->setText(task.name());
  const QString icon = task.taskIcon();
  // Falls back to "rw_default" when the task has no icon name or no image by that name exists.
  m_icon->setImage(!icon.isEmpty() && Image::exists(icon) ? Image::named(icon)
                                                          : Image::named("rw_default"));
  const ButtonState state = buttonState(task);
  m_button->setTitle(state.title);
  // An invalid state colour means white.
  m_button->setTitleColor(state.titleColor.isValid() ? state.titleColor : QColor(Qt::white));
  m_button->setEnabled(state.enabled);
  m_button->setBackgroundColor(state.clearBackground ? QColor(Qt::transparent) : QColor(Qt::white));
}
