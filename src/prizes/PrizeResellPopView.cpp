/*
 * Builds the form page of the transfer sheet: four underlined fields, a bank field that opens the
 * chooser, and a submit button. Focus events from the fields' line edits arrive through
 * eventFilter. That marks the focused field and lifts the content so the field stays above the
 * keyboard. endFeildEditing drops focus and puts the content back at its resting frame. Editing
 * starts off; the owner turns it on with setCanEdit.
 */
#include "prizes/PrizeResellPopView.h"

#include <QEvent>
#include <QLineEdit>

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "prizes/PrizeFormKit.h"

namespace {
namespace st {
constexpr double kBoxHeight = 330;
constexpr double kInset = 20;
constexpr double kFieldHeight = 36;
constexpr double kFieldStep = 50;
constexpr double kButtonHeight = 40;
constexpr double kArrowSize = 24;
// Turned half round (3.14 rad) so that the back arrow points ahead.
constexpr double kArrowTurn = 3.14;
}  // namespace st

}  // namespace

PrizeResellPopView::PrizeResellPopView()
    : PrizeResellSheetPage(st::kBoxHeight, QStringLiteral("银行转账")) {
  const QStringList placeholders{QStringLiteral("开户人姓名"), QStringLiteral("银行卡号"),
                                 QStringLiteral("开户银行"), QStringLiteral("开户网点")};
  const double w = kBoxWidth - 2 * st::kInset;
  for (int i = 0; i < placeholders.size(); ++i) {
    // Fields stack 50 apart below the title, so field 3 sits at kTitleHeight + 150.
    const double y = kTitleHeight + i * st::kFieldStep;
    const auto u = PrizeFormKit::underlinedField(
        m_content, QRectF(st::kInset, y, w, st::kFieldHeight), placeholders[i], m_lit[i]);
    u.field->textChanged = [this, i](TextField*) { updateLine(i); };
    u.field->lineEdit()->installEventFilter(this);
    m_fields.append(u.field);
    m_lines.append(u.line);
  }
  bankUserAccount()->setKeyboardType(KeyboardType::Number);
  // Matches the 19-digit upper bound that isCardNumber accepts.
  bankUserAccount()->setMaxLength(19);
  bankName()->lineEdit()->setReadOnly(true);
  bankName()->lineEdit()->setFocusPolicy(Qt::NoFocus);
  // The bank field opens the chooser instead of editing.
  const QRectF bankFrame = bankName()->frame();
  // An invisible button over the read-only bank field takes its taps and works only while editing
  // is allowed.
  m_bankTap = new Button(bankFrame);
  m_bankTap->addAction([this](Button*) {
    if (m_canEdit && bankChooseTrigger) bankChooseTrigger();
  });
  m_content->addSubview(m_bankTap);
  // The arrow is 24 square and placed at the field's right edge, centred at its mid-height.
  m_bankChoose = new Button(QRectF(bankFrame.right() - st::kArrowSize,
                                   bankFrame.center().y() - st::kArrowSize / 2, st::kArrowSize,
                                   st::kArrowSize));
  m_bankChoose->setImage(Image::named(QStringLiteral("back_btn_r")));
  m_bankChoose->setTransform(QTransform().rotateRadians(st::kArrowTurn));
  m_content->addSubview(m_bankChoose);

  m_submit = new Button(
      QRectF(st::kInset, st::kBoxHeight - st::kInset - st::kButtonHeight, w, st::kButtonHeight));
  m_submit->setTitle(QStringLiteral("提交"));
  m_submit->setTitleColor(Qt::white);
  m_submit->setFont(Fonts::system(16));
  m_submit->setBackgroundColor(UIColorHexBinary::defineGlobalColor());
  m_submit->setCornerRadius(4);
  m_content->addSubview(m_submit);

  addGestureRecognizer(new TapGestureRecognizer([this](GestureRecognizer* r) {
    // A tap on the focused field keeps it editing; any other tap ends editing.
    if (m_fristResp &&
        m_fristResp->frame().contains(convertPoint(r->locationInView(this), m_content)))
      return;
    endFeildEditing();
  }));
  setCanEdit(false);
}

PrizeResellPopView::~PrizeResellPopView() {
  for (TextField* f : m_fields)
    f->lineEdit()->removeEventFilter(this);
}

void PrizeResellPopView::setCanEdit(bool canEdit) {
  m_canEdit = canEdit;
  for (TextField* f : m_fields) {
    // The bank field is skipped so it stays read-only and unfocusable at all times.
    if (f == bankName()) continue;
    f->lineEdit()->setReadOnly(!canEdit);
    f->lineEdit()->setFocusPolicy(canEdit ? Qt::StrongFocus : Qt::NoFocus);
    if (!canEdit) f->resignFirstResponder();
  }
}

void PrizeResellPopView::updateLine(int index) {
  if (index == 2) return;  // the bank field's line stays lit
  m_lit[index] = !m_fields[index]->text().isEmpty();
  m_lines[index]->setImage(PrizeFormKit::lineImage(m_lit[index]));
}

bool PrizeResellPopView::eventFilter(QObject* watched, QEvent* event) {
  for (TextField* f : m_fields) {
    if (f->lineEdit() != watched) continue;
    // FocusIn only counts while editing is allowed; FocusOut only counts for the field being
    // edited.
    if (event->type() == QEvent::FocusIn && m_canEdit) textFieldDidBeginEditing(f);
    if (event->type() == QEvent::FocusOut && f == m_fristResp) keyboardWasHidden();
  }
  return View::eventFilter(watched, event);
}

void PrizeResellPopView::textFieldDidBeginEditing(TextField* field) {
  if (field == m_fristResp) return;
  m_fristResp = field;
  keyboardWasShown();
}

// m_keyboardPosY is the y of the keyboard's top edge in this view.
void PrizeResellPopView::keyboardWasShown(double height) {
  m_keyboardPosY = bounds().height() - height;
  adjustViewFrame();
}

void PrizeResellPopView::adjustViewFrame() {
  // Zero means no keyboard is up, since endFeildEditing resets it to 0.
  if (m_keyboardPosY == 0 || !m_fristResp) return;
  // The resting frame is saved once, and every lift is measured from it.
  if (m_oldRect.isNull()) m_oldRect = m_content->frame();
  const double bottom = m_content->convertPoint(m_fristResp->frame().bottomLeft(), this).y();
  // The field's bottom is measured with the current lift applied, so adding m_adjustHeight back
  // gives the lift from rest. For example, with the bottom at 500, the keyboard top at 450 and no
  // earlier lift, the lift is 50 + kKeyboardGap.
  const qint64 lift = qint64(bottom + kKeyboardGap - m_keyboardPosY + double(m_adjustHeight));
  if (lift < 0) {
    m_adjustHeight = 0;
    return;
  }
  m_adjustHeight = lift;
  QRectF target = m_oldRect;
  target.moveTop(m_oldRect.top() - double(m_adjustHeight));
  QPointer<View> content = m_content;
  View::animate(kLiftSeconds, [content, target] {
    if (content) content->setFrame(target);
  });
}

void PrizeResellPopView::endFeildEditing(const std::function<void()>& done) {
  TextField* edited = m_fristResp;
  // Cleared before resigning so that the FocusOut filter does not treat this as a keyboard hide.
  m_fristResp = nullptr;
  if (edited) edited->resignFirstResponder();
  if (m_oldRect.isNull()) m_oldRect = m_content->frame();
  // Snaps back to the resting frame without animation, before done runs.
  m_content->setFrame(m_oldRect);
  if (done) done();
  m_keyboardPosY = 0;
  m_adjustHeight = 0;
}

void PrizeResellPopView::hideKeyBoard() {
  // Drops focus only; unlike endFeildEditing, it leaves the frame and m_fristResp as they are.
  for (TextField* f : m_fields)
    f->resignFirstResponder();
}
