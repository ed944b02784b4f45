#pragma once

#include <QString>
#include <functional>

#include "core/ui/PrizePopView.h"

class Button;
class ImageView;
class Label;
class TextField;

// Where a prize is mailed to, as the user typed it.
struct MailDelivery {
  QString name;
  QString phone;
  QString address;
  bool operator==(const MailDelivery&) const = default;
};

// The mail delivery form: recipient's name, contact phone and postal address,
// the postage in coins. It checks the fields on confirm, in that order, asks
// "是否兑换" and hands the three fields (as typed) to `block`.
class PrizeGotMailPopView : public PrizePopView {
  Q_OBJECT
 public:
  PrizeGotMailPopView();

  // "所需邮费:%@个摇币"; a null postage keeps the line's own text.
  void setPostage(const QString& postage);
  std::function<void(const MailDelivery& details)> block;

  void payAction();
  void backAction() { doDismissWithAnim(); }
  void disMissKeybord() { endEditing(); }

  double keyboardTop() const override { return 20; }

  TextField* nameTextField() const { return m_name; }
  TextField* phoneTextField() const { return m_phone; }
  TextField* addressTextField() const { return m_address; }
  Label* needPostage() const { return m_postage; }
  // Whether the field's underline is highlighted (its field holds text).
  bool isLineHighlighted(int index) const;

 private:
  void updateLine(int index, const QString& text);

  TextField* m_name;
  TextField* m_phone;
  TextField* m_address;
  QList<ImageView*> m_lines;
  QList<bool> m_lit{false, false, false};
  Label* m_postage;
};
