#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class ViewController;

// One screen that an area opens in another: typed inputs in, the owning area's
// hook out. The owner fills the hook in its registerScreens(); a caller opens
// it with open(from, inputs). A route whose inputs a screen cannot take does
// not compile, and one nobody filled is reported by RouteRegistry.
class RouteRegistry {
 public:
  // Called with the route's name and screen when a route is opened unfilled.
  using MissingHandler = std::function<void(const QString& route, const QString& screen)>;

  static void add(const char* name, const bool* filled);
  // The names of the routes nobody filled.
  static QStringList unfilled();
  static void setMissingHandler(MissingHandler handler);
  static void reportMissing(const char* name, const char* screen);
};

template <class Inputs>
class Route {
 public:
  using Hook = std::function<void(ViewController& from, Inputs inputs)>;

  // `screen` names the target ("Storyboard/Identifier") for the log and the
  // missing-screen report.
  Route(const char* name, const char* screen) : m_name(name), m_screen(screen) {
    RouteRegistry::add(m_name, &m_filled);
  }
  Route(const Route&) = delete;
  Route& operator=(const Route&) = delete;

  void fill(Hook hook) {
    m_hook = std::move(hook);
    m_filled = static_cast<bool>(m_hook);
  }
  bool filled() const { return m_filled; }

  // Opens the screen from `from`; false (after reporting it) when unfilled.
  bool open(ViewController& from, Inputs inputs) const {
    if (!m_hook) {
      RouteRegistry::reportMissing(m_name, m_screen);
      return false;
    }
    m_hook(from, std::move(inputs));
    return true;
  }

 private:
  const char* m_name;
  const char* m_screen;
  bool m_filled = false;
  Hook m_hook;
};
