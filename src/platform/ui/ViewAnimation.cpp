#include <QVariantAnimation>
#include <cmath>

#include "platform/MainQueue.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimationPrivate.h"

namespace {

struct Capture {
  double duration = 0;
  double delay = 0;
  Curve curve = Curve::EaseInOut;
  bool disabled = false;
  std::shared_ptr<AnimationBatch> batch;
};

Capture* g_capture = nullptr;

struct Decomposed {
  double sx, sy, rot, dx, dy;
};

Decomposed decompose(const QTransform& t) {
  const double sx = std::hypot(t.m11(), t.m12());
  const double rot = std::atan2(t.m12(), t.m11());
  const double det = t.m11() * t.m22() - t.m12() * t.m21();
  const double sy = sx != 0 ? det / sx : t.m22();
  return {sx, sy, rot, t.dx(), t.dy()};
}

QTransform blend(const QTransform& a, const QTransform& b, double f) {
  const Decomposed da = decompose(a), db = decompose(b);
  auto mix = [f](double x, double y) { return x + (y - x) * f; };
  QTransform t;
  t.translate(mix(da.dx, db.dx), mix(da.dy, db.dy));
  t.rotateRadians(mix(da.rot, db.rot));
  t.scale(mix(da.sx, db.sx), mix(da.sy, db.sy));
  return t;
}

// Starts `anim` now, or after `delay` seconds on the main queue (Qt's pause
// animations would run on wall-clock timers, out of reach of the test clock).
void startAfter(QAbstractAnimation* anim, double delay) {
  AnimationClock::markUnderWay(anim);
  if (delay <= 0) {
    anim->start();
    return;
  }
  QPointer<QAbstractAnimation> guard(anim);
  MainQueue::main().postAfter(delay, [guard] {
    if (guard) guard->start();
  });
}

}  // namespace

void AnimationBatch::oneDone(bool finishedNormally) {
  if (!finishedNormally) finished = false;
  if (--pending > 0) return;
  if (!completion) return;
  auto done = std::move(completion);
  completion = nullptr;
  const bool ok = finished;
  if (ok) {
    done(ok);
  } else {
    MainQueue::main().post([done, ok] { done(ok); });
  }
}

void View::animate(double duration, const std::function<void()>& animations,
                   const std::function<void(bool)>& completion) {
  animate(duration, 0, Curve::EaseInOut, animations, completion);
}

void View::animate(double duration, double delay, Curve curve,
                   const std::function<void()>& animations,
                   const std::function<void(bool)>& completion) {
  Capture capture;
  capture.duration = duration;
  capture.delay = delay;
  capture.curve = curve;
  capture.batch = std::make_shared<AnimationBatch>();
  capture.batch->pending = 1;  // held until the block has run
  capture.batch->completion = completion;
  Capture* outer = g_capture;
  g_capture = &capture;
  if (animations) animations();
  g_capture = outer;
  if (capture.batch->pending == 1 && capture.batch->completion) {
    // Nothing moved: the completion still comes, on the next turn.
    auto done = std::move(capture.batch->completion);
    capture.batch->completion = nullptr;
    const double wait = duration > 0 ? duration + delay : 0;
    if (wait > 0) {
      MainQueue::main().postAfter(wait, [done] { done(true); });
    } else {
      MainQueue::main().post([done] { done(true); });
    }
    return;
  }
  capture.batch->oneDone(true);
}

void View::performWithoutAnimation(const std::function<void()>& changes) {
  Capture capture;
  capture.disabled = true;
  Capture* outer = g_capture;
  g_capture = &capture;
  if (changes) changes();
  g_capture = outer;
}

bool View::animateProp(Prop prop, const QVariant& from, const QVariant& to) {
  if (!g_capture || g_capture->disabled || g_capture->duration <= 0) return false;
  stopProp(prop);
  auto* anim = new QVariantAnimation;
  anim->setDuration(int(std::lround(g_capture->duration * 1000)));
  anim->setEasingCurve(Timing::easing(g_capture->curve));
  const bool isTransform = prop == Prop::Transform;
  if (isTransform) {
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
  } else {
    anim->setStartValue(from);
    anim->setEndValue(to);
  }
  const QTransform tFrom = from.value<QTransform>(), tTo = to.value<QTransform>();
  connect(anim, &QVariantAnimation::valueChanged, this,
          [this, prop, isTransform, tFrom, tTo](const QVariant& v) {
            switch (prop) {
              case Prop::Center:
                m_presCenter = v.toPointF();
                break;
              case Prop::Size:
                m_presSize = v.toSizeF();
                updateMask();
                break;
              case Prop::Alpha:
                m_presAlpha = v.toDouble();
                break;
              case Prop::Transform:
                if (isTransform) m_presTransform = blend(tFrom, tTo, v.toDouble());
                break;
              case Prop::Background:
                m_presBackground = v.value<QColor>();
                update();
                break;
            }
            applyPresentation();
          });
  auto implicit = std::make_shared<Implicit>();
  implicit->batch = g_capture->batch;
  implicit->batch->pending++;
  anim->setParent(this);
  QAbstractAnimation* runner = anim;
  implicit->animation = runner;
  m_implicit.insert(prop, implicit);
  connect(runner, &QAbstractAnimation::finished, this, [this, prop, implicit, to] {
    if (m_implicit.value(prop) == implicit) m_implicit.remove(prop);
    // Land exactly on the model value.
    switch (prop) {
      case Prop::Center:
        m_presCenter = m_center;
        break;
      case Prop::Size:
        m_presSize = m_size;
        updateMask();
        break;
      case Prop::Alpha:
        m_presAlpha = m_alpha;
        break;
      case Prop::Transform:
        m_presTransform = m_transform;
        break;
      case Prop::Background:
        m_presBackground = m_background;
        update();
        break;
    }
    applyPresentation();
    if (implicit->animation) implicit->animation->deleteLater();
    auto batch = implicit->batch;
    implicit->batch.reset();
    if (batch) batch->oneDone(true);
  });
  startAfter(runner, g_capture->delay);
  return true;
}

void View::stopProp(Prop prop) {
  auto implicit = m_implicit.take(prop);
  if (!implicit) return;
  if (implicit->animation) {
    implicit->animation->disconnect(this);
    implicit->animation->stop();
    implicit->animation->deleteLater();
  }
  auto batch = implicit->batch;
  implicit->batch.reset();
  if (batch) batch->oneDone(false);
}

QVariant View::presentationValue(Prop prop) const {
  switch (prop) {
    case Prop::Center:
      return m_presCenter;
    case Prop::Size:
      return m_presSize;
    case Prop::Alpha:
      return m_presAlpha;
    case Prop::Transform:
      return QVariant::fromValue(m_presTransform);
    case Prop::Background:
      return m_presBackground;
  }
  return {};
}

void View::addAnimation(const LayerAnimation& animation, const QString& key) {
  removeAnimation(key);
  auto run = std::make_shared<LayerRun>();
  run->spec = animation;
  auto* anim = new QVariantAnimation;
  anim->setStartValue(0.0);
  anim->setEndValue(1.0);
  anim->setDuration(std::max(1, int(std::lround(animation.duration * 1000))));
  anim->setEasingCurve(Timing::easing(animation.curve));
  if (std::isinf(animation.repeatCount)) {
    anim->setLoopCount(-1);
  } else {
    anim->setLoopCount(std::max(1, int(std::ceil(animation.repeatCount))));
  }
  connect(anim, &QVariantAnimation::valueChanged, this, [this, run](const QVariant& v) {
    run->value = run->spec.valueAt(v.toDouble());
    applyPresentation();
  });
  anim->setParent(this);
  QAbstractAnimation* runner = anim;
  run->animation = runner;
  m_layerAnims.insert(key, run);
  connect(runner, &QAbstractAnimation::finished, this, [this, run, key] {
    if (run->spec.removedOnCompletion) {
      if (m_layerAnims.value(key) == run) m_layerAnims.remove(key);
      run->value = QVariant();
    } else {
      run->value = run->spec.valueAt(1.0);
    }
    applyPresentation();
    if (run->animation) run->animation->deleteLater();
    if (run->spec.completion) {
      auto done = run->spec.completion;
      run->spec.completion = nullptr;
      done(true);
    }
  });
  startAfter(runner, animation.beginTime);
}

void View::removeAnimation(const QString& key) {
  auto run = m_layerAnims.take(key);
  if (!run) return;
  if (run->animation) {
    run->animation->disconnect(this);
    run->animation->stop();
    run->animation->deleteLater();
  }
  run->value = QVariant();
  applyPresentation();
  if (run->spec.completion) {
    auto done = run->spec.completion;
    run->spec.completion = nullptr;
    MainQueue::main().post([done] { done(false); });
  }
}

void View::removeAllAnimations() {
  for (const QString& key : m_layerAnims.keys())
    removeAnimation(key);
}
