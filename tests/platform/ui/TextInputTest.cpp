/*
 * Drives TextField and TextView with synthetic key presses and clipboard pastes, and checks what
 * keyboard kinds, maximum lengths, secure entry and read-only mode leave in the text. A table of
 * cases runs twice on fresh fields, typed and pasted, and every reported text is run through
 * TextInput::filterEdit again, so the widget path and the static filter must agree. The other
 * tests check setText and rule changes against text already there, cursor placement, the changed
 * and return callbacks, the placeholder, and the pasteboard's string and image round trip.
 */
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "UiTestSupport.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace {

// Types `text` into `widget` one key press at a time (an emoji as one press).
void type(QWidget* widget, const QString& text) {
  for (int i = 0; i < text.size(); ++i) {
    // A high surrogate with a unit after it makes a two-unit chunk, so a surrogate pair goes in
    // one event. For "a" + kEmoji: i=0 gives n=1, i=1 gives n=2, then i becomes 2 and the loop
    // ends at size 3.
    const int n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString chunk = text.mid(i, n);
    i += n - 1;
    // The key code is the chunk's first unit, but the widget inserts the event's text, so a pair
    // arrives whole.
    QKeyEvent press(QEvent::KeyPress, chunk.at(0).unicode(), Qt::NoModifier, chunk);
    QCoreApplication::sendEvent(widget, &press);
  }
}

// The press carries no text, so only the key's own action (Return, Enter, Delete, Backspace) takes
// place.
void pressKey(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
}

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units

}  // namespace

using TextInputTest = UiTest;

// What a typed or pasted text leaves in a field of each keyboard kind.
TEST_F(TextInputTest, KeyboardKindsFilterTypedAndPastedText) {
  struct Case {
    const char* name;
    KeyboardType type;
    // -1 leaves the length free, as the later tests use it to lift a maximum.
    int maxLength;
    QString before;  // in the field, cursor at its end
    QString input;
    QString after;
  };
  const Case cases[] = {
      {"default takes anything", KeyboardType::Default, -1, "", "ab c1", "ab c1"},
      {"number: ASCII digits only", KeyboardType::Number, -1, "", "a1b2 3", "123"},
      {"number: no full-width digits", KeyboardType::Number, -1, "7", "１２", "7"},
      {"phone: digits and plus", KeyboardType::Phone, -1, "", "+86 138-0013", "+861380013"},
      {"decimal: the first dot only", KeyboardType::Decimal, -1, "", "3.14.15", "3.1415"},
      {"decimal: a dot already there", KeyboardType::Decimal, -1, "2.", "5.0", "2.50"},
      {"decimal: no minus or comma", KeyboardType::Decimal, -1, "", "-1,5", "15"},
      {"email: no white space", KeyboardType::Email, -1, "", " a b@c.d\t", "ab@c.d"},
      {"number cut to the maximum", KeyboardType::Number, 4, "1", "2a34567", "1234"},
      {"an emoji is kept whole or dropped", KeyboardType::Default, 3, "ab", kEmoji, "ab"},
      {"an emoji that fits", KeyboardType::Default, 4, "ab", kEmoji, "ab" + kEmoji},
      {"full field takes nothing", KeyboardType::Default, 2, "ab", "c", "ab"},
  };
  // Every case gets a new field per run, so a typed run leaves nothing behind for the pasted one.
  for (const Case& c : cases) {
    for (const bool paste : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (paste ? " (pasted)" : " (typed)"));
      TextField field(QRectF(0, 0, 200, 40));
      field.setKeyboardType(c.type);
      field.setMaxLength(c.maxLength);
      field.setText(c.before);
      // Stops that run if the starting text is not already allowed by the kind and maximum, since
      // the expected result assumes it is.
      ASSERT_EQ(field.text(), c.before);
      QStringList reported;
      // Installed after setText, so the starting text is not counted as a change.
      field.textChanged = [&](TextField* f) { reported << f->text(); };
      if (paste) {
        // The line edit's paste reads what Pasteboard::setString put on the clipboard.
        Pasteboard::setString(c.input);
        field.lineEdit()->paste();
      } else {
        type(field.lineEdit(), c.input);
      }
      EXPECT_EQ(field.text(), c.after);
      // Each change is reported once, already filtered.
      for (const QString& text : reported)
        EXPECT_EQ(TextInput::filterEdit(QString(), text, c.type, c.maxLength).text, text);
      // A rejected input reports nothing. Typing may report several steps, so only a paste is held
      // to one report of the final text.
      if (c.after == c.before) {
        EXPECT_TRUE(reported.isEmpty());
      } else if (paste) {
        EXPECT_EQ(reported, QStringList{c.after});
      }
    }
  }
}

// Pasting "3x4.9": x dropped, second dot dropped since "12.5" has one, giving "349"; four of six
// places are used, so "34" is inserted at 2: "12" + "34" + ".5", cursor 2 + 2 = 4.
TEST_F(TextInputTest, InsertionInTheMiddleKeepsTheRestAndTheCursorFollowsIt) {
  TextField field(QRectF(0, 0, 200, 40));
  field.setKeyboardType(KeyboardType::Decimal);
  field.setMaxLength(6);
  field.setText("12.5");
  field.lineEdit()->setCursorPosition(2);
  Pasteboard::setString("3x4.9");  // the second dot is dropped, and cut to fit
  field.lineEdit()->paste();
  EXPECT_EQ(field.text(), "1234.5");
  EXPECT_EQ(field.lineEdit()->cursorPosition(), 4);
}

// Changing the kind refilters the text: digits of "tel: 138 0013" give "1380013", a maximum of 4
// keeps "1380", and "98x7654" filters to "987654", then is cut to "9876".
TEST_F(TextInputTest, SetTextAndChangedRulesFilterWhatIsThere) {
  TextField field(QRectF(0, 0, 200, 40));
  field.setText("tel: 138 0013");
  field.setKeyboardType(KeyboardType::Number);
  EXPECT_EQ(field.text(), "1380013");
  field.setMaxLength(4);
  EXPECT_EQ(field.text(), "1380");
  field.setText("98x7654");  // a set text is cut at its end
  EXPECT_EQ(field.text(), "9876");
  field.setMaxLength(-1);
  field.setKeyboardType(KeyboardType::Default);
  field.setText("free text");
  EXPECT_EQ(field.text(), "free text");
}

// Copy and cut with the whole secure text selected leave the pasteboard's "before"; cut still
// empties the field, so the second typing starts from nothing.
TEST_F(TextInputTest, SecureEntryHidesTheTextAndKeepsItOffThePasteboard) {
  TextField field(QRectF(0, 0, 200, 40));
  field.setSecureTextEntry(true);
  EXPECT_TRUE(field.isSecureTextEntry());
  type(field.lineEdit(), "s3cret");
  EXPECT_EQ(field.text(), "s3cret");
  EXPECT_NE(field.lineEdit()->displayText(), "s3cret");
  Pasteboard::setString("before");
  field.lineEdit()->selectAll();
  field.lineEdit()->copy();
  EXPECT_EQ(Pasteboard::string(), "before");
  field.lineEdit()->cut();  // removes the text, still without copying it
  EXPECT_EQ(Pasteboard::string(), "before");
  type(field.lineEdit(), "s3cret");
  field.setSecureTextEntry(false);
  EXPECT_EQ(field.lineEdit()->displayText(), "s3cret");
}

// pressKey sends no text, so neither key adds to "42"; each calls shouldReturn once with the
// current text.
TEST_F(TextInputTest, ReturnAndEnterCallTheReturnAction) {
  TextField field(QRectF(0, 0, 200, 40));
  field.setKeyboardType(KeyboardType::Number);
  QStringList returned;
  field.shouldReturn = [&](TextField* f) {
    returned << f->text();
    return true;
  };
  type(field.lineEdit(), "42");
  pressKey(field.lineEdit(), Qt::Key_Return);
  pressKey(field.lineEdit(), Qt::Key_Enter);
  EXPECT_EQ(returned, (QStringList{"42", "42"}));
  EXPECT_EQ(field.text(), "42");
}

TEST_F(TextInputTest, TextViewShowsItsPlaceholderOnlyWhileEmpty) {
  auto* view = new TextView(QRectF(10, 10, 300, 120));
  window->addSubview(view);
  view->setPlaceholder("说点什么吧");
  EXPECT_TRUE(view->isShowingPlaceholder());
  type(view->textEdit(), "好");
  EXPECT_FALSE(view->isShowingPlaceholder());
  pressKey(view->textEdit(), Qt::Key_Backspace);
  EXPECT_EQ(view->text(), "");
  EXPECT_TRUE(view->isShowingPlaceholder());
  view->setText("line one\nline two");
  EXPECT_FALSE(view->isShowingPlaceholder());
  view->setText(QString());
  EXPECT_TRUE(view->isShowingPlaceholder());
  // Clicks on the placeholder reach the text below it.
  EXPECT_EQ(view->childAt(20, 15), view->textEdit()->viewport());
}

// The cut at 8 drops "89". With the cursor at 2, each Delete removes one character and reports it;
// "ab\ncd" then has two free places, so "ab" goes in at 2 and the cursor ends at 4.
TEST_F(TextInputTest, TextViewMaximumLengthCutsWhatComesIn) {
  TextView view(QRectF(0, 0, 300, 120));
  view.setText("0123456789");
  view.setMaxLength(8);
  EXPECT_EQ(view.text(), "01234567");
  QStringList reported;
  view.textChanged = [&](TextView* v) { reported << v->text(); };

  QTextCursor cursor = view.textEdit()->textCursor();
  cursor.setPosition(2);
  view.textEdit()->setTextCursor(cursor);
  pressKey(view.textEdit(), Qt::Key_Delete);
  pressKey(view.textEdit(), Qt::Key_Delete);  // "01" + "4567"
  Pasteboard::setString("ab\ncd");
  view.textEdit()->paste();  // two places left: "ab"
  EXPECT_EQ(view.text(), "01ab4567");
  EXPECT_EQ(view.textEdit()->textCursor().position(), 4);
  EXPECT_EQ(reported, (QStringList{"0134567", "014567", "01ab4567"}));

  type(view.textEdit(), "z");  // full
  EXPECT_EQ(view.text(), "01ab4567");

  // "xy" + kEmoji is four units; a cut at 3 would split the pair, so the whole pair goes.
  view.setMaxLength(3);
  view.setText("xy" + kEmoji);  // the emoji does not fit whole
  EXPECT_EQ(view.text(), "xy");
  view.setMaxLength(-1);
  view.setText("long " + kEmoji + " text");
  EXPECT_EQ(view.text(), "long " + kEmoji + " text");
}

TEST_F(TextInputTest, ReadOnlyTextViewIgnoresTyping) {
  TextView view(QRectF(0, 0, 300, 120));
  view.setText("fixed");
  view.setEditable(false);
  EXPECT_FALSE(view.isEditable());
  type(view.textEdit(), "more");
  EXPECT_EQ(view.text(), "fixed");
  view.setEditable(true);
  // The typed "!" lands after "fixed" only because the cursor is moved to the end first.
  view.textEdit()->moveCursor(QTextCursor::End);
  type(view.textEdit(), "!");
  EXPECT_EQ(view.text(), "fixed!");
}

TEST_F(TextInputTest, PasteboardRoundTrip) {
  Pasteboard::setString("已成功复制商家电话:\n13800138000");
  EXPECT_EQ(Pasteboard::string(), "已成功复制商家电话:\n13800138000");
  // An empty string reads back as an empty string.
  Pasteboard::setString(QString());
  EXPECT_EQ(Pasteboard::string(), "");
  QPixmap pixmap(12, 8);
  pixmap.fill(Qt::red);
  Pasteboard::setImage(Image(pixmap));
  const QImage image = QApplication::clipboard()->image();
  EXPECT_EQ(image.size(), QSize(12, 8));
  EXPECT_EQ(QColor(image.pixel(3, 3)), QColor(Qt::red));
}
