#pragma once

#include <QImage>
#include <QUrl>
#include <functional>
#include <memory>

// Sounds and the camera run on Qt Multimedia, which brings the audio and
// codec libraries with it: linked into the app they would cost every start
// about 20 ms. They are made by a module of their own (fl_media, see
// AppModule), loaded the first time a sound plays or the camera is asked for.

// One sound file ready to play.
class SoundEffectPlayer {
 public:
  virtual ~SoundEffectPlayer() = default;
  // Stops the sound and goes back to its start.
  virtual void rewind() = 0;
  virtual void play() = 0;
};

// A camera's frames, at most one per `minFrameGapMs` (see createCamera).
class CameraFeed {
 public:
  virtual ~CameraFeed() = default;
  virtual void start() = 0;
  virtual void stop() = 0;

  std::function<void(const QImage& frame)> frameArrived;
};

class MediaModule {
 public:
  virtual ~MediaModule() = default;
  // Whether the computer has an audio output device.
  virtual bool hasAudioOutput() = 0;
  // A player of the sound file at `url` ("qrc:/sounds/shake.mp3").
  virtual std::unique_ptr<SoundEffectPlayer> createSoundPlayer(const QUrl& url) = 0;
  // Whether the computer has a camera.
  virtual bool hasCamera() = 0;
  // The first camera, handing on at most one frame per `minFrameGapMs`;
  // nullptr without a camera.
  virtual std::unique_ptr<CameraFeed> createCamera(int minFrameGapMs) = 0;

  // The module, loaded on the first call (the application must exist);
  // nullptr when it cannot be loaded (logged).
  static MediaModule* shared();
};
