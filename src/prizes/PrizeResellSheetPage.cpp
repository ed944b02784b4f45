/*
 * Builds the shared frame of each bank-transfer sheet page: a screen-sized transparent view with a
 * white, rounded, clipped box centred on the screen, topped by the title and the back button.
 */
#include "prizes/PrizeResellSheetPage.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {
constexpr double kCornerRadius = 5;
constexpr double kBackSize = 40;
}  // namespace

PrizeResellSheetPage::PrizeResellSheetPage(double boxHeight, const QString& title)
    : View(Screen::bounds()) {
  setBackgroundColor(Qt::transparent);
  // The box is centred both ways; for a 667-point-high screen and a 400-point box, its top is at
  // (667 − 400) / 2 = 133.5.
  m_content = new View(QRectF((Screen::width() - kBoxWidth) / 2, (Screen::height() - boxHeight) / 2,
                              kBoxWidth, boxHeight));
  m_content->setBackgroundColor(Qt::white);
  m_content->setCornerRadius(kCornerRadius);
  m_content->setClipsToBounds(true);
  addSubview(m_content);
  auto* label = new Label(QRectF(0, 0, kBoxWidth, kTitleHeight));
  label->setFont(Fonts::system(17));
  label->setTextAlignment(Qt::AlignCenter);
  label->setText(title);
  m_content->addSubview(label);
  // The back button is vertically centred in the title strip: (50 − 40) / 2 puts its top at 5.
  m_back = new Button(QRectF(6, (kTitleHeight - kBackSize) / 2, kBackSize, kBackSize));
  m_back->setImage(Image::named(QStringLiteral("back_btn_r")));
  m_content->addSubview(m_back);
}
