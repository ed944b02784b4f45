#include "payplugin/screens/VXCardFieldGuard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace {

// Eats what would take the text out of a line edit: the copy and cut keys,
// mouse selection (which fills the selection clipboard) and the menu.
class NoCopyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ShortcutOverride:
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut)) {
          event->accept();
          return true;
        }
        break;
      }
      case QEvent::MouseButtonDblClick:
        return true;
      case QEvent::MouseMove:
        if (static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton) return true;
        break;
      case QEvent::ContextMenu:
        return true;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }
};

// Writes zeros over the characters a string points at, also when other
// strings share them.
void overwrite(const QString& text) {
  if (text.isEmpty()) return;
  QChar* chars = const_cast<QChar*>(text.constData());
  std::fill_n(chars, text.size(), QLatin1Char('0'));
}

}  // namespace

namespace VXCardFieldGuard {

void protect(TextField* field) {
  if (!field) return;
  QLineEdit* edit = field->lineEdit();
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  edit->setDragEnabled(false);
  edit->installEventFilter(new NoCopyFilter(edit));
}

void wipe(TextField* field) {
  if (!field) return;
  QLineEdit* edit = field->lineEdit();
  // The text a line edit hands out shares its own storage: overwrite that,
  // then empty the field (a set text also drops the undo history).
  overwrite(edit->text());
  edit->setText(QString());
}

QString textOf(const TextField* field) {
  if (!field) return QString();
  const QString shared = field->lineEdit()->text();
  return QString(shared.constData(), shared.size());
}

void wipe(QString& text) {
  // Characters shared with another string belong to that one too (a card
  // handed over, say): only this string's own copy is overwritten.
  if (text.isDetached()) overwrite(text);
  text.clear();
}

bool hasLeft(ViewController* screen) {
  if (!screen) return true;
  NavigationController* nav = screen->navigationController();
  if (!nav || !nav->viewControllers().contains(screen)) return true;
  return !nav->isViewLoaded() || !nav->view()->window();
}

}  // namespace VXCardFieldGuard
