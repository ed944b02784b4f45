/*
 * Builds and drives the comment input bar: a TLTagsControl for typing, followed by a send button.
 * Typed text reaches the bar only through the shared reply notification, filtered to this bar's
 * own control, and sets both the stored text and the send icon. Tapping a name rebuilds the input
 * with an "@name" tag and records the reply target. The send button runs the sign-in gate, the
 * empty check and a single in-flight post; an accepted post clears the text and calls `posted`.
 */
#include "comments/CommentInputBar.h"

#include "api/UserPrizeModel.h"
#include "comments/CommentsLog.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace st {
constexpr double kInputX = 10;
constexpr double kInputY = 5;
constexpr double kInputHeight = 40;
// The right space of 60 leaves room for the 5 gap and the 40 button. With a width of 320, the
// input spans 10 to 270 and the button sits at 275 to 315.
constexpr double kInputRightSpace = 60;
constexpr double kButtonGap = 5;
constexpr double kButtonSize = 40;
}  // namespace st

const QString CommentInputBar::kEmptyCommentText = QStringLiteral("评论总得说点什么吧?");

CommentInputBar::CommentInputBar(double width, ViewController* owner)
    : View(QRectF(0, 0, width, kHeight)), m_owner(owner), m_replyBtn(new Button) {
  setBackgroundColor(Qt::white);
  // The input must exist before the button, because the button's x is taken from the input's right
  // edge.
  makeTagsControl({});
  m_replyBtn->setFrame(QRectF(m_tags->frame().right() + st::kButtonGap, st::kInputY,
                              st::kButtonSize, st::kButtonSize));
  m_replyBtn->setBackgroundColor(Qt::transparent);
  setSendImage(false);
  m_replyBtn->addAction([this](Button*) { replyUser(); });
  addSubview(m_replyBtn);
}

void CommentInputBar::makeTagsControl(const QStringList& tags) {
  // The previous control is disposed and a new one takes its place in m_tags; from then on the
  // observer's `n.object != m_tags` check lets only the new control's text through.
  if (m_tags) m_tags->dispose();
  m_tags = new TLTagsControl(
      QRectF(st::kInputX, st::kInputY, bounds().width() - st::kInputRightSpace, st::kInputHeight),
      tags, TLTagsControl::List);
  m_tags->setMode(TLTagsControl::Input);
  m_tags->setBackgroundColor(UIColorHexBinary::commentBackgroundColor());
  m_tags->setTagsBackgroundColor(Qt::transparent);
  m_tags->reloadTagSubviews();
  m_tags->setTapDelegate(this);
  addSubview(m_tags);
}

void CommentInputBar::startObserving() {
  // The guard keeps repeated calls from registering a second observer.
  if (m_observing) return;
  m_observing = true;
  NotificationCenter::defaultCenter().addObserver(
      this, TLTagsControl::kCommentReplyNotification, [this](const Notification& n) {
        // Only this bar's own input: another screen's input is not our text.
        if (n.object != m_tags) return;
        replyInput(n.userInfo.value(QStringLiteral("text")).toString());
      });
}

void CommentInputBar::stopObserving() {
  m_observing = false;
  NotificationCenter::defaultCenter().removeObserver(this,
                                                     TLTagsControl::kCommentReplyNotification);
}

void CommentInputBar::replyInput(const QString& text) {
  m_commentsContent = text;
  // The send icon follows the text: red when there is some, grey when it is empty.
  setSendImage(!text.isEmpty());
}

void CommentInputBar::setSendImage(bool hasText) {
  m_replyBtn->setBackgroundImage(
      Image::named(hasText ? QStringLiteral("icon_send_red") : QStringLiteral("icon_send_grey")));
}

void CommentInputBar::relpyName(const QString& name, const TableModel& model) {
  // The typed text goes with the old input, as the new one starts empty.
  makeTagsControl({QStringLiteral("@%1").arg(name)});
  m_commentsContent.clear();
  setSendImage(false);
  // The reply target comes from the tapped model: its user, its comment as the parent and its
  // super parent. These stay until another name is tapped.
  m_atUserId = model.userId;
  m_commentsParentId = model.commentsId;
  m_commentSuperParentId = model.commentSuperParentId;
}

void CommentInputBar::replyUser() {
  // The keyboard is dismissed on every tap, before any check, even when nothing is sent.
  m_tags->tagInputField()->resignFirstResponder();
  if (m_posting) return;
  // With no gate set, a guest's tap simply returns, and no login screen is shown.
  const bool signedIn = m_loginGate ? m_loginGate(m_owner) : UserInfoItem::sharedUser().isLogin();
  if (!signedIn) return;
  if (m_commentsContent.isEmpty()) {
    FLAlertView::showAlertTitle(QStringLiteral("提示"), kEmptyCommentText,
                                {QStringLiteral("确定")});
    return;
  }
  // m_posting blocks further taps until the reply arrives. The text is copied into `sent`, so
  // anything typed afterwards can be told apart from it.
  m_posting = true;
  ProgressHUD::show();
  QPointer<CommentInputBar> self(this);
  const QString sent = m_commentsContent;
  UserPrizeModel::shareModel().addCommentWithAdvid(
      m_advid, m_atUserId, m_commentsParentId, m_commentSuperParentId, sent,
      [self, sent](bool answered, const QString& message, ResultStatus status) {
        // If the bar is gone, the HUD is still dismissed before returning.
        if (!self) {
          ProgressHUD::dismiss();
          return;
        }
        self->m_posting = false;
        // With no answer, posting is allowed again and the text is kept for a retry.
        if (!answered) {
          ProgressHUD::dismiss();
          return;
        }
        // A refusal keeps the text, logs the server's message and shows it in the error HUD.
        if (!status) {
          qCInfo(lcComments).noquote() << "comment refused:" << message;
          ProgressHUD::showErrorWithStatus(message);
          return;
        }
        ProgressHUD::showSuccessWithStatus(message);
        // Accepted: clear what was sent (unless the user typed on meanwhile).
        if (self->m_commentsContent == sent) {
          // hiddenTextKeyBoard returns a callable, which is invoked here at once.
          self->m_tags->hiddenTextKeyBoard()();
          self->replyInput(QString());
        }
        if (self->posted) self->posted();
      });
}

void CommentInputBar::keyboardWillChangeFrame(const QRectF& endFrame, double duration,
                                              double viewHeight) {
  // A keyboard whose top is at or below the view's bottom counts as hidden, and the bar returns to
  // the bottom. For example, in a 600-high view a keyboard top of 350 puts the bar at y 300, and a
  // top of 600 puts it at 550.
  const double y = endFrame.top() >= viewHeight ? viewHeight - kHeight : endFrame.top() - kHeight;
  QPointer<CommentInputBar> self(this);
  // The weak pointer keeps the animation from touching a bar that was destroyed before it ran.
  View::animate(duration, [self, y] {
    if (!self) return;
    QRectF f = self->frame();
    f.moveTop(y);
    self->setFrame(f);
  });
}
