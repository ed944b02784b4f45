/*
 * Computes every rectangle of one comment cell from the comment and its replies. Replies are
 * stacked under the comment text, and each reply's box is recorded in comFrames so the cell can
 * place its reply views there. commentState holds the kind of the last reply laid out, which tells
 * the next reply which rectangle to start below. cellHeight ends 10 below the element laid out
 * last.
 */
#include "comments/TableFrame.h"

#include "comments/ReplyModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace st {
constexpr double kMargin = 10;
constexpr double kIcon = 40;
constexpr double kTextX = 60;  // right edge of the head image + 10
constexpr double kNameFont = 16;
constexpr double kTextFont = 14;
constexpr double kReplyButtonInset = 40;
constexpr double kReplyButtonWidth = 30;
}  // namespace st

QSizeF TableFrame::sizeWithString(const QString& text, double fontSize, const QSizeF& maxSize) {
  return TextMetrics::size(text, Fonts::system(fontSize), maxSize);
}

void TableFrame::setTableModel(const TableModel& model) {
  m_model = model;
  // These are reset so that a repeated call lays out from scratch instead of continuing below old
  // replies.
  commentState = 2;
  comFrames.clear();
  personF = gfF = QRectF();
  const double w = Screen::width();

  iconF = QRectF(st::kMargin, st::kMargin, st::kIcon, st::kIcon);
  const QSizeF name = sizeWithString(model.shownName(), st::kNameFont, QSizeF());
  // The name is centred vertically on the 40-high head image. For a 20-high name, y is 10 + (40 −
  // 20) / 2 = 20.
  nameF = QRectF(st::kTextX, st::kMargin + (st::kIcon - name.height()) / 2, name.width(),
                 name.height());
  // The reply button sits 40 from the right edge, on the name's row and at the name's height.
  btnF = QRectF(w - st::kReplyButtonInset, nameF.y(), st::kReplyButtonWidth, name.height());
  const QSizeF intro = sizeWithString(model.text, st::kTextFont, QSizeF(w - 70, 0));
  introF = QRectF(QPointF(st::kTextX, iconF.bottom() + st::kMargin), intro);
  cellHeight = introF.bottom() + st::kMargin;
  if (model.replies.isEmpty()) return;

  const double y0 = introF.bottom() + st::kMargin;
  for (const ReplyModel& reply : model.replies) {
    if (reply.kind == ReplyModel::Kind::User) {
      // The first reply starts just below the comment text. A later user reply starts 10 below the
      // previous user reply's text, or 10 below an official band.
      const double top = commentState == 2   ? y0
                         : commentState == 1 ? personF.bottom() + st::kMargin
                                             : gfF.bottom() + st::kMargin;
      const QString heading = QStringLiteral("%1@%2").arg(reply.nickName.value_or(QString()),
                                                          reply.atNickName.value_or(QString()));
      const QSizeF head = sizeWithString(heading, st::kNameFont, QSizeF(w - 130, 0));
      const QSizeF text = sizeWithString(reply.commentsContent, st::kTextFont, QSizeF(w - 160, 0));
      // personF is the reply's text below its heading. The next reply and cellHeight are both
      // built from its bottom.
      personF = QRectF(QPointF(st::kTextX, top + head.height() + st::kMargin), text);
      comFrames.append(CommentFrame::getDataWithCommentF(
          QRectF(st::kTextX, top, w - 70, head.height() + text.height() + st::kMargin),
          QStringLiteral("COMMON")));
      commentState = 1;
      cellHeight = personF.bottom() + st::kMargin;
    } else if (reply.kind == ReplyModel::Kind::Official) {
      const double top = commentState == 2   ? y0
                         : commentState == 1 ? personF.bottom()
                                             : gfF.bottom();
      const QSizeF size = sizeWithString(QStringLiteral("官方回复:%1").arg(reply.commentsContent),
                                         st::kTextFont, QSizeF(w - 20, 0));
      gfF = QRectF(QPointF(st::kMargin, top), size);
      comFrames.append(CommentFrame::getDataWithCommentF(gfF, QStringLiteral("GF")));
      commentState = 0;
      cellHeight = gfF.bottom() + st::kMargin;
    }
  }
}
