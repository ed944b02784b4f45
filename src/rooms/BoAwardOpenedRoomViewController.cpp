/*
 * Drives the screen of a drawn room on BoAwardRoomScreen's layout. It shows the collapsing winner
 * header, a fixed title with a colour bar behind it, a note for undrawn code rooms, and the user's
 * own area with win state, points or codes, and the participant total. viewDidLoad hides the
 * loaded parts, and roomLoaded fills them from currentModel(). Without a winner, the header stays
 * hidden, the title bar stands in its place, and roomLoaded sets the total itself instead of
 * leaving it to resetHeaderInfo.
 */
#include "rooms/BoAwardOpenedRoomViewController.h"

#include "core/ui/UIColorHexBinary.h"
#include "core/ui/ViewHelpers.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "rooms/BoAwardOpendHeader.h"
#include "rooms/BoAwardRoomCell.h"
#include "rooms/BoAwardRoomGridView.h"

const QString BoAwardOpenedRoomViewController::kStoryboard = QStringLiteral("BoAwardHistory");
const QString BoAwardOpenedRoomViewController::kIdentifier =
    QStringLiteral("BoAwardOpenedRoomViewController");
// Shown only in a room that is open, has jointype 1 and has no winner, as roomLoaded decides.
const QString BoAwardOpenedRoomViewController::kUndrawnPaidText =
    QStringLiteral("本房间未开奖，博奖码已退回奖金");

namespace {
namespace st {
constexpr double kTitleTop = 24;
constexpr double kTitleHeight = 40;
constexpr double kTitleFont = 18;
constexpr double kHeadLeft = 15;
constexpr double kHeadTop = 10;
constexpr double kHead = 50;
constexpr double kTextLeft = 75;
constexpr double kPointsTop = 8;
constexpr double kPointsWidth = 150;
constexpr double kPointsHeight = 26;
constexpr double kPointsFont = 15;
constexpr double kWinTop = 38;
constexpr double kWinIcon = 22;
constexpr double kWinLabelWidth = 80;
constexpr double kWinFont = 14;
constexpr double kCodeTop = 6;
constexpr double kCodeWidth = 180;
constexpr double kCodeHeight = 30;
constexpr double kTotalWidth = 100;
constexpr double kTotalHeight = 30;
constexpr double kTotalTop = 20;
constexpr double kTotalCorner = 4;
constexpr double kTotalFont = 12;
// Without a header: the bar behind the title and the note below it, in the
// part of the header's place the grid never scrolls over.
constexpr double kTitleBarHeight = kTitleTop + kTitleHeight;
constexpr double kNoteSide = 15;
constexpr double kNoteTop = 110;
constexpr double kNoteHeight = 44;
constexpr double kNoteFont = 15;
}  // namespace st
}  // namespace

BoAwardOpenedRoomViewController::BoAwardOpenedRoomViewController() = default;

void BoAwardOpenedRoomViewController::viewDidLoad() {
  BoAwardRoomScreen::viewDidLoad();
  const double width = view()->bounds().width();
  m_header = new BoAwardOpendHeader(width);
  buildRoom(m_header, BoAwardOpendHeader::kHeight, BoAwardOpendHeader::kParallaxOffset, kItemWidth,
            true);

  m_viewTitle = new Label(QRectF(0, st::kTitleTop, width, st::kTitleHeight));
  m_viewTitle->setFont(Fonts::boldSystem(st::kTitleFont));
  m_viewTitle->setTextColor(Qt::white);
  m_viewTitle->setTextAlignment(Qt::AlignCenter);
  m_viewTitle->setText(QStringLiteral("博奖房间"));
  m_viewTitle->setUserInteractionEnabled(false);
  // Inserted below the back button, with touches off, so the back button stays on top and keeps
  // receiving taps. The layers stack as back button, title, bar, note.
  view()->insertSubviewBelow(m_viewTitle, backButton());
  // Shown while no header is: before the first load, and in a room without a winner.
  m_titleBar = new View(QRectF(0, 0, width, st::kTitleBarHeight));
  m_titleBar->setBackgroundColor(UIColorHexBinary::defineGlobalColor());
  m_titleBar->setUserInteractionEnabled(false);
  view()->insertSubviewBelow(m_titleBar, m_viewTitle);

  m_undrawnNote =
      new Label(QRectF(st::kNoteSide, st::kNoteTop, width - 2 * st::kNoteSide, st::kNoteHeight));
  m_undrawnNote->setFont(Fonts::system(st::kNoteFont));
  m_undrawnNote->setTextColor(UIColorHexBinary::darkTextGrayColor());
  m_undrawnNote->setTextAlignment(Qt::AlignCenter);
  m_undrawnNote->setNumberOfLines(2);
  m_undrawnNote->setText(kUndrawnPaidText);
  m_undrawnNote->setHidden(true);
  // Below the bar, so the bar and title cover it wherever they overlap.
  view()->insertSubviewBelow(m_undrawnNote, m_titleBar);

  View* area = ownArea();
  m_defaultHead = new ImageView(QRectF(st::kHeadLeft, st::kHeadTop, st::kHead, st::kHead));
  m_defaultHead->setImage(Image::named("celan_defaultHead"));
  UIImageViewCircle::showAsCircleWithBorder(m_defaultHead, 1, Qt::black);
  area->addSubview(m_defaultHead);

  m_selfDiceCount =
      new Label(QRectF(st::kTextLeft, st::kPointsTop, st::kPointsWidth, st::kPointsHeight));
  m_selfDiceCount->setFont(Fonts::system(st::kPointsFont));
  m_selfDiceCount->setTextColor(UIColorHexBinary::darkTextGrayColor());
  area->addSubview(m_selfDiceCount);
  // The base's code list is moved to the right of the avatar at x 75, level with where the points
  // go, because only one of the two is ever shown.
  codeListBG()->setFrame(QRectF(st::kTextLeft, st::kCodeTop, st::kCodeWidth, st::kCodeHeight));

  m_winStateIcon = new ImageView(QRectF(st::kTextLeft, st::kWinTop, st::kWinIcon, st::kWinIcon));
  area->addSubview(m_winStateIcon);
  // Placed right of the icon with a 4-point gap: 75 + 22 + 4 = 101.
  m_winStateLabel = new Label(
      QRectF(st::kTextLeft + st::kWinIcon + 4, st::kWinTop, st::kWinLabelWidth, st::kWinIcon));
  m_winStateLabel->setFont(Fonts::boldSystem(st::kWinFont));
  m_winStateLabel->setTextColor(UIColorHexBinary::defineGlobalColor());
  area->addSubview(m_winStateLabel);

  // Right-aligned with a 15-point margin. For example, a width of 375 gives x = 260.
  m_totleCountBG = new View(QRectF(width - st::kHeadLeft - st::kTotalWidth, st::kTotalTop,
                                   st::kTotalWidth, st::kTotalHeight));
  m_totleCountBG->setBackgroundColor(UIColorHexBinary::defineGlobalColor());
  m_totleCountBG->setCornerRadius(st::kTotalCorner);
  m_totleCountBG->setClipsToBounds(true);
  area->addSubview(m_totleCountBG);
  m_totleCountLabel = new Label(m_totleCountBG->bounds());
  m_totleCountLabel->setFont(Fonts::system(st::kTotalFont));
  m_totleCountLabel->setTextColor(Qt::white);
  m_totleCountLabel->setTextAlignment(Qt::AlignCenter);
  m_totleCountBG->addSubview(m_totleCountLabel);

  // Hidden until the first load. The header shows only if resetHeaderInfo finds a winner, and the
  // user rows show only if resetUserInfo finds the user's own entry.
  m_header->setHidden(true);
  m_winStateIcon->setHidden(true);
  m_winStateLabel->setHidden(true);
  m_selfDiceCount->setHidden(true);
}

void BoAwardOpenedRoomViewController::roomLoaded() {
  resetUserInfo();
  resetHeaderInfo();
  collectionView()->setItems(currentModel()->itemLists());
  const BoAwardRoomModel* room = currentModel();
  const bool winner = room && room->winnerItem;
  // The bar only stands in while no winner header is shown.
  m_titleBar->setHidden(winner);
  // The header's filling gives the total; without a winner it is given here.
  if (room && !winner)
    m_totleCountLabel->setText(QStringLiteral("总参与人数:%1").arg(room->joinnum));
  // For example, an open room with jointype 1 and no winner shows the note. The same room with any
  // other jointype, or a room that has a winner, hides it.
  m_undrawnNote->setHidden(winner || !room || !room->isopen || room->jointype != 1);
}

void BoAwardOpenedRoomViewController::resetUserInfo() {
  const BoAwardRoomModel* room = currentModel();
  if (!room || !room->selfItem) return;
  const BoAwardRoomModelItem& mine = *room->selfItem;
  m_winStateIcon->setHidden(false);
  m_winStateLabel->setHidden(false);
  m_selfDiceCount->setHidden(false);
  // The win flag is taken as text and read as a number. "1" counts as a win, while "0" or anything
  // non-numeric gives 0, which counts as a loss.
  const bool won = BaseModel::textOf(mine.iswin()).toLongLong() != 0;
  m_winStateIcon->setImage(Image::named(won ? "bojfj2_room_win" : "bojfj2_room_failed"));
  m_winStateLabel->setText(won ? QStringLiteral("已中奖") : QStringLiteral("未中奖"));
  m_defaultHead->setImageWithURL(QUrl(mine.headportrait()), Image::named("celan_defaultHead"));
  // jointype 1 rooms show the codes bought; every other jointype shows the points thrown.
  if (room->jointype == 1) {
    m_selfDiceCount->setHidden(true);
    showCodes(mine.bocodeArray());
  } else {
    m_selfDiceCount->setHidden(false);
    codeListBG()->setHidden(true);
    m_selfDiceCount->setText(QStringLiteral("我摇得: %1").arg(mine.dicenum()));
  }
}

void BoAwardOpenedRoomViewController::resetHeaderInfo() {
  const BoAwardRoomModel* room = currentModel();
  // No winner means the header stays hidden, and roomLoaded shows the total instead.
  if (!room || !room->winnerItem) return;
  const BoAwardRoomModelItem& winner = *room->winnerItem;
  m_header->setHidden(false);
  m_header->openedTime()->setText(room->opentime);
  const Image head = Image::named("celan_defaultHead");
  m_header->headImage()->setImageWithURL(QUrl(winner.headportrait()), head);
  m_header->bigHeadImage()->setImageWithURL(QUrl(winner.headportrait()), head);
  ImageView* prize = m_header->prizeImageView();
  // Centred while the loading placeholder shows. The fill mode is set only when a real image
  // arrives, and only if the view still exists. A null result leaves the placeholder centred.
  prize->setContentMode(ImageView::Center);
  QPointer<ImageView> guard(prize);
  prize->setImageWithURL(QUrl(room->imgpath), Image::named("image_loading_icon"),
                         [guard](const Image& image) {
                           if (guard && !image.isNull())
                             guard->setContentMode(ImageView::ScaleAspectFill);
                         });
  // jointype 1 rooms show the winning code; all others show the highest points.
  m_header->codeLabel()->setText(room->jointype == 1
                                     ? QStringLiteral("摇奖码:%1").arg(winner.winbocode())
                                     : QStringLiteral("最大点数:%1").arg(winner.dicenum()));
  // Both the small and the big name labels take the same shown name.
  const QString name = BoAwardRoomCell::shownName(winner);
  m_header->topName()->setText(name);
  m_header->bigTopName()->setText(name);
  m_header->gotAwardName()->setText(room->prizename);
  m_totleCountLabel->setText(QStringLiteral("总参与人数:%1").arg(room->joinnum));
}
