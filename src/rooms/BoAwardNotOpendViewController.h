#pragma once

#include <QPointer>

#include "rooms/BoAwardRoomScreen.h"

class BoAwardJoin;
class BoAwardNotOpenedHeader;
class ImageView;
class Label;

// A room not drawn yet ("BoAwardHistory"/"BoAwardNotOpendViewController"): the
// header with the countdown, the counts, the fill bar and the buttons to the
// prize's detail and to the share; the participants; at the foot the user's
// entry (the points thrown, or the codes bought) with the join-again button
// while joins remain, else the waiting note.
class BoAwardNotOpendViewController : public BoAwardRoomScreen {
  Q_OBJECT
 public:
  static const QString kStoryboard;  // "BoAwardHistory"
  static const QString kIdentifier;  // "BoAwardNotOpendViewController"
  static constexpr double kItemWidth = 76;

  BoAwardNotOpendViewController();

  // The user's area and the header from the room as loaded.
  void resetSelfInfo();
  void resetHeaderInfo();
  // The header's buttons.
  void awardDetail();
  void shareWeiChate();
  // The join-again button: the join flow (the coin confirmation or the pay
  // pop-up, the payment, the join, the dice) for this room.
  void shakeRoomAgain();
  // The join went through: one join fewer now and the user's area follows;
  // the room reloads once the dice fly.
  void joinAccepted();
  // Made on the first join-again, or to offer a pending join; this screen
  // owns it.
  BoAwardJoin* joinFlow() const;

  // The share's text for the room's prize and the download address.
  static QString shareText(const QString& prizename, const QString& downloadSite);

  BoAwardNotOpenedHeader* notOpenHeader() const { return m_header; }
  ImageView* selfheadIcon() const { return m_selfHead; }
  Label* selfDicePoint() const { return m_selfDicePoint; }
  Button* shakeAgain() const { return m_shakeAgain; }
  Label* shakeAgainLabel() const { return m_shakeAgainLabel; }
  Label* waitOpenLabel() const { return m_waitOpenLabel; }

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // Also offers, once each time the room appears, the account's pending
  // join of this room (a seat paid whose join has not gone through).
  void roomLoaded() override;

 private:
  BoAwardJoin* ensureJoin();

  BoAwardNotOpenedHeader* m_header = nullptr;
  ImageView* m_selfHead = nullptr;
  Label* m_selfDicePoint = nullptr;
  Button* m_shakeAgain = nullptr;
  Label* m_shakeAgainLabel = nullptr;
  Label* m_waitOpenLabel = nullptr;
  QPointer<BoAwardJoin> m_join;
  bool m_offerPending = false;
};
