/*
 * Runs a camera feed and decodes each frame for QR symbols. findCamera answers from an installable
 * probe when one is set, and otherwise asks the media module. start() creates the camera on first
 * use and routes its frames to frameArrived. stop() halts the feed, and the destructor calls
 * stop().
 */
#include "community/QrCameraReader.h"

#include "community/CommunityLog.h"
#include "platform/MediaModule.h"

namespace {
std::function<bool()>& probe() {
  static std::function<bool()> p;
  return p;
}
}  // namespace

void QrCameraReader::findCamera(std::function<void(bool)> done) {
  // A set probe answers at once, inside the call, and the media module is not touched.
  if (probe()) return done(probe()());
  MediaModule::findCamera(std::move(done));
}

void QrCameraReader::setCameraProbe(std::function<bool()> p) {
  probe() = std::move(p);
}

QrCameraReader::QrCameraReader(QObject* parent) : QObject(parent) {}

QrCameraReader::~QrCameraReader() {
  stop();
}

void QrCameraReader::start() {
  if (m_running) return;
  if (!m_camera) {
    MediaModule* media = MediaModule::shared();
    // kMinFrameGapMs asks the camera for frames at least 100 ms apart.
    if (media) m_camera = media->createCamera(kMinFrameGapMs);
    // With no module or no camera, m_running stays false and m_camera null, so a later start()
    // tries again.
    if (!m_camera) {
      qCInfo(lcCommunity) << "no camera to scan with";
      return;
    }
    m_camera->frameArrived = [this](const QImage& image) { frameArrived(image); };
  }
  m_running = true;
  m_camera->start();
}

void QrCameraReader::stop() {
  if (!m_running) return;
  m_running = false;
  if (m_camera) m_camera->stop();
}

void QrCameraReader::frameArrived(const QImage& image) {
  // Frames that arrive after stop() are ignored.
  if (!m_running) return;
  if (preview) preview(image);
  const auto symbols = QrCodeReader::decode(image);
  if (!symbols.isEmpty() && symbolsFound) symbolsFound(symbols);
}
