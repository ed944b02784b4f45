/*
 * Draws one image in a view under a content mode, and can show three other sources instead: an
 * animated image played through QMovie, a list of frames stepped by a QVariantAnimation, and
 * images fetched asynchronously through ImageLoader. draw picks the current movie frame first,
 * then the current animation frame, then m_image. URL loads record the requested URL so that only
 * the reply to the latest request is shown.
 */
#include "platform/ui/ImageView.h"

#include <QMovie>
#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

#include "platform/ui/ImageLoader.h"
#include "platform/ui/Screen.h"

ImageView::ImageView(const QRectF& frame) : View(frame) {
  setUserInteractionEnabled(false);
}

ImageView::ImageView(const Image& image) : ImageView(QRectF(QPointF(0, 0), image.size())) {
  setImage(image);
}

ImageView::~ImageView() {
  stopMovie();
}

void ImageView::setImage(const Image& image) {
  stopMovie();
  m_image = image;
  if (image.isAnimated()) startMovie();
  update();
}

void ImageView::setContentMode(ContentMode mode) {
  m_mode = mode;
  update();
}

void ImageView::startMovie() {
  // The QBuffer holds the animated bytes and must outlive the QMovie that reads them; the view
  // owns the buffer and is the movie's parent.
  m_movieData = std::make_unique<QBuffer>();
  m_movieData->setData(m_image.animatedData());
  m_movieData->open(QIODevice::ReadOnly);
  m_movie = new QMovie(m_movieData.get(), QByteArray(), this);
  connect(m_movie, &QMovie::frameChanged, this, [this] {
    m_movieFrame = m_movie->currentPixmap();
    update();
  });
  m_movie->start();
}

void ImageView::stopMovie() {
  // The movie is deleted before its buffer is reset, since it reads from that buffer.
  if (m_movie) {
    m_movie->stop();
    delete m_movie;
    m_movie = nullptr;
  }
  m_movieData.reset();
  m_movieFrame = QPixmap();
}

void ImageView::setAnimationImages(const QList<Image>& images) {
  stopAnimating();
  m_frames = images;
}

void ImageView::startAnimating() {
  stopAnimating();
  if (m_frames.isEmpty()) return;
  // With no duration set, frames run at 30 per second: 15 frames take 0.5 s, so 500 ms below.
  const double duration = m_frameDuration > 0 ? m_frameDuration : m_frames.size() / 30.0;
  auto* anim = new QVariantAnimation(this);
  anim->setStartValue(0.0);
  anim->setEndValue(double(m_frames.size()));
  anim->setDuration(int(std::lround(duration * 1000)));
  // A repeat count of 0 or less loops without end (-1).
  anim->setLoopCount(m_repeat <= 0 ? -1 : m_repeat);
  connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    // The value runs from 0 to the frame count; the clamp keeps the end value in range: with 15
    // frames, 14.9 and 15.0 both give index 14.
    const int i = std::min(int(m_frames.size()) - 1, int(std::floor(v.toDouble())));
    if (i != m_frameIndex) {
      m_frameIndex = i;
      update();
    }
  });
  connect(anim, &QAbstractAnimation::finished, this, [this] { stopAnimating(); });
  m_frameAnim = anim;
  m_frameIndex = 0;
  // The animation deletes itself once stopped, which is why m_frameAnim is a guarded pointer.
  anim->start(QAbstractAnimation::DeleteWhenStopped);
  update();
}

void ImageView::stopAnimating() {
  if (m_frameAnim) {
    // The pointer is cleared and signals disconnected before stopping, so no further value changes
    // reach this view; index -1 makes draw fall back to m_image.
    auto* anim = static_cast<QVariantAnimation*>(m_frameAnim.data());
    m_frameAnim = nullptr;
    anim->disconnect(this);
    anim->stop();
  }
  m_frameIndex = -1;
  update();
}

bool ImageView::isAnimating() const {
  return m_frameAnim != nullptr;
}

void ImageView::setImageWithURL(const QUrl& url, const Image& placeholder,
                                std::function<void(const Image&)> completion) {
  load(url, placeholder, Image::Box(), std::nullopt, std::move(completion));
}

void ImageView::setImageWithURL(const QUrl& url, const Image& placeholder, ContentMode shownMode,
                                std::function<void(const Image&)> completion) {
  Image::Box box;
  // Only the aspect modes get a decode box, the bounds at the screen scale; other modes pass an
  // empty Box.
  if (shownMode == ScaleAspectFill || shownMode == ScaleAspectFit)
    box = Image::Box{bounds().size(), shownMode == ScaleAspectFill, Screen::scale()};
  load(url, placeholder, box, shownMode, std::move(completion));
}

void ImageView::load(const QUrl& url, const Image& placeholder, const Image::Box& box,
                     std::optional<ContentMode> shownMode,
                     std::function<void(const Image&)> completion) {
  m_url = url;
  setImage(placeholder);
  // An unusable URL leaves the placeholder and calls completion at once with a null Image.
  if (!url.isValid() || url.isEmpty()) {
    if (completion) completion(Image());
    return;
  }
  QPointer<ImageView> self(this);
  ImageLoader::shared().load(url, box, [self, url, shownMode, completion](const Image& image) {
    // Replies for a destroyed view or an older URL are dropped; a null image keeps the placeholder
    // and mode, but completion still gets it.
    if (!self || self->m_url != url) return;
    if (!image.isNull()) {
      if (shownMode) self->m_mode = *shownMode;
      self->setImage(image);
    }
    if (completion) completion(image);
  });
}

QSizeF ImageView::sizeThatFits(const QSizeF&) const {
  return m_image.size();
}

void ImageView::draw(QPainter& painter, const QRectF& rect) {
  Image shown = m_image;
  if (m_frameIndex >= 0 && m_frameIndex < m_frames.size()) shown = m_frames[m_frameIndex];
  if (!m_movieFrame.isNull()) shown = Image(m_movieFrame);
  if (shown.isNull()) return;
  const QSizeF is = shown.size();
  QRectF target = rect;
  switch (m_mode) {
    case ScaleToFill:
      break;
    case ScaleAspectFit:
    case ScaleAspectFill: {
      // Example: rect 100x50, image 200x200 gives sx 0.5, sy 0.25; fit takes 0.25 (50x50), fill
      // takes 0.5 (100x100), both centred.
      const double sx = rect.width() / is.width(), sy = rect.height() / is.height();
      const double s = m_mode == ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
      target = QRectF(0, 0, is.width() * s, is.height() * s);
      target.moveCenter(rect.center());
      break;
    }
    case Center:
      target = QRectF(QPointF(0, 0), is);
      target.moveCenter(rect.center());
      break;
  }
  painter.save();
  // Fill overflows rect on one axis, so it is clipped; other modes only when the view masks to
  // bounds.
  if (m_mode == ScaleAspectFill || masksToBounds()) painter.setClipRect(rect);
  shown.draw(painter, target);
  painter.restore();
}
