#include "platform/ui/Image.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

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

// The size in points an SVG file declares on its root element (width and
// height in pixels or without unit, else the view box), as QSvgRenderer gives
// it, read without parsing the rest of the document; empty when the file does
// not say it plainly.
QSize declaredSvgSize(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader xml(&file);
  while (!xml.atEnd() && !xml.isStartElement())
    xml.readNext();
  if (!xml.isStartElement() || xml.name() != QLatin1String("svg")) return {};
  const QXmlStreamAttributes attributes = xml.attributes();
  auto length = [&](const char* name) {
    QString text = attributes.value(QLatin1String(name)).toString().trimmed();
    if (text.endsWith(QLatin1String("px"))) text.chop(2);
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && value > 0 ? value : -1.0;
  };
  const double w = length("width"), h = length("height");
  if (w > 0 && h > 0) return QSizeF(w, h).toSize();
  if (attributes.hasAttribute(QLatin1String("width")) ||
      attributes.hasAttribute(QLatin1String("height")))
    return {};
  const QStringList box =
      attributes.value(QLatin1String("viewBox"))
          .toString()
          .split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
  if (box.size() != 4) return {};
  const QSize size = QSizeF(box.at(2).toDouble(), box.at(3).toDouble()).toSize();
  return size.isEmpty() ? QSize() : size;
}

QPixmap renderSvg(QSvgRenderer& renderer, const QSize& size) {
  QPixmap pm(QSizeF(QSizeF(size) * kRenderScale).toSize());
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  renderer.render(&p);
  p.end();
  pm.setDevicePixelRatio(kRenderScale);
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

struct Image::Svg {
  QString path;
  QSize size;
  QPixmap pixmap;  // drawn on first use
};

Image::Image(const QPixmap& pixmap) : m_pixmap(pixmap) {}

QPixmap Image::pixmap() const {
  if (!m_svg) return m_pixmap;
  if (m_svg->pixmap.isNull()) {
    QSvgRenderer renderer(m_svg->path);
    if (!renderer.isValid()) qCWarning(lcKit) << "image asset does not draw:" << m_name;
    m_svg->pixmap = renderSvg(renderer, m_svg->size);
  }
  return m_svg->pixmap;
}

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
  const QSize declared = path.endsWith(".svg") ? declaredSvgSize(path) : QSize();
  if (!declared.isEmpty()) {
    image.m_svg = std::make_shared<Svg>(Svg{path, declared, {}});
  } else if (path.endsWith(".svg")) {
    QSvgRenderer renderer(path);
    image.m_pixmap = renderSvg(renderer, renderer.defaultSize());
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

QString Image::Box::key() const {
  if (isNull()) return {};
  return QStringLiteral("%1x%2@%3%4")
      .arg(size.width())
      .arg(size.height())
      .arg(scale)
      .arg(fill ? QStringLiteral(" fill") : QString());
}

Image Image::fromData(const QByteArray& data) {
  return fromData(data, Box());
}

Image Image::fromData(const QByteArray& data, const Box& box) {
  return fromDecoded(decode(data, box), data);
}

Image::Decoded Image::decode(const QByteArray& data) {
  return decode(data, Box());
}

Image::Decoded Image::decode(const QByteArray& data, const Box& box) {
  Decoded decoded;
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // A picture for a box (not a GIF, which may be animated): the natural size
  // read from the header, the scale it is shown at, and the pixels of that
  // scale that show.
  const bool gif = data.startsWith("GIF8");
  const QSize natural = box.isNull() || gif ? QSize() : reader.size();
  double pixelsPerPoint = 1;  // of the decoded picture
  if (!natural.isEmpty()) {
    const double sx = box.size.width() / natural.width();
    const double sy = box.size.height() / natural.height();
    const double shown = box.fill ? std::max(sx, sy) : std::min(sx, sy);  // points a pixel
    const double deviceScale = box.scale > 0 ? box.scale : 1;
    // Device pixels a picture pixel; a bitmap has no more pixels to give.
    double factor = shown * deviceScale;
    if (!isVector(data)) factor = std::min(factor, 1.0);
    const QSize scaled = QSizeF(QSizeF(natural) * factor).toSize().expandedTo(QSize(1, 1));
    reader.setScaledSize(scaled);
    pixelsPerPoint = factor / shown;
    if (box.fill) {
      // The middle of the picture, as the box cuts it.
      const QSize cut =
          QSizeF(box.size * pixelsPerPoint).toSize().expandedTo(QSize(1, 1)).boundedTo(scaled);
      if (cut != scaled)
        reader.setScaledClipRect(QRect(
            QPoint((scaled.width() - cut.width()) / 2, (scaled.height() - cut.height()) / 2), cut));
    }
  }
  decoded.first = reader.read();
  if (!decoded.first.isNull() && pixelsPerPoint != 1)
    decoded.first.setDevicePixelRatio(pixelsPerPoint);
  decoded.animated = !decoded.first.isNull() && gif && reader.imageCount() != 1;
  return decoded;
}

void Image::prepareGifReader() {
  QBuffer none;
  none.open(QIODevice::ReadOnly);
  QImageReader reader(&none, "gif");
  reader.canRead();  // finds and loads the plugin that reads the format
}

bool Image::isVector(const QByteArray& data) {
  if (data.startsWith("\x1f\x8b")) return true;  // gzip: SVGZ
  for (const char c : data) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    return c == '<';  // XML: SVG
  }
  return false;
}

Image Image::fromDecoded(Decoded decoded, const QByteArray& data) {
  Image image;
  if (decoded.first.isNull()) return image;
  // Handed over, not copied, when the picture is not shared.
  image.m_pixmap = QPixmap::fromImage(std::move(decoded.first));
  if (decoded.animated) image.m_animated = data;
  return image;
}

QSizeF Image::size() const {
  if (m_svg) return QSizeF(m_svg->size);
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
  if (isNull() || target.isEmpty()) return;
  const QPixmap pm = pixmap();
  if (!m_resizable || m_caps.isZero()) {
    painter.drawPixmap(target, pm, QRectF(QPointF(0, 0), pm.size()));
    return;
  }
  // Nine parts: corners fixed, edges stretched one way, the middle both ways.
  const double s = pm.devicePixelRatio();
  const QSizeF sz = size();
  // Source columns and rows in pixels: [begin, end) of caps and middle. Caps
  // that leave no middle (half the image each, say) stretch the one pixel
  // where they meet.
  auto parts = [s](double length, double low, double high, double out[4]) {
    const double px = length * s;
    double a = std::clamp(low * s, 0.0, px), b = std::clamp(px - high * s, 0.0, px);
    out[0] = 0;
    out[3] = px;
    if (b - a >= 1) {
      out[1] = a;
      out[2] = b;
      return;
    }
    const double mid = std::clamp(std::floor(std::min(a, b)), 0.0, std::max(0.0, px - 1));
    out[1] = mid;
    out[2] = mid + 1;
  };
  double xs[4], ys[4];
  parts(sz.width(), m_caps.left, m_caps.right, xs);
  parts(sz.height(), m_caps.top, m_caps.bottom, ys);
  const double xt[4] = {target.left(), target.left() + m_caps.left, target.right() - m_caps.right,
                        target.right()};
  const double yt[4] = {target.top(), target.top() + m_caps.top, target.bottom() - m_caps.bottom,
                        target.bottom()};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const QRectF src(xs[c], ys[r], xs[c + 1] - xs[c], ys[r + 1] - ys[r]);
      const QRectF dst(xt[c], yt[r], xt[c + 1] - xt[c], yt[r + 1] - yt[r]);
      if (src.width() > 0 && src.height() > 0 && dst.width() > 0 && dst.height() > 0)
        painter.drawPixmap(dst, pm, src);
    }
  }
}
