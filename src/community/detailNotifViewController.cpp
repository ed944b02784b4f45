/*
 * Builds a full-screen notice. A transparent root holds a white body, a red header with a centred
 * title and a "<" back button, and a multi-line label of m_text sized to fit. showOnFront puts the
 * view on the front window and fades it in. butClick closes it: as a popup when it was not shown
 * that way, otherwise by fading out, removing the view and deleting the controller.
 */
#include "community/detailNotifViewController.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {
namespace st {
constexpr double kHeaderTop = 20;
constexpr double kHeaderHeight = 50;
constexpr double kBackSize = 50;
constexpr double kTitleFont = 17;
constexpr double kTextFont = 13;
constexpr double kTextInset = 5;
}  // namespace st
}  // namespace

const QString detailNotifViewController::kTitle = QStringLiteral("公 告");

void detailNotifViewController::loadView() {
  const double w = Screen::width();
  const double h = Screen::height();
  auto* root = new View(QRectF(0, 0, w, h));
  root->setBackgroundColor(Qt::transparent);

  // The body starts under the header, at 20 + 50 = 70, and is a full screen high.
  auto* body = new View(QRectF(0, st::kHeaderTop + st::kHeaderHeight, w, h));
  body->setBackgroundColor(Qt::white);
  root->addSubview(body);

  auto* header = new View(QRectF(0, st::kHeaderTop, w, st::kHeaderHeight));
  header->setBackgroundColor(UIColorHexBinary::defineRedColor());
  root->addSubview(header);
  auto* title = new Label(QRectF(0, 0, w, st::kHeaderHeight));
  title->setText(kTitle);
  title->setFont(Fonts::system(st::kTitleFont));
  title->setTextAlignment(Qt::AlignCenter);
  title->setTextColor(Qt::white);
  // The title accepts touches so that the back button inside it receives taps.
  title->setUserInteractionEnabled(true);
  header->addSubview(title);
  m_back = new Button(QRectF(0, 0, st::kBackSize, st::kBackSize));
  m_back->setTitle(QStringLiteral("<"));
  m_back->setFont(Fonts::system(st::kTitleFont + 3));
  m_back->setTitleColor(Qt::white);
  m_back->addAction([this](Button*) { butClick(); });
  title->addSubview(m_back);

  m_label = new Label;
  m_label->setNumberOfLines(0);
  m_label->setFont(Fonts::system(st::kTextFont));
  // The label reads m_text only here, when the view is built.
  m_label->setText(m_text);
  const double textWidth = w - 2 * st::kTextInset;
  // The label's height comes from the text at width w - 10, and its top is at 70 + 5 = 75.
  const QSizeF need = m_label->sizeThatFits(QSizeF(textWidth, h));
  m_label->setFrame(QRectF(st::kTextInset, st::kHeaderTop + st::kHeaderHeight + st::kTextInset,
                           textWidth, need.height()));
  root->addSubview(m_label);
  setView(root);
}

void detailNotifViewController::showOnFront() {
  View* shown = view();
  // With no window, the controller is deleted and m_onFront stays false.
  if (!Application::addViewToFront(shown)) {
    deleteLater();
    return;
  }
  m_onFront = true;
  shown->setAlpha(0);
  View::animate(kFadeSeconds, [shown] { shown->setAlpha(1); });
}

void detailNotifViewController::butClick() {
  if (!m_onFront) {
    // A notice not shown through showOnFront is dismissed as a popup with a fade.
    dismissPopupViewController(PopupTransition::Fade);
    return;
  }
  // A second tap during the fade-out is ignored.
  if (m_closing) return;
  m_closing = true;
  QPointer<View> shown(view());
  View::animate(
      kFadeSeconds,
      [shown] {
        if (shown) shown->setAlpha(0);
      },
      [this, shown](bool) {
        // The view is removed only if it still exists; the controller is then deleted either way.
        if (shown) shown->removeFromSuperview();
        deleteLater();
      });
}
