#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "api/AccountRecords.h"
#include "platform/ui/TableView.h"

class Button;
class ImageView;
class Label;

// One contact of the friends list: name, number, the user badge, the button
// ("邀请", "赠送", "赠送并邀请") or an info text, and the separator.
class FLPeopleCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr char kIdentifier[] = "FLPeopleCell";
  static constexpr double kHeight = 45;

  // What a row shows for the list's mode (0 friends, 1 give) and the
  // contact's match entry from the server (none: unmatched).
  struct Look {
    bool badge = false;
    bool button = true;
    bool info = false;
    QString title;
    bool matched = false;  // matched rows take the theme colour
  };
  static Look look(int mode, const std::optional<AddressBookMatch>& match);

  FLPeopleCell();
  void apply(const Look& look);
  // A contact the list does not enable shows its name in grey.
  void setContactEnabled(bool enabled);
  bool isContactEnabled() const { return m_enabled; }

  Label* nameLabel() const { return m_name; }
  Label* phoneLabel() const { return m_phone; }
  ImageView* imgView() const { return m_badge; }
  Label* infoLabel() const { return m_info; }
  Button* btn() const { return m_button; }
  View* lineImgView() const { return m_line; }

  IndexPath indexPath;
  std::function<void(FLPeopleCell*)> didSelectedWithCellBtn;

 protected:
  void layoutSubviews() override;

 private:
  Label* m_name;
  Label* m_phone;
  ImageView* m_badge;
  Label* m_info;
  Button* m_button;
  View* m_line;
  bool m_enabled = true;
};
