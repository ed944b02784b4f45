/*
 * Builds the subviews for one reply based on its kind. An official reply gets a full-width
 * coloured band holding a fixed label and the text. A user's reply gets labels for the sender, the
 * "@target" and the text. sizedLabel measures every label once in the constructor, and nothing is
 * laid out again afterwards. Only the sender label is tappable, and its tap goes out through the
 * relpyName callback, which the owner assigns after construction.
 */
#include "comments/ReplyView.h"

#include "comments/CommentsLog.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace st {
constexpr double kNameFont = 16;
constexpr double kTextFont = 14;
constexpr double kSenderX = 60;
constexpr double kTextX = 90;
constexpr double kGfInset = 10;
constexpr double kGfTop = 5;
}  // namespace st

namespace {
// Creates a label sized to its text at the given origin. Width is capped at maxWidth (never below
// 1), height is unbounded, and the text wraps only when multiLine is set.
Label* sizedLabel(const QString& text, double font, const QColor& color, const QPointF& at,
                  double maxWidth, bool multiLine) {
  auto* label = new Label;
  label->setFont(Fonts::system(font));
  label->setTextColor(color);
  label->setText(text);
  if (multiLine) label->setNumberOfLines(0);
  const QSizeF size =
      TextMetrics::size(text, Fonts::system(font), QSizeF(std::max(1.0, maxWidth), 0), multiLine);
  label->setFrame(QRectF(at, size));
  return label;
}
}  // namespace

ReplyView::ReplyView(const QRectF& frame, const ReplyModel& reply, const CommentFrame& commentFrame,
                     const TableModel& tableModel)
    : View(frame), m_reply(reply), m_model(tableModel) {
  // Clipping is off because the official band starts 5 above this view and is 10 taller than the
  // comment frame, so it spills past the view's edges.
  setClipsToBounds(false);
  const double w = Screen::width();
  // A reply of kind Other matches neither branch and gets no subviews.
  if (reply.kind == ReplyModel::Kind::Official) {
    m_gfView = new View(QRectF(0, -5, w, commentFrame.commentF.height() + 10));
    m_gfView->setBackgroundColor(UIColorHexBinary::officialReplyBandColor());
    addSubview(m_gfView);
    m_gfName = sizedLabel(QStringLiteral("官方回复:"), st::kTextFont,
                          UIColorHexBinary::officialReplyLabelColor(),
                          QPointF(st::kGfInset, st::kGfTop), w - 20, false);
    m_gfView->addSubview(m_gfName);
    // The reply text starts right after the measured width of the "官方回复:" label, so its width is
    // whatever screen width is left, less the 10 inset.
    const double x = m_gfName->frame().right();
    m_gfContent =
        sizedLabel(reply.commentsContent, st::kTextFont, UIColorHexBinary::commentTextColor(),
                   QPointF(x, st::kGfTop), w - x - st::kGfInset, true);
    m_gfView->addSubview(m_gfContent);
  } else if (reply.kind == ReplyModel::Kind::User) {
    m_sendName =
        sizedLabel(reply.shownSender(), st::kNameFont, UIColorHexBinary::replySenderColor(),
                   QPointF(st::kSenderX, 0), w - 70, true);
    m_sendName->setUserInteractionEnabled(true);
    addSubview(m_sendName);
    const double x = m_sendName->frame().right();
    m_atName = sizedLabel(QStringLiteral("@%1").arg(reply.shownTarget()), st::kNameFont,
                          UIColorHexBinary::replyTargetColor(), QPointF(x, 0), w - x - 10, false);
    addSubview(m_atName);
    // The text is placed 10 below the target label, not below the sender label, and starts at x
    // 90.
    m_replyContent =
        sizedLabel(reply.commentsContent, st::kTextFont, Qt::darkGray,
                   QPointF(st::kTextX, m_atName->frame().bottom() + 10), w - 100, true);
    addSubview(m_replyContent);
    // The lambda captures this. When relpyName has not been set, a tap only logs.
    m_sendName->addGestureRecognizer(new TapGestureRecognizer([this](GestureRecognizer*) {
      const QString name = m_sendName->text();
      qCDebug(lcComments).noquote() << QStringLiteral("%1被点击了").arg(name);
      if (relpyName) relpyName(name, m_model);
    }));
  }
}
