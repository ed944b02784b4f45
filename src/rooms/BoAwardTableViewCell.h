#pragma once

#include <functional>

#include "platform/ui/TableView.h"

class Button;
class ImageView;
class Label;

// One room of the history: a card with the prize's picture, its name, the
// user's result tag, the draw time and a button that opens the room.
class BoAwardTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static const QString kIdentifier;  // "kBoAwardTableViewCellIdentify"
  static constexpr double kHeight = 230;

  BoAwardTableViewCell();

  void setHistoryAwardPath(const QString& url);
  void setHistoryAwardName(const QString& name);
  void setHistoryAwardOpenTime(const QString& time);
  // -1 not drawn ("【未开奖】", green), 0 lost ("【未中奖】", red), else won
  // ("【恭喜中奖】", red).
  void setHistoryAwardState(int state);
  // What the card's button calls, with this cell; held weakly by the owner.
  void setClickTarget(std::function<void(BoAwardTableViewCell*)> target);
  void openRoomPressed();

  static QString stateText(int state);
  static QColor stateColor(int state);

  View* bkView() const { return m_bk; }
  ImageView* adImage() const { return m_image; }
  Label* awardName() const { return m_name; }
  Label* awardState() const { return m_state; }
  Label* awardOpenTime() const { return m_time; }
  Button* openRoom() const { return m_open; }

 private:
  View* m_bk;
  ImageView* m_image;
  Label* m_name;
  Label* m_state;
  Label* m_time;
  Button* m_open;
  std::function<void(BoAwardTableViewCell*)> m_target;
};
