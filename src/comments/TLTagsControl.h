#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <functional>

#include "platform/ui/ScrollView.h"

class TextField;
class TLTagsControl;

// Told when a tag is tapped (only in the tag-list mode).
class TLTagsControlDelegate {
 public:
  virtual ~TLTagsControlDelegate() = default;
  virtual void tagsControlTappedAtIndex(TLTagsControl* control, int index) = 0;
};

// The one-line comment input: a horizontally scrolling row of tags followed
// by a text field. The comment screens use at most one tag, "@name", for the
// comment the next post answers. Every edit of the text is posted app-wide as
// "commentReply" (userInfo "text", object: this control); a backward delete
// that leaves the field empty drops the first tag; Return sends nothing and
// keeps the field focused.
class TLTagsControl : public ScrollView {
  Q_OBJECT
 public:
  // 0: the text field is part of the control (the comment screens); 1: the
  // control only lists its tags, which can be tapped.
  enum Mode : unsigned { Input = 0, List = 1 };
  static const QString kCommentReplyNotification;  // "commentReply"
  static const QString kDefaultPlaceholder;        // "输入评论"

  explicit TLTagsControl(const QRectF& frame = QRectF(), const QStringList& tags = {},
                         unsigned mode = Input);

  QStringList tags() const { return m_tags; }
  void setTags(const QStringList& tags) { m_tags = tags; }
  unsigned mode() const { return m_mode; }
  void setMode(unsigned mode) { m_mode = mode; }
  void setPlaceholder(const QString& placeholder) { m_placeholder = placeholder; }
  void setTagsBackgroundColor(const QColor& color) { m_tagsBackground = color; }
  void setTagsTextColor(const QColor& color) { m_tagsText = color; }
  void setTagsDeleteButtonColor(const QColor& color) { m_tagsDelete = color; }
  void setTapDelegate(TLTagsControlDelegate* delegate) { m_tapDelegate = delegate; }

  TextField* tagInputField() const { return m_field; }
  QList<View*> tagViews() const { return m_tagViews; }
  // Ends editing of the field and empties it; posts no "commentReply".
  std::function<void()> hiddenTextKeyBoard() const;

  // Rebuilds the tag views from tags(); call after changing tags or colours.
  void reloadTagSubviews();
  // Removes the first tag and rebuilds.
  void deleteTagButton();

 protected:
  void layoutSubviews() override;

 private:
  void textFieldDidDeleteBackward();

  QStringList m_tags;
  QList<View*> m_tagViews;
  unsigned m_mode = Input;
  TextField* m_field;
  QString m_placeholder;
  QColor m_tagsBackground;
  QColor m_tagsText;
  QColor m_tagsDelete;
  TLTagsControlDelegate* m_tapDelegate = nullptr;
};
