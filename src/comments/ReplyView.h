#pragma once

#include <functional>

#include "comments/CommentFrame.h"
#include "comments/ReplyModel.h"
#include "comments/TableModel.h"
#include "platform/ui/View.h"

class Label;

// One reply under a comment: an official reply as a pink band with
// "官方回复:" and the text; a user's reply as sender, "@target" and text. A
// tap on the sender's name reports that name with the comment (the reply
// target is always the comment, whoever was tapped).
class ReplyView : public View {
  Q_OBJECT
 public:
  ReplyView(const QRectF& frame, const ReplyModel& reply, const CommentFrame& commentFrame,
            const TableModel& tableModel);

  std::function<void(const QString& name, const TableModel& model)> relpyName;

  Label* sendNameLabel() const { return m_sendName; }
  Label* atNameLabel() const { return m_atName; }
  Label* replyContentLabel() const { return m_replyContent; }
  Label* gfNameLabel() const { return m_gfName; }
  Label* gfContentLabel() const { return m_gfContent; }

 private:
  ReplyModel m_reply;
  TableModel m_model;
  Label* m_sendName = nullptr;
  Label* m_atName = nullptr;
  Label* m_replyContent = nullptr;
  View* m_gfView = nullptr;
  Label* m_gfName = nullptr;
  Label* m_gfContent = nullptr;
};
