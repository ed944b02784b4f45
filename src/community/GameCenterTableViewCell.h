#pragma once

#include "platform/ui/TableView.h"

class Button;
class GameCenterModelItem;
class ImageView;
class Label;

// One game: a card with its banner, icon, name, download size, note and the
// download button.
class GameCenterTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr char kIdentifier[] = "kGameCenterTableViewCellIdentify";
  static constexpr double kHeight = 257;

  GameCenterTableViewCell();
  void fill(const GameCenterModelItem& game);

  View* viewContent() const { return m_card; }
  ImageView* gameIcon() const { return m_icon; }
  ImageView* gameImage() const { return m_banner; }
  Label* gameName() const { return m_name; }
  Label* gameSize() const { return m_size; }
  Label* gameIt() const { return m_note; }
  Button* gameLoad() const { return m_load; }

 protected:
  void layoutSubviews() override;

 private:
  View* m_card;
  ImageView* m_icon;
  ImageView* m_banner;
  Label* m_name;
  Label* m_size;
  Label* m_note;
  Button* m_load;
};
