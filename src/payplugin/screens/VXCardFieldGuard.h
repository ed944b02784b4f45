#pragma once

#include <QString>

class TextField;
class ViewController;

// Card data in text fields (card number, ID number, validity, CVN2): nothing
// leaves such a field through copy, cut, drag, the context menu or the
// selection clipboard, and its text is overwritten before it is emptied
// when its screen goes.
namespace VXCardFieldGuard {
void protect(TextField* field);
// Overwrites the field's text and its undo history, then empties it. Text
// taken from the field with text() shares that storage and is overwritten
// too: what leaves the form is taken with textOf().
void wipe(TextField* field);
// The field's text in storage of its own, so that wiping the field later
// leaves it as it was (what a request or the next screen is handed).
QString textOf(const TextField* field);
// Overwrites the string's characters when no other string shares them,
// then empties it.
void wipe(QString& text);
// Whether `screen` has left for good: out of its navigation stack, or its
// stack out of a window (the plugin's window closed). A screen only covered
// by another is still there and keeps its fields.
bool hasLeft(ViewController* screen);
}  // namespace VXCardFieldGuard
