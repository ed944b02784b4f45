/*
 * Shows a list of codes in a white box centred over a dimmed overlay the size of the screen. The
 * overlay fades in on the front window. Its one button fades it out and removes it. showWithCodes
 * fills the text and presents the overlay; dismiss clears the text and leaves.
 */
#include "rooms/BoCodeListAlartView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace {
namespace st {
constexpr double kBoxWidth = 270;
constexpr double kBoxHeight = 230;
constexpr double kBoxCorner = 5;
constexpr double kMargin = 15;
constexpr double kButtonHeight = 40;
constexpr double kTextFont = 16;
constexpr double kDimAlpha = 0.3;
}  // namespace st
}  // namespace

BoCodeListAlartView::BoCodeListAlartView() : View(Screen::bounds()) {
  setBackgroundColor(QColor::fromRgbF(0, 0, 0, st::kDimAlpha));
  setAlpha(0);
  const QRectF b = bounds();

  // The box is centred on the screen: a 320 by 568 screen puts it at (25, 169), 270 by 230.
  m_content = new View(QRectF((b.width() - st::kBoxWidth) / 2, (b.height() - st::kBoxHeight) / 2,
                              st::kBoxWidth, st::kBoxHeight));
  m_content->setBackgroundColor(Qt::white);
  m_content->setCornerRadius(st::kBoxCorner);
  m_content->setClipsToBounds(true);
  addSubview(m_content);

  // The read-only text fills the box above the button: 240 wide and 230 - 45 - 40 = 145 tall.
  m_text = new TextView(QRectF(st::kMargin, st::kMargin, st::kBoxWidth - 2 * st::kMargin,
                               st::kBoxHeight - 3 * st::kMargin - st::kButtonHeight));
  m_text->setEditable(false);
  m_text->setFont(Fonts::system(st::kTextFont));
  m_content->addSubview(m_text);

  m_dismiss = new Button(QRectF(st::kMargin, st::kBoxHeight - st::kMargin - st::kButtonHeight,
                                st::kBoxWidth - 2 * st::kMargin, st::kButtonHeight));
  const Image close = Image::named("jcxq_105_c");
  const QSizeF size = close.size();
  // Cap insets of half the image's size keep its corners and stretch only its centre to fill the
  // 240 by 40 button at y 175.
  m_dismiss->setBackgroundImage(close.resizableImageWithCapInsets(
      EdgeInsets{size.height() / 2, size.width() / 2, size.height() / 2, size.width() / 2}));
  m_dismiss->setTitle(QStringLiteral("确定"));
  m_dismiss->addAction([this](Button*) { dismiss(); });
  m_content->addSubview(m_dismiss);
}

void BoCodeListAlartView::showWithCodes(const QStringList& codes) {
  QString text;
  for (const QString& code : codes)
    text += QStringLiteral("%1 ").arg(code);
  m_text->setText(text);
  // When the window does not take the overlay, the fade-in is skipped and the overlay stays at
  // zero alpha.
  if (!Application::addViewToFront(this)) return;
  View::animate(kFadeIn, [this] { setAlpha(1); });
}

void BoCodeListAlartView::dismiss() {
  // Once closing has begun, any further dismiss call does nothing.
  if (m_closing) return;
  m_closing = true;
  m_text->setText(QString());
  View::animate(
      kFadeOut, [this] { setAlpha(0); }, [this](bool) { removeFromSuperview(); });
}
