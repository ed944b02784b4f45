#pragma once

#include "platform/ui/TableView.h"

class Label;

// One milestone of the timeline: its month and its text.
class AboutUsTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr char kIdentifier[] = "kAboutUsTableViewCellIdentify";

  AboutUsTableViewCell();
  Label* month() const { return m_month; }
  Label* content() const { return m_content; }

 protected:
  void layoutSubviews() override;

 private:
  Label* m_month;
  Label* m_content;
  View* m_dot;
  View* m_line;
};
