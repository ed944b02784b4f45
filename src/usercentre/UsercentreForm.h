#pragma once

#include <functional>

#include <QList>
#include <QRectF>
#include <QString>

#include "core/ui/FLAlertView.h"
#include "platform/ui/TextInput.h"

class Button;
class ImageView;
class TextField;
class View;

// The pieces every account form is made of: a field on its stretched
// background, the red submit button and the account alert ("提示" / "确定").
namespace UsercentreForm {

inline const QString kAlertTitle = QStringLiteral("提示");

struct Field {
  ImageView* background = nullptr;
  TextField* text = nullptr;
};

// A field whose background is the named image stretched from its centre.
Field addField(View* parent, const QRectF& frame, const QString& backgroundImage,
               const QString& placeholder, KeyboardType type = KeyboardType::Default,
               bool secure = false);
// The "login_btn_r" button with a white title, disabled.
Button* addSubmitButton(View* parent, const QRectF& frame, const QString& title);
// "提示" with the message and "确定"; the callback runs when it is pressed.
void alert(const QString& msg, FLAlertViewCallback callBack = {});
// Takes the keyboard from whichever field holds it.
void hideKeyboard(const QList<TextField*>& fields);
// Whether every text is non-empty.
bool allFilled(const QList<TextField*>& fields);
// The agreement row at `frame` (width of the form, clause-row height): the tick
// button ("login_clause_yes"), "我已阅读并同意" and the two clause links. Returns the
// tick; `agreeTapped` runs on a tap on it, `clauseTapped` with the
// ClauseViewController type of the link tapped.
Button* addClauseRow(View* parent, const QRectF& frame, std::function<void()> agreeTapped,
                     std::function<void(int type)> clauseTapped);

}  // namespace UsercentreForm
