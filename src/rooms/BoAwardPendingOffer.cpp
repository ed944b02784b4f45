#include "rooms/BoAwardPendingOffer.h"

#include <QList>
#include <algorithm>

#include "core/model/SignedInUserWatch.h"
#include "core/ui/FLAlertView.h"
#include "rooms/BoAwardFormat.h"
#include "rooms/BoAwardPaidJoin.h"
#include "rooms/BoAwardPendingJoins.h"

namespace {

const QString kLater = QStringLiteral("稍后");
const QString kRetry = QStringLiteral("重试");

}  // namespace

void BoAwardPendingOffer::offer(const QPointer<BoAwardJoin>& self, const BoAwardJoinRoom& room,
                                const QString& msg, Told told) {
  QString text = msg;
  if (told == Told::Paid) text = BoAwardFormat::paidNotJoined(msg);
  if (told == Told::NotKnownPaid) text = BoAwardFormat::unpaidNotJoined(msg);
  // Without a screen "重试" joins without one too.
  const bool withScreen = !self.isNull();
  // Titled with the room's name: the lobby may be on another room's page,
  // and the user elsewhere.
  FLAlertView::showOutcomeAlert(room.prizename, text, {kLater, kRetry},
                                [self, room, withScreen](int index) {
                                  if (index != 1) return;
                                  if (self) return self->joinRoom(room, true);
                                  if (!withScreen) BoAwardPaidJoin::join(nullptr, room);
                                });
}

bool BoAwardPendingOffer::offerOldest(BoAwardJoin* join, const QString& prizemessageid) {
  if (SignedInUserWatch::account().isEmpty()) return false;
  const QList<BoAwardPendingJoins::Entry> pending =
      BoAwardPendingJoins::of(SignedInUserWatch::account());
  const auto it = std::find_if(pending.cbegin(), pending.cend(), [&](const auto& e) {
    return prizemessageid.isEmpty() || e.prizemessageid == prizemessageid;
  });
  if (it == pending.cend()) return false;
  const BoAwardPendingJoins::Entry& e = *it;
  BoAwardJoinRoom room;
  room.prizemessageid = e.prizemessageid;
  room.prizename = e.prizename;
  room.paid = true;
  // A join whose result is not known yet is told so, not as failed; one
  // whose payment is not known to be done, never as paid.
  const QString msg = e.msg.isEmpty() ? e.prizename : e.msg;
  const Told told = e.msg == BoAwardJoin::joinNotKnownText() ? Told::AsItStands
                    : e.paid                                 ? Told::Paid
                                                             : Told::NotKnownPaid;
  offer(join, room, msg, told);
  return true;
}
