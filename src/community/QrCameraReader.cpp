#include "community/QrCameraReader.h"

#include <QCamera>
#include <QDateTime>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

#include "community/CommunityLog.h"

namespace {
std::function<bool()>& probe() {
  static std::function<bool()> p;
  return p;
}
}  // namespace

bool QrCameraReader::hasCamera() {
  if (probe()) return probe()();
  return !QMediaDevices::videoInputs().isEmpty();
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
    const auto inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty()) {
      qCInfo(lcCommunity) << "no camera to scan with";
      return;
    }
    m_camera = std::make_unique<QCamera>(inputs.first());
    m_session = std::make_unique<QMediaCaptureSession>();
    m_sink = std::make_unique<QVideoSink>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this,
            [this](const QVideoFrame& frame) { frameArrived(frame); });
  }
  m_running = true;
  m_camera->start();
}

void QrCameraReader::stop() {
  if (!m_running) return;
  m_running = false;
  if (m_camera) m_camera->stop();
}

void QrCameraReader::frameArrived(const QVideoFrame& frame) {
  if (!m_running) return;
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  if (now - m_lastDecode < kMinFrameGapMs) return;
  m_lastDecode = now;
  const QImage image = frame.toImage();
  if (preview) preview(image);
  const auto symbols = QrCodeReader::decode(image);
  if (!symbols.isEmpty() && symbolsFound) symbolsFound(symbols);
}
