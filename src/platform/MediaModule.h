#pragma once

#include <QImage>
#include <QUrl>
#include <functional>
#include <memory>

// Sounds and the camera run on Qt Multimedia, which brings the audio and
// codec libraries with it: linked into the app they would cost every start
// about 20 ms. They are made by a module of their own (fl_media, see
// AppModule), loaded the first time a sound is about to be needed or the
// camera is asked for.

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
  // nullptr when it cannot be loaded (logged). The call waits for the
  // loading: the camera's screen only; sounds go through soundModule().
  static MediaModule* shared();

  // Sounds never wait for the module: loading it and asking it for the audio
  // outputs can take long on a busy machine, and a sound server that does not
  // answer holds that query for 30 s. Both run on a thread of their own,
  // started by the first call of prepareSounds() or soundModule(), and the
  // answer comes back through the main thread's event queue; the players are
  // then made on the main thread. Main thread only; neither call ever blocks.
  //
  // Starts readying the module for sounds, when not started yet.
  static void prepareSounds();
  // The module once it is ready with an audio output; nullptr until then, and
  // for good when it cannot be loaded or the computer has no audio output
  // (logged once). Starts the readying when not started yet.
  static MediaModule* soundModule();
  // Whether the readying has ended: soundModule() has its answer.
  static bool soundsReadied();

  // Whether the computer has a camera, asked the same way off the UI thread
  // (the module loaded there, and its device query, which a busy machine or a
  // device service that does not answer can hold). `done` runs on the main
  // thread: at once when the answer is known, else when it comes. Main thread
  // only.
  static void findCamera(std::function<void(bool hasCamera)> done);

  // Tests: what loads the module in place of the library (an empty function
  // puts the library back). The readying and the camera's answer start over;
  // one under way is waited for first.
  static void setLoader(std::function<MediaModule*()> loader);
};
