#include "prizes/PoolCellKit.h"

#include <QPointer>
#include <QUrl>

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace PoolCellKit {

Label* label(View* parent, const QRectF& frame, double fontSize, const QColor& color, bool bold) {
  auto* l = new Label(frame);
  l->setFont(bold ? Fonts::boldSystem(fontSize) : Fonts::system(fontSize));
  l->setTextColor(color);
  l->setNumberOfLines(1);
  parent->addSubview(l);
  return l;
}

void loadImage(ImageView* view, const QString& url) {
  view->setContentMode(ImageView::Center);
  view->setImageWithURL(QUrl(url), Image::named("image_loading_icon"),
                        [v = QPointer(view)](const Image& loaded) {
                          if (v && !loaded.isNull()) v->setContentMode(ImageView::ScaleAspectFill);
                        });
}

View* card(View* parent, double radius, double borderWidth) {
  auto* c = new View;
  c->setBackgroundColor(Qt::white);
  c->setCornerRadius(radius);
  c->setClipsToBounds(true);
  c->setBorderWidth(borderWidth);
  c->setBorderColor(Qt::gray);
  parent->addSubview(c);
  return c;
}

}  // namespace PoolCellKit
