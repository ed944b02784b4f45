/*
 * Drives the screen of a room not drawn yet on top of BoAwardRoomScreen's room layout. viewDidLoad
 * builds the collapsing header and the user's own area, and hides all of it but the avatar until
 * roomLoaded fills it from currentModel(). Both the join-again button and any pending join go
 * through one BoAwardJoin that ensureJoin makes lazily. Its callbacks, like the button actions,
 * hold only a QPointer to the screen, so an answer that comes after the screen is gone does
 * nothing. viewWillAppear arms a flag so that the next roomLoaded, and only that one, offers the
 * account's pending joins for this room.
 */
#include "rooms/BoAwardNotOpendViewController.h"

#include <utility>

#include "core/net/KitSettings.h"
#include "core/ui/Routes.h"
#include "core/ui/UIColorHexBinary.h"
#include "core/ui/ViewHelpers.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "rooms/BoAwardJoin.h"
#include "rooms/BoAwardNotOpenedHeader.h"
#include "rooms/BoAwardProgressView.h"
#include "rooms/BoAwardRoomGridView.h"
#include "sharing/AboutShare.h"

const QString BoAwardNotOpendViewController::kStoryboard = QStringLiteral("BoAwardHistory");
const QString BoAwardNotOpendViewController::kIdentifier =
    QStringLiteral("BoAwardNotOpendViewController");

namespace {
namespace st {
constexpr double kHeadLeft = 15;
constexpr double kHeadTop = 10;
constexpr double kHead = 50;
constexpr double kPointsLeft = 75;
constexpr double kPointsWidth = 170;
constexpr double kPointsFont = 16;
constexpr double kAgainSize = 44;
constexpr double kAgainRight = 28;
constexpr double kAgainTop = 4;
constexpr double kCaptionWidth = 84;
constexpr double kCaptionTop = 50;
constexpr double kCaptionHeight = 16;
constexpr double kCaptionFont = 12;
constexpr double kWaitWidth = 110;
constexpr double kWaitFont = 14;
}  // namespace st

}  // namespace

BoAwardNotOpendViewController::BoAwardNotOpendViewController() = default;

void BoAwardNotOpendViewController::viewDidLoad() {
  BoAwardRoomScreen::viewDidLoad();
  const double width = view()->bounds().width();
  m_header = new BoAwardNotOpenedHeader(width);
  // The header is made first because buildRoom takes it with its height and parallax offset. The
  // user's area is then filled through ownArea() after this call.
  buildRoom(m_header, BoAwardNotOpenedHeader::kHeight, BoAwardNotOpenedHeader::kParallaxOffset,
            kItemWidth, false);

  View* area = ownArea();
  m_selfHead = new ImageView(QRectF(st::kHeadLeft, st::kHeadTop, st::kHead, st::kHead));
  m_selfHead->setImage(Image::named("celan_defaultHead"));
  UIImageViewCircle::showAsCircleWithBorder(m_selfHead, 1, Qt::black);
  area->addSubview(m_selfHead);

  m_selfDicePoint = new Label(QRectF(st::kPointsLeft, st::kHeadTop, st::kPointsWidth, st::kHead));
  m_selfDicePoint->setFont(Fonts::system(st::kPointsFont));
  m_selfDicePoint->setTextColor(UIColorHexBinary::darkTextGrayColor());
  area->addSubview(m_selfDicePoint);

  // Puts the button kAgainRight from the right edge. For example, a width of 375 gives 375 - 28 -
  // 44 = 303.
  const double againX = width - st::kAgainRight - st::kAgainSize;
  m_shakeAgain = new Button(QRectF(againX, st::kAgainTop, st::kAgainSize, st::kAgainSize));
  m_shakeAgain->setImage(Image::named("bo_room_shake_again"));
  // Through the weak pointer, a tap that arrives after the screen is deleted is dropped instead of
  // calling into a dead object.
  QPointer<BoAwardNotOpendViewController> self(this);
  m_shakeAgain->addAction([self](Button*) {
    if (self) self->shakeRoomAgain();
  });
  area->addSubview(m_shakeAgain);

  // The 84-wide caption is centred under the 44-wide button. (44 - 84) / 2 = -20, so it overhangs
  // the button by 20 on each side.
  m_shakeAgainLabel = new Label(QRectF(againX + (st::kAgainSize - st::kCaptionWidth) / 2,
                                       st::kCaptionTop, st::kCaptionWidth, st::kCaptionHeight));
  m_shakeAgainLabel->setFont(Fonts::system(st::kCaptionFont));
  m_shakeAgainLabel->setTextColor(UIColorHexBinary::defineGlobalColor());
  m_shakeAgainLabel->setTextAlignment(Qt::AlignCenter);
  m_shakeAgainLabel->setText(QStringLiteral("再来一发"));
  area->addSubview(m_shakeAgainLabel);

  m_waitOpenLabel = new Label(
      QRectF(width - st::kHeadLeft - st::kWaitWidth, st::kHeadTop, st::kWaitWidth, st::kHead));
  m_waitOpenLabel->setFont(Fonts::system(st::kWaitFont));
  m_waitOpenLabel->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  m_waitOpenLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_waitOpenLabel->setText(QStringLiteral("等待开奖"));
  area->addSubview(m_waitOpenLabel);

  // Until the first load: the header and the user's area (but the avatar) hidden.
  m_header->setHidden(true);
  // codeListBG() belongs to the base screen but is hidden here too. resetSelfInfo shows either it
  // or the points, depending on the room's jointype.
  for (View* v :
       {static_cast<View*>(m_selfDicePoint), static_cast<View*>(m_shakeAgain),
        static_cast<View*>(m_shakeAgainLabel), static_cast<View*>(m_waitOpenLabel), codeListBG()})
    v->setHidden(true);

  m_header->awardDetail()->addAction([self](Button*) {
    if (self) self->awardDetail();
  });
  // There while the room is: a seat found paid later joins from here.
  ensureJoin();
  m_header->weichatInvite()->addAction([self](Button*) {
    if (self) self->shareWeiChate();
  });
}

void BoAwardNotOpendViewController::viewWillAppear(bool animated) {
  // Set before the base call, so a roomLoaded reached from it already sees the flag.
  m_offerPending = true;
  BoAwardRoomScreen::viewWillAppear(animated);
}

void BoAwardNotOpendViewController::roomLoaded() {
  resetSelfInfo();
  resetHeaderInfo();
  collectionView()->setItems(currentModel()->itemLists());
  // std::exchange returns the old flag and clears it. Later reloads of the same appearance, such
  // as the one throwStarted asks for, therefore offer nothing again.
  if (std::exchange(m_offerPending, false)) ensureJoin()->offerPendingJoins(prizemessageid());
}

void BoAwardNotOpendViewController::resetSelfInfo() {
  const BoAwardRoomModel* room = currentModel();
  // With no model or no own entry, the area keeps its earlier state; on the first load that is
  // hidden.
  if (!room || !room->selfItem) return;
  const BoAwardRoomModelItem& mine = *room->selfItem;
  // jointype 1 rooms show the codes bought. Every other jointype shows the points thrown and hides
  // the code list.
  if (room->jointype == 1) {
    m_selfDicePoint->setHidden(true);
    showCodes(mine.bocodeArray());
  } else {
    m_selfDicePoint->setHidden(false);
    codeListBG()->setHidden(true);
    m_selfDicePoint->setText(QStringLiteral("我摇到了: %1").arg(mine.dicenum()));
  }
  m_selfHead->setImageWithURL(QUrl(mine.headportrait()), Image::named("celan_defaultHead"));
  // Any remaining join (repayJoin 1 or more) shows the button and its caption. At 0 or below, the
  // waiting note takes their place.
  const bool again = room->repayJoin > 0;
  m_shakeAgain->setHidden(!again);
  m_shakeAgainLabel->setHidden(!again);
  m_waitOpenLabel->setHidden(again);
}

void BoAwardNotOpendViewController::resetHeaderInfo() {
  const BoAwardRoomModel* room = currentModel();
  if (!room) return;
  m_header->setHidden(false);
  m_header->openPersonCount()->setText(QStringLiteral("博奖房间"));
  // For example, joinnum 7 and bousernum 10 give "7人参与/还差3人".
  m_header->personNow()->setText(
      BoAwardNotOpenedHeader::personNowText(room->joinnum, room->bousernum));
  m_header->setOpenTime(room->opentime);
  m_header->setProgress(BoAwardProgressView::fillRatio(room->joinnum, room->bousernum));
}

void BoAwardNotOpendViewController::awardDetail() {
  PrizeDetailInputs in;
  in.fromType = 2;
  in.prizeID = prizemessageid();
  in.exchangeID = prizemessageid();
  Routes::prizeDetail.open(*this, std::move(in));
}

QString BoAwardNotOpendViewController::shareText(const QString& prizename,
                                                 const QString& downloadSite) {
  return QStringLiteral("蕨光灯博大奖，%1奖品马上就要到手了，快来一起参与吧，下载地址：%2")
      .arg(prizename, downloadSite);
}

void BoAwardNotOpendViewController::shareWeiChate() {
  const QString site = KitSettings::shared().downloadSite;
  // With no model loaded, the share goes out with an empty prize name.
  const QString prize = currentModel() ? currentModel()->prizename : QString();
  AboutShare::shareToPlat({QStringLiteral("weiChatTimeLine")}, shareText(prize, site), QImage(),
                          QStringLiteral("蕨光灯"), site, this, [](bool) {});
}

BoAwardJoin* BoAwardNotOpendViewController::ensureJoin() {
  if (!m_join) {
    m_join = new BoAwardJoin(this, BoAwardJoin::Origin::Room);
    QPointer<BoAwardNotOpendViewController> self(this);
    // joined adjusts the user's area, throwStarted reloads the room, and roomShown reports this
    // room's id, or an empty string once the screen is gone.
    m_join->joined = [self](const BoAwardJoinRoom&) {
      if (self) self->joinAccepted();
    };
    m_join->throwStarted = [self](const BoAwardJoinRoom&) {
      if (self) self->reloadData(true);
    };
    m_join->roomShown = [self] { return self ? self->prizemessageid() : QString(); };
  }
  return m_join;
}

void BoAwardNotOpendViewController::shakeRoomAgain() {
  // Guards a tap when there is no model, or when the joins have just run out before the button was
  // hidden.
  if (!currentModel() || currentModel()->repayJoin <= 0) return;
  ensureJoin()->start(BoAwardJoinRoom::fromRoom(*currentModel(), prizemessageid()));
}

void BoAwardNotOpendViewController::joinAccepted() {
  // Lowered locally so the area can follow at once. For example, repayJoin 1 becomes 0, and
  // resetSelfInfo then hides the button and shows the waiting note.
  if (BoAwardRoomModel* room = currentModel()) room->repayJoin -= 1;
  resetSelfInfo();
}

// Null while m_join has not been made, or after the object it points to is destroyed. ensureJoin
// makes a new one in that case.
BoAwardJoin* BoAwardNotOpendViewController::joinFlow() const {
  return m_join;
}
