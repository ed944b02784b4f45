#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class View;

// The modal progress HUD: a rounded box in the middle of the front window with
// a spinner, a success or error mark, and a text. The mask decides what lies
// around it: None lets touches through, Clear blocks them, Black also dims the
// screen. Success and error marks go away by themselves after a time that grows
// with the text (1.5 s at least, 5 s at most). The HUD's view belongs to the
// window it is on: dismissing frees it, and the next showing builds a new one.
// Each time a shown HUD goes (dismissed, or its mark's time is up) it posts
// kDidDisappearNotification on the default notification centre.
namespace ProgressHUD {

inline constexpr char kDidDisappearNotification[] = "ProgressHUDDidDisappearNotification";

enum class MaskType { None, Clear, Black };

void show();
void showWithStatus(const QString& status);
void showWithMaskType(MaskType mask);
// A mark stays for `seconds`, or, with 0, for displayDuration(status).
void showSuccessWithStatus(const QString& status, double seconds = 0);
void showErrorWithStatus(const QString& status, double seconds = 0);
void dismiss();
bool isVisible();

// Style, set once at launch.
void setDefaultMaskType(MaskType mask);
void setBackgroundColor(const QColor& color);
void setForegroundColor(const QColor& color);
void setFont(const QFont& font);

// What is shown now, for tests.
View* hudView();
QString status();
enum class Mark { None, Spinner, Success, Error };
Mark mark();
double displayDuration(const QString& status);

}  // namespace ProgressHUD
