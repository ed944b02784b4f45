#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "comments/TLTagsControl.h"
#include "comments/TableModel.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

class Button;
class ViewController;

// The comment input bar of the comment screens (the comment list and the ad
// detail): 50 points high, white, with the tag input and the send button.
// It keeps the reply target and the text to send, and posts comments for its
// ad.
//
// Posting: a guest meets the sign-in gate; an empty text gets
// "评论总得说点什么吧?"; otherwise the comment goes out once (a second tap
// while it is on its way does nothing). A reply whose "code" is other than
// "SUCCESS" is a refusal shown with its "message" and the text stays; an
// accepted post clears the field and the text, so nothing is posted again
// unseen. The reply target stays until another name is tapped.
class CommentInputBar : public View, public TLTagsControlDelegate {
  Q_OBJECT
 public:
  static constexpr double kHeight = 50;
  static const QString kEmptyCommentText;  // "评论总得说点什么吧?"

  // `width` is the bar's width; its owner places it.
  CommentInputBar(double width, ViewController* owner);

  void setAdvid(const QString& advid) { m_advid = advid; }
  // The sign-in gate: true when a user is signed in, else it shows the login
  // screen from the owner and answers false. Default: whether one is signed in.
  void setLoginGate(std::function<bool(ViewController*)> gate) { m_loginGate = std::move(gate); }
  // Called after an accepted post.
  std::function<void()> posted;

  // Observes the input's "commentReply" while the owner shows.
  void startObserving();
  void stopObserving();

  // The user tapped a name of `model`: the input gets the tag "@name", the
  // comment becomes the reply target.
  void relpyName(const QString& name, const TableModel& model);
  // The send button.
  void replyUser();
  // Follows the keyboard: its end frame in the owner view's coordinates.
  void keyboardWillChangeFrame(const QRectF& endFrame, double duration, double viewHeight);

  TLTagsControl* tagsControl() const { return m_tags; }
  Button* replyBtn() const { return m_replyBtn; }
  QString commentsContent() const { return m_commentsContent; }
  QString atUserId() const { return m_atUserId; }
  QString commentsParentId() const { return m_commentsParentId; }
  QString commentSuperParentId() const { return m_commentSuperParentId; }
  bool isPosting() const { return m_posting; }

  void tagsControlTappedAtIndex(TLTagsControl*, int) override {}

 private:
  void makeTagsControl(const QStringList& tags);
  void replyInput(const QString& text);
  void setSendImage(bool hasText);

  QPointer<ViewController> m_owner;
  TLTagsControl* m_tags = nullptr;
  Button* m_replyBtn;
  QString m_advid;
  QString m_commentsContent;
  QString m_atUserId;
  QString m_commentsParentId;
  QString m_commentSuperParentId;
  bool m_posting = false;
  bool m_observing = false;
  std::function<bool(ViewController*)> m_loginGate;
};
