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
// Overwrites the field's text and its undo history, then empties it.
void wipe(TextField* field);
// Overwrites the string's characters when no other string shares them,
// then empties it.
void wipe(QString& text);
// Whether `screen` has left for good: out of its navigation stack, or its
// stack out of a window (the plugin's window closed). A screen only covered
// by another is still there and keeps its fields.
bool hasLeft(ViewController* screen);
}  // namespace VXCardFieldGuard
