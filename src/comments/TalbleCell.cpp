/*
 * Sets up a reusable comment row whose geometry comes from a TableFrame computed beforehand.
 * setTableFrame stores the frame, then settingData fills the texts, the head image and one
 * ReplyView per framed reply. settingFrame then places the fixed subviews. Taps on the name, the
 * reply button or a reply's sender all go to report, which passes the name along with the cell's
 * comment to the delegate.
 */
#include "comments/TalbleCell.h"

#include <QUrl>

#include "comments/CommentsLog.h"
#include "comments/ReplyView.h"
#include "comments/cellDelegate.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace st {
constexpr double kNameFont = 16;
constexpr double kTextFont = 14;
}  // namespace st

// registerWith and cellWithTableView both use this identifier, so they must stay in step.
const QString TalbleCell::kReuseIdentifier = QStringLiteral("status");

TalbleCell::TalbleCell()
    : TableViewCell(kReuseIdentifier),
      m_icon(new ImageView),
      m_name(new Label),
      m_intro(new Label),
      m_reply(new Button) {
  m_name->setFont(Fonts::system(st::kNameFont));
  m_name->setTextColor(UIColorHexBinary::commentTextColor());
  m_name->setUserInteractionEnabled(true);
  m_name->addGestureRecognizer(
      new TapGestureRecognizer([this](GestureRecognizer*) { report(m_name->text()); }));
  m_reply->setBackgroundColor(Qt::transparent);
  m_reply->setTitle(QStringLiteral("回复"));
  m_reply->setTitleColor(Qt::darkGray);
  m_reply->setFont(Fonts::system(st::kTextFont));
  m_reply->addAction([this](Button*) {
    qCDebug(lcComments).noquote() << m_name->text();
    report(m_name->text());
  });
  m_intro->setFont(Fonts::system(st::kTextFont));
  m_intro->setTextColor(UIColorHexBinary::commentTextColor());
  m_intro->setNumberOfLines(0);
  contentView()->addSubview(m_icon);
  contentView()->addSubview(m_name);
  contentView()->addSubview(m_reply);
  contentView()->addSubview(m_intro);
  setBackgroundColor(Qt::transparent);
}

void TalbleCell::registerWith(TableView* table) {
  table->registerCell(kReuseIdentifier, [] { return new TalbleCell; });
}

TalbleCell* TalbleCell::cellWithTableView(TableView* table) {
  // The static cast relies on registerWith having registered only TalbleCells under this
  // identifier.
  return static_cast<TalbleCell*>(table->dequeueReusableCell(kReuseIdentifier));
}

void TalbleCell::prepareForReuse() {
  // Reply views belong to one comment, so a reused cell drops them before the next comment's views
  // are added.
  for (ReplyView* v : m_replies)
    v->dispose();
  m_replies.clear();
}

void TalbleCell::setTableFrame(const TableFrame& frame) {
  m_frame = frame;
  settingData();
  settingFrame();
}

void TalbleCell::settingData() {
  // Clearing here as well means that giving a cell a second frame directly also removes its old
  // reply views.
  prepareForReuse();
  const TableModel& model = m_frame.tableModel();
  // A bundled picture of that name first, else the picture at the address.
  const bool bundled = !model.icon.isEmpty() && Image::exists(model.icon);
  m_icon->setImageWithURL(
      bundled ? QUrl() : QUrl(model.icon),
      bundled ? Image::named(model.icon) : Image::named(QStringLiteral("celan_defaultHead")));
  m_name->setText(model.shownName());
  m_intro->setText(model.text);
  // Replies and frames are paired by position among the replies that got a
  // frame: a reply of an unknown type is skipped, as the layout skips it.
  int frameIndex = 0;
  for (const ReplyModel& reply : model.replies) {
    if (reply.kind == ReplyModel::Kind::Other) continue;
    // Stops if the frame holds fewer entries than there are displayable replies.
    if (frameIndex >= m_frame.comFrames.size()) break;
    const CommentFrame& cf = m_frame.comFrames.at(frameIndex++);
    // Each reply view spans the full screen width at the reply's y, and its own labels supply the
    // x offsets.
    auto* view = new ReplyView(QRectF(0, cf.commentF.y(), Screen::width(), cf.commentF.height()),
                               reply, cf, model);
    // The model that the reply view passes is ignored. report uses the cell's frame, which holds
    // the same comment.
    view->relpyName = [this](const QString& name, const TableModel&) { report(name); };
    m_replies.append(view);
    contentView()->addSubview(view);
  }
  setUserInteractionEnabled(true);
}

void TalbleCell::settingFrame() {
  m_icon->setFrame(m_frame.iconF);
  // A radius of half the width makes the square head image round.
  m_icon->setCornerRadius(m_frame.iconF.width() / 2);
  m_icon->setClipsToBounds(true);
  m_name->setFrame(m_frame.nameF);
  m_reply->setFrame(m_frame.btnF);
  m_intro->setFrame(m_frame.introF);
}

void TalbleCell::report(const QString& name) {
  // Without a delegate, taps do nothing.
  if (m_delegate) m_delegate->relpyName(name, m_frame.tableModel());
}
