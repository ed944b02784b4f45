#pragma once

#include <QString>
#include <optional>

#include "platform/ui/TableView.h"

class ImageView;
class Label;

// One row of a rank list: head picture, name, count and the rank as a badge
// (ranks 1 to 3) or as text.
class RankListTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr char kIdentifier[] = "kRankListTableViewCellIdentify";
  static constexpr double kHeight = 60;

  RankListTableViewCell();

  // The badge image of a rank text: "top_image1".."top_image3" for ranks 1 to
  // 3 (the number made of the text's digits), nothing for any other rank,
  // a text without digits included.
  static std::optional<QString> badgeImageName(const QString& rankText);
  void setRank(const QString& rankText);

  ImageView* headImage() const { return m_head; }
  Label* nickname() const { return m_name; }
  Label* coinCount() const { return m_count; }
  Label* rankNum() const { return m_rankNum; }
  ImageView* rankImage() const { return m_rankImage; }

 protected:
  void layoutSubviews() override;

 private:
  ImageView* m_head;
  Label* m_name;
  Label* m_count;
  Label* m_rankNum;
  ImageView* m_rankImage;
};
