#pragma once

#include <QList>
#include <QPointer>
#include <functional>

#include "prizes/PrizeResellSheetPage.h"

class Button;
class ImageView;
class TextField;

// The form of the bank-transfer sheet: account holder, card number, bank and
// branch. The bank field never edits: a tap on it asks for the chooser. No
// field edits while `canEdit` is off (the sheet is moving). A field that
// takes the keyboard lifts the box so that it stays 80 points above the
// keyboard; ending editing puts the box back where it was.
class PrizeResellPopView : public PrizeResellSheetPage {
  Q_OBJECT
 public:
  // The keyboard's height on the desktop, where no keyboard shows.
  static constexpr double kKeyboardHeight = 216;
  static constexpr double kKeyboardGap = 80;
  static constexpr double kLiftSeconds = 0.15;

  PrizeResellPopView();
  ~PrizeResellPopView() override;

  void setCanEdit(bool canEdit);
  bool canEdit() const { return m_canEdit; }
  std::function<void()> bankChooseTrigger;

  // Ends editing, puts the box back, then runs `done`.
  void endFeildEditing(const std::function<void()>& done = {});
  void hideKeyBoard();
  // The keyboard will show with its top at the form's height minus `height`.
  void keyboardWasShown(double height = kKeyboardHeight);
  void keyboardWasHidden() { endFeildEditing(); }
  void textFieldDidBeginEditing(TextField* field);

  View* viewContent() const { return m_content; }
  Button* submitButton() const { return m_submit; }
  Button* bankChooseButton() const { return m_bankChoose; }
  TextField* bankUserName() const { return m_fields[0]; }
  TextField* bankUserAccount() const { return m_fields[1]; }
  TextField* bankName() const { return m_fields[2]; }
  TextField* detailAccountOpened() const { return m_fields[3]; }
  bool isLineHighlighted(int index) const { return m_lit.value(index); }
  qint64 adjustHeight() const { return m_adjustHeight; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void adjustViewFrame();
  void updateLine(int index);

  Button* m_submit;
  Button* m_bankChoose;
  Button* m_bankTap;
  QList<TextField*> m_fields;
  QList<ImageView*> m_lines;
  QList<bool> m_lit{false, false, true, false};
  bool m_canEdit = false;
  QPointer<TextField> m_fristResp;
  double m_keyboardPosY = 0;
  qint64 m_adjustHeight = 0;
  QRectF m_oldRect;
};
