#include "platform/ui/Image.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

#include "platform/ui/KitLog.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kRenderScale = 2;  // SVGs are drawn at twice their point size

QPixmap placeholder() {
  QPixmap pm(QSize(40, 40) * kRenderScale);
  pm.setDevicePixelRatio(kRenderScale);
  pm.fill(QColor(0xee, 0xee, 0xee));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0xff, 0x00, 0xcc), 2));
  p.drawRect(QRectF(1, 1, 38, 38));
  p.drawLine(QPointF(1, 1), QPointF(39, 39));
  p.drawLine(QPointF(39, 1), QPointF(1, 39));
  return pm;
}

QString assetPath(const QString& name) {
  for (const char* ext : {".svg", ".png", ".gif"}) {
    const QString path = ":/images/" + name + ext;
    if (QFile::exists(path)) return path;
  }
  return {};
}

}  // namespace

Image::Image(const QPixmap& pixmap) : m_pixmap(pixmap) {}

bool Image::exists(const QString& name) {
  return !assetPath(name).isEmpty();
}

Image Image::named(const QString& name) {
  static QHash<QString, Image> cache;
  static QSet<QString> reported;
  if (name.isEmpty()) return Image();
  auto it = cache.find(name);
  if (it != cache.end()) return *it;
  Image image;
  const QString path = assetPath(name);
  if (path.endsWith(".svg")) {
    QSvgRenderer renderer(path);
    const QSizeF size = renderer.defaultSize();
    QPixmap pm((size * kRenderScale).toSize());
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    renderer.render(&p);
    p.end();
    pm.setDevicePixelRatio(kRenderScale);
    image.m_pixmap = pm;
  } else if (!path.isEmpty()) {
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) image = fromData(f.readAll());
  }
  if (image.isNull()) {
    if (!reported.contains(name)) {
      reported.insert(name);
      qCWarning(lcKit) << "no image asset named" << name;
    }
    image.m_pixmap = placeholder();
    image.m_placeholder = true;
  }
  image.m_name = name;
  cache.insert(name, image);
  return image;
}

Image Image::fromData(const QByteArray& data) {
  Image image;
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QImage first = reader.read();
  if (first.isNull()) return image;
  image.m_pixmap = QPixmap::fromImage(first);
  if (data.startsWith("GIF8") && reader.imageCount() != 1) image.m_animated = data;
  return image;
}

QSizeF Image::size() const {
  if (m_pixmap.isNull()) return QSizeF();
  return m_pixmap.deviceIndependentSize();
}

Image Image::resizableImageWithCapInsets(const EdgeInsets& caps) const {
  Image copy = *this;
  copy.m_caps = caps;
  copy.m_resizable = true;
  return copy;
}

void Image::draw(QPainter& painter, const QRectF& target) const {
  if (m_pixmap.isNull() || target.isEmpty()) return;
  if (!m_resizable || m_caps.isZero()) {
    painter.drawPixmap(target, m_pixmap, QRectF(QPointF(0, 0), m_pixmap.size()));
    return;
  }
  // Nine parts: corners fixed, edges stretched one way, the middle both ways.
  const double s = m_pixmap.devicePixelRatio();
  const QSizeF sz = size();
  const double xs[4] = {0, m_caps.left, sz.width() - m_caps.right, sz.width()};
  const double ys[4] = {0, m_caps.top, sz.height() - m_caps.bottom, sz.height()};
  const double xt[4] = {target.left(), target.left() + m_caps.left, target.right() - m_caps.right,
                        target.right()};
  const double yt[4] = {target.top(), target.top() + m_caps.top, target.bottom() - m_caps.bottom,
                        target.bottom()};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const QRectF src(xs[c] * s, ys[r] * s, (xs[c + 1] - xs[c]) * s, (ys[r + 1] - ys[r]) * s);
      const QRectF dst(xt[c], yt[r], xt[c + 1] - xt[c], yt[r + 1] - yt[r]);
      if (src.width() > 0 && src.height() > 0 && dst.width() > 0 && dst.height() > 0)
        painter.drawPixmap(dst, m_pixmap, src);
    }
  }
}
