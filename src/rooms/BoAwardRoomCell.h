#pragma once

#include "api/BoAwardRecords.h"
#include "platform/ui/View.h"

class ImageView;
class Label;

// One participant of a room's grid: the round avatar, the name and, in a drawn
// room, the points thrown.
class BoAwardRoomCell : public View {
  Q_OBJECT
 public:
  static constexpr double kHeight = 96;

  explicit BoAwardRoomCell(double width);

  ImageView* headImage() const { return m_headImage; }
  Label* userName() const { return m_userName; }
  Label* count() const { return m_count; }

  // Shows the entry; `withCount` also shows its points.
  void setItem(const BoAwardRoomModelItem& item, bool withCount);

  // The name a room shows for a participant: the nickname, or the phone
  // account with its middle digits masked when the nickname is empty; an entry
  // without a nickname at all shows no name.
  static QString shownName(const BoAwardRoomModelItem& item);

 private:
  ImageView* m_headImage;
  Label* m_userName;
  Label* m_count;
};
