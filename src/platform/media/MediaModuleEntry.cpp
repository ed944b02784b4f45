// The module's entry: the app loads this library on its first sound or camera
// and asks it for them through MediaModule.
#include <QAudioDevice>
#include <QAudioOutput>
#include <QCamera>
#include <QCameraDevice>
#include <QDateTime>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

#include "platform/MediaModule.h"

namespace {

// A media player with its own audio output.
class MediaSoundPlayer : public SoundEffectPlayer {
 public:
  explicit MediaSoundPlayer(const QUrl& url) {
    m_player.setAudioOutput(&m_output);
    m_player.setSource(url);
  }
  void rewind() override {
    m_player.stop();
    m_player.setPosition(0);
  }
  void play() override { m_player.play(); }

 private:
  QAudioOutput m_output;
  QMediaPlayer m_player;
};

// The first video input in a capture session with a video sink. Frames that
// come sooner than the gap after the last one handed on are dropped before
// they are converted.
class CaptureFeed : public CameraFeed {
 public:
  CaptureFeed(const QCameraDevice& device, int minFrameGapMs)
      : m_camera(device), m_minFrameGapMs(minFrameGapMs) {
    m_session.setCamera(&m_camera);
    m_session.setVideoSink(&m_sink);
    QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_sink,
                     [this](const QVideoFrame& frame) { arrived(frame); });
  }
  ~CaptureFeed() override { m_camera.stop(); }
  void start() override { m_camera.start(); }
  void stop() override { m_camera.stop(); }

 private:
  void arrived(const QVideoFrame& frame) {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_lastFrame < m_minFrameGapMs) return;
    m_lastFrame = now;
    if (frameArrived) frameArrived(frame.toImage());
  }

  QCamera m_camera;
  QMediaCaptureSession m_session;
  QVideoSink m_sink;
  int m_minFrameGapMs;
  qint64 m_lastFrame = 0;
};

class QtMediaModule : public MediaModule {
 public:
  bool hasAudioOutput() override { return !QMediaDevices::audioOutputs().isEmpty(); }
  std::unique_ptr<SoundEffectPlayer> createSoundPlayer(const QUrl& url) override {
    return std::make_unique<MediaSoundPlayer>(url);
  }
  bool hasCamera() override { return !QMediaDevices::videoInputs().isEmpty(); }
  std::unique_ptr<CameraFeed> createCamera(int minFrameGapMs) override {
    const auto inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty()) return nullptr;
    return std::make_unique<CaptureFeed>(inputs.first(), minFrameGapMs);
  }
};

}  // namespace

extern "C" Q_DECL_EXPORT void* fl_media_module() {
  static QtMediaModule module;
  return static_cast<MediaModule*>(&module);
}
