#pragma once

#include <QString>
#include <functional>

class ViewController;
class View;

// Screens by storyboard name and identifier, and views by nib name. Each area
// registers its screens from a function the app calls at start (static
// libraries drop self-registering objects), e.g.
//   Storyboard::registerScreen("Login", "LoginNav", [] { return new LoginNav; });
namespace Storyboard {

using Factory = std::function<ViewController*()>;

void registerScreen(const QString& storyboard, const QString& identifier, Factory factory);
bool hasStoryboard(const QString& storyboard);
bool hasScreen(const QString& storyboard, const QString& identifier);
// A new controller, or nullptr when the pair is unknown.
ViewController* instantiate(const QString& storyboard, const QString& identifier);

}  // namespace Storyboard

namespace Nib {

using Factory = std::function<View*()>;

void registerView(const QString& nibName, Factory factory);
// A new view of that nib, or nullptr when no such nib is registered.
View* instantiate(const QString& nibName);

}  // namespace Nib
