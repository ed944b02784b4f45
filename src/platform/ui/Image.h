#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QSizeF>
#include <QString>

#include <memory>

#include "platform/ui/Geometry.h"

class QPainter;

// An image with its size in points. Images by name come from the app's
// resources (":/images/NAME.svg", ".png" or ".gif"); a name without an asset
// gives a visible placeholder (a crossed box) and is logged once. A GIF keeps
// its data so that an image view can play it. An SVG asset is drawn into its
// pixmap when the pixels are first needed (drawn or asked for), once for every
// copy: animation frames and images of hidden views cost nothing until shown.
class Image {
 public:
  Image() = default;
  explicit Image(const QPixmap& pixmap);

  static Image named(const QString& name);
  static bool exists(const QString& name);
  // Where a picture is shown: a box of `size` points on a screen of `scale`
  // pixels a point, the picture scaled to fill the box (and cut to it) or to
  // fit in it. Decoded for a box, a picture holds the pixels that show and no
  // more: a vector picture is drawn at that size, a bitmap scaled down to it
  // (never up); its size in points is the size it is shown at (a filled box's
  // size). An empty box takes the picture as it comes.
  struct Box {
    QSizeF size;
    bool fill = false;
    double scale = 1;
    bool isNull() const { return size.isEmpty(); }
    // Tells boxes apart that decode differently (empty for an empty box).
    QString key() const;
  };
  static Image fromData(const QByteArray& data);
  static Image fromData(const QByteArray& data, const Box& box);

  // fromData() in two steps, so that the decoding can run on a worker thread:
  // decode() is safe on any thread and gives the same pixels on every thread
  // (an SVG's text too); fromDecoded() makes the image on the main thread from
  // what decode() gave for the same data.
  struct Decoded {
    QImage first;  // the picture (a GIF's first frame); null when not an image
    bool animated = false;
  };
  static Decoded decode(const QByteArray& data);
  static Decoded decode(const QByteArray& data, const Box& box);
  // Loads the GIF reader (an image format plugin, a millisecond or more the
  // first time), on any thread: the animated assets are GIFs, decoded on the
  // main thread when a screen first shows one.
  static void prepareGifReader();
  static Image fromDecoded(Decoded decoded, const QByteArray& data);
  // Whether `data` is a vector picture (an SVG or SVGZ file), which has as
  // many pixels to give as a box asks for.
  static bool isVector(const QByteArray& data);

  bool isNull() const { return !m_svg && m_pixmap.isNull(); }
  bool isPlaceholder() const { return m_placeholder; }
  QString name() const { return m_name; }
  QSizeF size() const;
  QPixmap pixmap() const;
  bool isAnimated() const { return !m_animated.isEmpty(); }
  QByteArray animatedData() const { return m_animated; }

  // A stretchable image: the caps keep their size, the middle stretches.
  Image resizableImageWithCapInsets(const EdgeInsets& caps) const;
  bool isResizable() const { return m_resizable; }
  EdgeInsets capInsets() const { return m_caps; }

  void draw(QPainter& painter, const QRectF& target) const;

 private:
  struct Svg;
  std::shared_ptr<Svg> m_svg;  // an SVG asset not drawn yet, shared by the copies
  QPixmap m_pixmap;
  QByteArray m_animated;
  EdgeInsets m_caps;
  bool m_resizable = false;
  bool m_placeholder = false;
  QString m_name;
};
