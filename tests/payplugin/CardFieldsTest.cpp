/*
 * Drives the card-number and ID-number fields through simulated key presses, clipboard pastes and
 * backward deletes, then checks the text they keep. Each table case builds a fresh field, sets its
 * text and cursor, applies one edit and compares the result. Other tests check where the cursor
 * lands after regrouping, the ID field's digit-and-X rule, that copy and cut leave the pasteboard
 * untouched, and that VXCardFieldGuard::wipe empties both a field and a string but leaves a shared
 * copy intact.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "payplugin/screens/VXCardFieldGuard.h"
#include "payplugin/screens/VXCardNumberField.h"
#include "payplugin/screens/VXIdNumberField.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/UiTestSupport.h"

namespace {

// Sends one KeyPress per character, with the character as both key code and text, so the line edit
// handles each one as a separate keystroke. No release events are sent.
void type(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(widget, &press);
  }
}

using CardFieldsTest = UiTest;

TEST_F(CardFieldsTest, CardNumberGroupsByFourWhateverTheEdit) {
  enum class How { Type, Paste, DeleteBackward };
  struct Case {
    const char* name;
    QString before;
    int cursor;  // -1: at the end
    How how;
    QString input;
    QString after;
  };
  const Case cases[] = {
      {"typing thirteen digits", "", -1, How::Type, "1234567890123", "1234 5678 9012 3"},
      {"the fourth digit adds no blank", "123", -1, How::Type, "4", "1234"},
      {"the fifth digit starts a group", "1234", -1, How::Type, "5", "1234 5"},
      {"19 digits pasted with blanks elsewhere", "", -1, How::Paste, "62 220200 0000 12345 67",
       "6222 0200 0000 1234 567"},
      {"a blank typed changes nothing", "1234", -1, How::Type, " ", "1234"},
      {"deleting a blank leaves the groups", "1234 5", 5, How::DeleteBackward, "", "1234 5"},
      {"deleting the last digit drops its blank", "1234 5", -1, How::DeleteBackward, "", "1234"},
      {"a digit inserted mid-way regroups", "1234 5678", 2, How::Type, "0", "1203 4567 8"},
      {"the 21st digit is refused", "1234 5678 9012 3456 7890", -1, How::Type, "1",
       "1234 5678 9012 3456 7890"},
      {"a paste past 20 digits is refused", "1234 5678 9012 3456", -1, How::Paste, "12345",
       "1234 5678 9012 3456"},
      {"a letter is refused", "1234", -1, How::Type, "a", "1234"},
      {"a dash is refused", "1234", -1, How::Type, "-", "1234"},
      {"a paste with a letter is refused whole", "12", -1, How::Paste, "34x5", "12"},
      {"full-width digits are refused", "", -1, How::Paste, QStringLiteral("１２３"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new field for each case, so the previous case's text, cursor and undo history cannot
    // affect this one.
    VXCardNumberField field(QRectF(0, 0, 300, 40));
    field.setText(c.before);
    // Checks that setText kept the starting text unchanged; otherwise the edit would start from
    // another string and a failure would point at the wrong step.
    ASSERT_EQ(field.text(), c.before);
    // A cursor of -1 maps to the end of the starting text: "1234 5" puts it at 6. In the
    // blank-deletion case, a cursor of 5 sits just after the blank.
    field.lineEdit()->setCursorPosition(c.cursor < 0 ? int(c.before.size()) : c.cursor);
    switch (c.how) {
      case How::Type:
        type(field.lineEdit(), c.input);
        break;
      case How::Paste:
        Pasteboard::setString(c.input);
        field.lineEdit()->paste();
        break;
      case How::DeleteBackward:
        field.deleteBackward();
        break;
    }
    EXPECT_EQ(field.text(), c.after);
    // Holds in every case, refused ones included: the shown text, grouping blanks and all, never
    // exceeds kMaxLength.
    EXPECT_LE(field.text().size(), VXCardNumberField::kMaxLength);
  }
}

TEST_F(CardFieldsTest, TypingKeepsTheCursorAfterTheDigitJustTyped) {
  VXCardNumberField field(QRectF(0, 0, 300, 40));
  type(field.lineEdit(), "12345");
  EXPECT_EQ(field.lineEdit()->cursorPosition(), 6);  // after "1234 5"
  field.lineEdit()->setCursorPosition(2);
  type(field.lineEdit(), "9");
  // Inserting 9 at position 2 gives the digits 129345, regrouped as "1293 45". The cursor lands at
  // 3, right after the 9, because no blank comes before it.
  EXPECT_EQ(field.text(), "1293 45");
  EXPECT_EQ(field.lineEdit()->cursorPosition(), 3);
  // cardNumber returns the digits without the grouping blanks.
  EXPECT_EQ(field.cardNumber(), "129345");
}

TEST_F(CardFieldsTest, IdNumberTakesDigitsAndAnXOnlyAtTheEnd) {
  const struct {
    QString before;
    QString input;
    QString after;
  } cases[] = {
      {"", "11010119900101345x", "11010119900101345X"},
      {"", "1101 0119 9001 0134 5X", "11010119900101345X"},
      {"11010119900101345X", "1", "11010119900101345X"},  // nothing after the X
      {"1101011990", "X", "1101011990"},                  // an X only as 15th or 18th
      {"11010119900101", "X", "11010119900101X"},
      {"110101199001013456", "7", "110101199001013456"},  // 18 at most
      {"1101", "a", "1101"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before.toStdString() + " + " + c.input.toStdString());
    VXIdNumberField field(QRectF(0, 0, 300, 40));
    field.setText(c.before);
    Pasteboard::setString(c.input);
    // With the cursor at the end, the paste appends to the starting text.
    field.lineEdit()->setCursorPosition(int(c.before.size()));
    field.lineEdit()->paste();
    EXPECT_EQ(field.text(), c.after);
  }
  // isComplete accepts 18 characters ending in X and 15 digits, and refuses 16 digits.
  EXPECT_TRUE(VXIdNumberField::isComplete("11010119900101345X"));
  EXPECT_TRUE(VXIdNumberField::isComplete("110101900101123"));
  EXPECT_FALSE(VXIdNumberField::isComplete("1101011990010134"));
}

TEST_F(CardFieldsTest, NothingLeavesACardFieldAndAWipeOverwritesItsText) {
  VXCardNumberField field(QRectF(0, 0, 300, 40));
  field.setText("6222020000001234");
  Pasteboard::setString("before");
  field.lineEdit()->selectAll();
  // Copy and Cut go in as the platform's key sequences with all the text selected. The pasteboard
  // must still hold "before" afterwards, and cut must not remove the text.
  for (const QKeySequence::StandardKey key : {QKeySequence::Copy, QKeySequence::Cut}) {
    const QKeySequence seq(key);
    QKeyEvent press(QEvent::KeyPress, seq[0].key(), seq[0].keyboardModifiers());
    QCoreApplication::sendEvent(field.lineEdit(), &press);
  }
  EXPECT_EQ(Pasteboard::string(), "before");
  EXPECT_EQ(field.text(), "6222 0200 0000 1234");
  EXPECT_EQ(field.lineEdit()->contextMenuPolicy(), Qt::NoContextMenu);

  // The field's own storage is overwritten, not only dropped.
  const QString held = field.lineEdit()->text();
  // held shares the line edit's buffer from before the wipe. It must no longer contain the digits
  // afterwards, so wipe overwrites the characters in place rather than only replacing the field's
  // string.
  VXCardFieldGuard::wipe(&field);
  EXPECT_TRUE(field.text().isEmpty());
  EXPECT_FALSE(held.contains("1234"));
  // Undo must not bring the card number back from the line edit's history.
  field.lineEdit()->undo();
  EXPECT_TRUE(field.text().isEmpty());

  // A string shared with another holder (a card handed on) leaves the
  // other's characters alone.
  QString card = QStringLiteral("6222020000001234");
  // detach gives card its own buffer, so other is its only sharer when wipe runs.
  card.detach();
  const QString other = card;
  VXCardFieldGuard::wipe(card);
  EXPECT_TRUE(card.isEmpty());
  EXPECT_EQ(other, "6222020000001234");
}

}  // namespace
