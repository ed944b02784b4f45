#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

#include "community/QrCodeReader.h"

class QCamera;
class QMediaCaptureSession;
class QVideoSink;
class QVideoFrame;

// The camera feeding the ad-code scanner: Qt Multimedia's first video input
// in a capture session with a video sink. At most ten frames a second are
// decoded, in the sink's handler, never while painting. Each frame is handed
// to `preview`; the symbols of a frame with any go to `symbolsFound`.
class QrCameraReader : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMinFrameGapMs = 100;

  // Whether this computer has a camera (asks Qt Multimedia's device list).
  // Tests and headless runs replace the probe so Multimedia stays untouched.
  static bool hasCamera();
  static void setCameraProbe(std::function<bool()> probe);

  explicit QrCameraReader(QObject* parent = nullptr);
  ~QrCameraReader() override;

  void start();
  void stop();
  bool isRunning() const { return m_running; }

  std::function<void(const QImage&)> preview;
  std::function<void(const QList<QrCodeReader::Symbol>&)> symbolsFound;

 private:
  void frameArrived(const QVideoFrame& frame);

  std::unique_ptr<QCamera> m_camera;
  std::unique_ptr<QMediaCaptureSession> m_session;
  std::unique_ptr<QVideoSink> m_sink;
  qint64 m_lastDecode = 0;
  bool m_running = false;
};
