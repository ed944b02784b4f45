#pragma once

#include <QList>

#include "comments/TableFrame.h"
#include "platform/ui/TableView.h"

class Button;
class ImageView;
class Label;
class ReplyView;
class cellDelegate;

// The cell of one comment: head image, name, "回复" button, text and one
// ReplyView per reply that has a frame, all placed from the precomputed
// TableFrame (no measuring while rows are drawn). Cells are reused by the
// table under "status".
class TalbleCell : public TableViewCell {
  Q_OBJECT
 public:
  static const QString kReuseIdentifier;  // "status"

  TalbleCell();
  // Registers the cell with the table (once per table).
  static void registerWith(TableView* table);
  // A reused or new cell for the row.
  static TalbleCell* cellWithTableView(TableView* table);

  void setTableFrame(const TableFrame& frame);
  const TableFrame& tableFrame() const { return m_frame; }
  void setDelegate(cellDelegate* delegate) { m_delegate = delegate; }

  ImageView* iconView() const { return m_icon; }
  Label* nameLabel() const { return m_name; }
  Label* introLabel() const { return m_intro; }
  Button* replyBtn() const { return m_reply; }
  QList<ReplyView*> replyViews() const { return m_replies; }
  ReplyView* commentView() const { return m_replies.isEmpty() ? nullptr : m_replies.last(); }

  void prepareForReuse() override;

 private:
  void settingData();
  void settingFrame();
  void report(const QString& name);

  TableFrame m_frame;
  cellDelegate* m_delegate = nullptr;
  ImageView* m_icon;
  Label* m_name;
  Label* m_intro;
  Button* m_reply;
  QList<ReplyView*> m_replies;
};
