#pragma once

#include <optional>

#include "platform/ui/TableView.h"

class Button;
class GameCenterModelItem;
class ImageView;
class Label;

// One game: a card with its banner, icon, name, download size, note and the
// download button. Neither the button nor the row acts. Filling a game with
// an app link ("appmark") asks whether the link could be opened, as the
// phone asks whether the game is installed; the answer changes nothing. On
// the desktop the URL opener answers by the link's scheme, and a game's
// custom scheme is never opened, so the answer is always no.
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
  // The answer to the last fill's app-link question; none when the game had
  // no app link.
  std::optional<bool> appmarkAnswer() const { return m_appmarkAnswer; }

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
  std::optional<bool> m_appmarkAnswer;
};
