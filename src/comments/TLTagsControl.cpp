/*
 * Keeps a list of tag strings and builds one rounded view per tag. In input mode the text field
 * follows the tags, and every change to its text is broadcast through the notification centre.
 * reloadTagSubviews creates the tag views and chains them from the field's frame. layoutSubviews
 * then moves them to start at 0, sizes the field and sets the scroll content size. A backward
 * delete in an empty field removes the first tag and rebuilds. In list mode, each tag view reports
 * taps by index to the tap delegate.
 */
#include "comments/TLTagsControl.h"

#include <QPointer>

#include "comments/CommentsLog.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace st {
constexpr double kCorner = 5;
constexpr double kGap = 4;
constexpr double kFieldX = 7;  // the field's x without tags
constexpr double kTagPadding = 16;
constexpr double kListTagExtra = 5;
constexpr double kMinFieldWidth = 100;
constexpr double kFieldRightInset = 12;
constexpr double kTextFont = 14;
const QColor kDefaultTagBackground = QColor::fromRgbF(0.9f, 0.91f, 0.925f);
}  // namespace st

const QString TLTagsControl::kCommentReplyNotification =
    QString::fromLatin1(FLLiteralNotifications::kCommentReply);
const QString TLTagsControl::kDefaultPlaceholder = QStringLiteral("输入评论");

TLTagsControl::TLTagsControl(const QRectF& frame, const QStringList& tags, unsigned mode)
    : ScrollView(frame), m_field(new TextField(frame)) {
  setCornerRadius(st::kCorner);
  m_field->setCornerRadius(st::kCorner);
  m_field->setBackgroundColor(UIColorHexBinary::commentBackgroundColor());
  m_field->setTextColor(Qt::darkGray);
  m_field->setFont(Fonts::named(QStringLiteral("HelveticaNeue"), st::kTextFont));
  m_field->setPlaceholder(kDefaultPlaceholder);
  // Each change posts the whole current text, not just the edit, with this control as the
  // notification's object.
  m_field->textChanged = [this](TextField* field) {
    NotificationCenter::defaultCenter().post(kCommentReplyNotification,
                                             {{QStringLiteral("text"), field->text()}}, this);
  };
  // Return keeps the keyboard up and sends nothing.
  m_field->shouldReturn = [](TextField* field) {
    field->becomeFirstResponder();
    return true;
  };
  // This hook is the only path by which deletes reach the tags; see textFieldDidDeleteBackward.
  m_field->didDeleteBackward = [this](TextField*) { textFieldDidDeleteBackward(); };
  m_tags = tags;
  m_mode = mode;
  if (m_mode == Input) addSubview(m_field);
}

// The returned function holds only a guarded pointer, so calling it after the field has been
// destroyed does nothing.
std::function<void()> TLTagsControl::hiddenTextKeyBoard() const {
  QPointer<TextField> field(m_field);
  return [field] {
    if (!field) return;
    field->resignFirstResponder();
    // Emptied without a "commentReply": the owner clears its own copy.
    const auto changed = std::move(field->textChanged);
    field->setText(QString());
    field->textChanged = changed;
  };
}

void TLTagsControl::reloadTagSubviews() {
  // Old tag views are disposed before rebuilding, so repeated calls never stack views.
  for (View* v : m_tagViews)
    v->dispose();
  m_tagViews.clear();
  const QColor background =
      m_tagsBackground.isValid() ? m_tagsBackground : st::kDefaultTagBackground;
  const QRectF fieldFrame = m_field->frame();
  const QFont font = Fonts::named(QStringLiteral("HelveticaNeue"), st::kTextFont);
  for (const QString& tag : m_tags) {
    const double h = fieldFrame.height();
    // The width is the tag's single-line text width plus 16 padding. For example, text 40 wide
    // gives a tag 56 wide, at the field's height.
    const double w = TextMetrics::size(tag, font, QSizeF(3000, h), false).width() + st::kTagPadding;
    auto* tagView = new View(fieldFrame);
    tagView->setCornerRadius(st::kCorner);
    tagView->setBackgroundColor(background);
    auto* label = new Label;
    label->setFont(font);
    label->setText(tag);
    label->setTextColor(Qt::red);
    label->setTextAlignment(Qt::AlignCenter);
    label->setCornerRadius(st::kCorner);
    // In list mode the view is 5 wider than the label, and the label is offset 2.5 to centre it.
    // In input mode the label and view are the same width.
    const double viewWidth = m_mode == Input ? w : w + st::kListTagExtra;
    const double labelX = m_mode == Input ? 0 : st::kListTagExtra / 2;
    // Tags chain from the field's own x with a 4-point gap. layoutSubviews later moves the first
    // tag to 0.
    const double x =
        m_tagViews.isEmpty() ? fieldFrame.x() : m_tagViews.last()->frame().right() + st::kGap;
    tagView->setFrame(QRectF(x, fieldFrame.y(), viewWidth, h));
    label->setFrame(QRectF(labelX, 0, w, h));
    tagView->addSubview(label);
    m_tagViews.append(tagView);
    addSubview(tagView);
  }
  // The field is placed after the last tag, or at 7 when there are no tags. In list mode it is
  // removed from the hierarchy instead.
  if (m_mode == Input) {
    if (!m_field->superview()) addSubview(m_field);
    QRectF f = m_field->frame();
    f.moveLeft(m_tagViews.isEmpty() ? st::kFieldX : m_tagViews.last()->frame().right() + st::kGap);
    m_field->setFrame(f);
  } else if (m_field->superview()) {
    m_field->removeFromSuperview();
  }
  setNeedsLayout();
}

void TLTagsControl::layoutSubviews() {
  ScrollView::layoutSubviews();
  double right = 0;
  for (int i = 0; i < m_tagViews.size(); ++i) {
    View* tagView = m_tagViews[i];
    QRectF f = tagView->frame();
    f.moveTo(i == 0 ? 0 : right + st::kGap, 0);
    tagView->setFrame(f);
    right = f.right();
    // A recogniser is added only to a tag view that has none. The index is stored in the view's
    // tag, so a tap reports the position set at layout time.
    if (m_mode != Input && tagView->gestureRecognizers().isEmpty()) {
      tagView->setTag(i);
      QPointer<TLTagsControl> self(this);
      // Because self is a guarded pointer, a tap that fires after the control is gone does
      // nothing.
      tagView->addGestureRecognizer(new TapGestureRecognizer([self, tagView](GestureRecognizer*) {
        if (self && self->m_tapDelegate)
          self->m_tapDelegate->tagsControlTappedAtIndex(self, tagView->tag());
      }));
    }
  }
  const double h = bounds().height();
  if (m_mode == Input) {
    const double x = m_tagViews.isEmpty() ? st::kFieldX : right + st::kGap;
    const double before = m_field->frame().x();
    // If the bounds width minus the field's previous x exceeds 100, the field fills the width
    // after the tags, less a 12 right inset. Otherwise it is fixed at 100 wide. The content size
    // ends at the field's right edge, so the row scrolls once the tags push it past the bounds.
    const double w = bounds().width() - before > st::kMinFieldWidth
                         ? bounds().width() - x - st::kFieldRightInset
                         : st::kMinFieldWidth;
    m_field->setFrame(QRectF(x, 0, w, h));
    setContentSize(QSizeF(m_field->frame().right(), h));
  } else {
    setContentSize(QSizeF(m_tagViews.isEmpty() ? 107 : right, h));
  }
  // The placeholder is reapplied on every layout, falling back to the default when none was set.
  m_field->setPlaceholder(m_placeholder.isEmpty() ? kDefaultPlaceholder : m_placeholder);
}

void TLTagsControl::deleteTagButton() {
  // Does nothing when there are no tags. Otherwise it removes the first tag, not the last.
  if (m_tags.isEmpty()) return;
  m_tags.removeFirst();
  reloadTagSubviews();
}

void TLTagsControl::textFieldDidDeleteBackward() {
  qCDebug(lcComments) << "正在执行删除";
  // Only an already empty field drops a tag, so deleting typed characters never touches the tags.
  if (m_field->text().isEmpty() && !m_tags.isEmpty()) {
    deleteTagButton();
    qCDebug(lcComments) << "已删除";
  }
}
