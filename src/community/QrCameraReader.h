#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

#include "community/QrCodeReader.h"

class CameraFeed;

// The camera feeding the ad-code scanner: the media module's first camera. At
// most ten frames a second are decoded, as they arrive, never while painting. Each frame is handed
// to `preview`; the symbols of a frame with any go to `symbolsFound`.
class QrCameraReader : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMinFrameGapMs = 100;

  // Whether this computer has a camera: the media module asked off the UI
  // thread (MediaModule::findCamera); `done` runs on the main thread, at once
  // when the answer is known. Tests and headless runs replace the probe so the
  // module stays unloaded (it answers at once).
  static void findCamera(std::function<void(bool hasCamera)> done);
  static void setCameraProbe(std::function<bool()> probe);

  explicit QrCameraReader(QObject* parent = nullptr);
  ~QrCameraReader() override;

  void start();
  void stop();
  bool isRunning() const { return m_running; }

  std::function<void(const QImage&)> preview;
  std::function<void(const QList<QrCodeReader::Symbol>&)> symbolsFound;

 private:
  void frameArrived(const QImage& image);

  std::unique_ptr<CameraFeed> m_camera;
  bool m_running = false;
};
