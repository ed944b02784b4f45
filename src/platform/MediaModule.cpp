#include "platform/MediaModule.h"

#include <QCoreApplication>
#include <QList>
#include <QThread>
#include <memory>
#include <optional>
#include <utility>

#include "platform/AppModule.h"
#include "platform/PlatformLog.h"

namespace {

std::function<MediaModule*()>& loader() {
  static std::function<MediaModule*()> load;
  return load;
}

MediaModule* library() {
  static MediaModule* const module = static_cast<MediaModule*>(
      AppModule::load(FL_MEDIA_MODULE, "fl_media_module", "the media module"));
  return module;
}

MediaModule* load() {
  return loader() ? loader()() : library();
}

// Loads the module and asks it for the audio outputs, off the UI thread; the
// thread ends with it.
class SoundReadying : public QThread {
 public:
  // Read on the main thread once the thread has finished.
  MediaModule* module = nullptr;

 protected:
  void run() override {
    MediaModule* loaded = load();
    module = loaded && loaded->hasAudioOutput() ? loaded : nullptr;
  }
};

struct Sounds {
  enum class State { NotStarted, Readying, Ready };
  State state = State::NotStarted;
  MediaModule* module = nullptr;
  // While readying. Never deleted while it runs: one still held by a sound
  // server when the app ends is left to the process's end.
  SoundReadying* thread = nullptr;
  // Tells an answer of a readying that setLoader() has since forgotten.
  int generation = 0;
};

Sounds& sounds() {
  static Sounds s;
  return s;
}

// The camera's answer: asked once, on a thread of its own, kept.
struct Camera {
  std::optional<bool> known;
  QList<std::function<void(bool)>> waiting;
  QThread* thread = nullptr;  // while it asks; as the sounds' readying, never deleted while it runs
  int generation = 0;
};

Camera& camera() {
  static Camera c;
  return c;
}

}  // namespace

MediaModule* MediaModule::shared() {
  return load();
}

void MediaModule::prepareSounds() {
  Sounds& s = sounds();
  // The answer comes through the application's event queue.
  if (s.state != Sounds::State::NotStarted || !QCoreApplication::instance()) return;
  s.state = Sounds::State::Readying;
  auto* thread = new SoundReadying;
  s.thread = thread;
  const int generation = s.generation;
  // Queued to the main thread: the answer is taken there, in turn.
  QObject::connect(
      thread, &QThread::finished, QCoreApplication::instance(),
      [generation] {
        Sounds& s = sounds();
        if (s.generation != generation || !s.thread) return;
        s.module = s.thread->module;
        s.state = Sounds::State::Ready;
        s.thread->deleteLater();
        s.thread = nullptr;
        if (!s.module) qCInfo(lcPlatform) << "no audio output device: sound effects are silent";
      },
      Qt::QueuedConnection);
  thread->start();
}

MediaModule* MediaModule::soundModule() {
  prepareSounds();
  return sounds().module;
}

bool MediaModule::soundsReadied() {
  return sounds().state == Sounds::State::Ready;
}

void MediaModule::findCamera(std::function<void(bool)> done) {
  Camera& c = camera();
  if (c.known) return done(*c.known);
  c.waiting.append(std::move(done));
  if (c.thread || !QCoreApplication::instance()) return;
  auto answer = std::make_shared<bool>(false);
  c.thread = QThread::create([answer] {
    MediaModule* loaded = load();
    *answer = loaded && loaded->hasCamera();
  });
  const int generation = c.generation;
  QObject::connect(
      c.thread, &QThread::finished, QCoreApplication::instance(),
      [generation, answer] {
        Camera& c = camera();
        if (c.generation != generation || !c.thread) return;
        c.thread->deleteLater();
        c.thread = nullptr;
        c.known = *answer;
        for (const auto& waiting : std::exchange(c.waiting, {}))
          waiting(*answer);
      },
      Qt::QueuedConnection);
  c.thread->start();
}

namespace {
// Forgets a query's answer, waiting for one under way to end; an answer
// already queued from it is told apart by the new generation.
template <typename Query>
void forget(Query& query) {
  if (query.thread) {
    query.thread->wait();
    delete query.thread;
  }
  const int generation = query.generation + 1;
  query = Query();
  query.generation = generation;
}
}  // namespace

void MediaModule::setLoader(std::function<MediaModule*()> load) {
  forget(sounds());
  forget(camera());
  loader() = std::move(load);
}
