/*
 * Keeps two process-wide factory registries: screens keyed by storyboard, then identifier, and
 * views keyed by nib name. They live in function-local statics, so they exist before the first
 * registration. Registering the same keys again replaces the factory; lookups give nullptr for
 * unknown keys or an empty factory.
 */
#include "platform/ui/Storyboard.h"

#include <QHash>

namespace {
QHash<QString, QHash<QString, Storyboard::Factory>>& screens() {
  static QHash<QString, QHash<QString, Storyboard::Factory>> map;
  return map;
}
QHash<QString, Nib::Factory>& nibs() {
  static QHash<QString, Nib::Factory> map;
  return map;
}
}  // namespace

namespace Storyboard {

void registerScreen(const QString& storyboard, const QString& identifier, Factory factory) {
  screens()[storyboard][identifier] = std::move(factory);
}

bool hasStoryboard(const QString& storyboard) {
  return screens().contains(storyboard);
}

bool hasScreen(const QString& storyboard, const QString& identifier) {
  // value() returns a copy, or an empty hash, so asking about an unknown storyboard adds no entry.
  return screens().value(storyboard).contains(identifier);
}

ViewController* instantiate(const QString& storyboard, const QString& identifier) {
  // constFind rather than operator[], so a failed lookup leaves the registry unchanged.
  const auto board = screens().constFind(storyboard);
  if (board == screens().constEnd()) return nullptr;
  const auto factory = board->constFind(identifier);
  if (factory == board->constEnd() || !*factory) return nullptr;
  return (*factory)();
}

}  // namespace Storyboard

namespace Nib {

void registerView(const QString& nibName, Factory factory) {
  nibs()[nibName] = std::move(factory);
}

View* instantiate(const QString& nibName) {
  const auto it = nibs().constFind(nibName);
  return it == nibs().constEnd() || !*it ? nullptr : (*it)();
}

}  // namespace Nib
