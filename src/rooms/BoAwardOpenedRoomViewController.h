#pragma once

#include "rooms/BoAwardRoomScreen.h"

class BoAwardOpendHeader;
class ImageView;
class Label;

// A drawn room ("BoAwardHistory"/"BoAwardOpenedRoomViewController"): the
// header with the winner, the prize, the draw time and the winning code or
// highest point; the participants with their points; at the foot the user's
// result ("已中奖"/"未中奖") with the own points or codes, and the number of
// participants. A room closed without a winner (a paid room short of its
// codes when its time came) has no header: a bar in the theme colour keeps
// the title and the back arrow readable, and a note says that the room was
// not drawn and its codes went back to the bonus.
class BoAwardOpenedRoomViewController : public BoAwardRoomScreen {
  Q_OBJECT
 public:
  static const QString kStoryboard;  // "BoAwardHistory"
  static const QString kIdentifier;  // "BoAwardOpenedRoomViewController"
  static constexpr double kItemWidth = 70;

  BoAwardOpenedRoomViewController();

  void resetUserInfo();
  void resetHeaderInfo();

  BoAwardOpendHeader* opendHeader() const { return m_header; }
  Label* viewTitle() const { return m_viewTitle; }
  ImageView* defaultHead() const { return m_defaultHead; }
  Label* selfDiceCount() const { return m_selfDiceCount; }
  ImageView* winStateIcon() const { return m_winStateIcon; }
  Label* winStateLabel() const { return m_winStateLabel; }
  View* totleCountBG() const { return m_totleCountBG; }
  Label* totleCountLabel() const { return m_totleCountLabel; }
  View* titleBar() const { return m_titleBar; }
  Label* undrawnNote() const { return m_undrawnNote; }
  static const QString kUndrawnPaidText;  // "本房间未开奖，博奖码已退回奖金"

 protected:
  void viewDidLoad() override;
  void roomLoaded() override;

 private:
  BoAwardOpendHeader* m_header = nullptr;
  Label* m_viewTitle = nullptr;
  ImageView* m_defaultHead = nullptr;
  Label* m_selfDiceCount = nullptr;
  ImageView* m_winStateIcon = nullptr;
  Label* m_winStateLabel = nullptr;
  View* m_totleCountBG = nullptr;
  Label* m_totleCountLabel = nullptr;
  View* m_titleBar = nullptr;
  Label* m_undrawnNote = nullptr;
};
