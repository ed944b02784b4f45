#pragma once

#include <QBuffer>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

class QMovie;

// Shows an image: stretched, fitted, filled or centred. It also plays a list
// of frames over a duration (frame-by-frame animation, on the animation
// clock), plays animated GIF images, and loads images from the network through
// the image loader with a placeholder shown meanwhile.
class ImageView : public View {
  Q_OBJECT
 public:
  enum ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };

  explicit ImageView(const QRectF& frame = QRectF());
  explicit ImageView(const Image& image);
  ~ImageView() override;

  Image image() const { return m_image; }
  void setImage(const Image& image);
  ContentMode contentMode() const { return m_mode; }
  void setContentMode(ContentMode mode);

  void setAnimationImages(const QList<Image>& images);
  QList<Image> animationImages() const { return m_frames; }
  void setAnimationDuration(double seconds) { m_frameDuration = seconds; }
  // 0 repeats for ever.
  void setAnimationRepeatCount(int count) { m_repeat = count; }
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const;
  int currentFrameIndex() const { return m_frameIndex; }

  // Loads `url` through the image loader, showing `placeholder` until it
  // comes; the completion gets the image (null on failure).
  void setImageWithURL(const QUrl& url, const Image& placeholder = Image(),
                       std::function<void(const Image&)> completion = {});
  // As above, for a picture shown in `shownMode` (ScaleAspectFill or
  // ScaleAspectFit; the placeholder keeps the mode the view has): the picture
  // is decoded at the size it is shown at in the view's bounds on this screen,
  // and the view takes `shownMode` when it comes.
  void setImageWithURL(const QUrl& url, const Image& placeholder, ContentMode shownMode,
                       std::function<void(const Image&)> completion = {});
  QUrl imageURL() const { return m_url; }

  QSizeF sizeThatFits(const QSizeF& size) const override;

 protected:
  void draw(QPainter& painter, const QRectF& rect) override;

 private:
  void load(const QUrl& url, const Image& placeholder, const Image::Box& box,
            std::optional<ContentMode> shownMode, std::function<void(const Image&)> completion);
  void startMovie();
  void stopMovie();

  Image m_image;
  ContentMode m_mode = ScaleToFill;
  QList<Image> m_frames;
  double m_frameDuration = 0;
  int m_repeat = 0;
  int m_frameIndex = -1;
  QPointer<QObject> m_frameAnim;
  QMovie* m_movie = nullptr;
  std::unique_ptr<QBuffer> m_movieData;
  QPixmap m_movieFrame;
  QUrl m_url;
};
