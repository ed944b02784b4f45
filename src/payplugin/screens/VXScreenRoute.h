#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

class ViewController;

// Opens a plugin screen by its name in the "VexaPay" storyboard on the
// engine's navigation stack, above `from`.
namespace VXScreenRoute {

// Pushes the screen after `fill` has set it up. Nothing happens while `from`
// is not the top screen (one tap pushes one screen); a screen not in this
// build shows the missing-page message. Answers whether a screen was pushed.
bool push(ViewController* from, const QString& identifier,
          const std::function<void(ViewController*)>& fill = {});

// Hands a screen of another part of the plugin its inputs without its
// header: calls its invokable "setInputs(QVariantMap)". False when it has none.
bool setInputs(ViewController* screen, const QVariantMap& inputs);

}  // namespace VXScreenRoute
