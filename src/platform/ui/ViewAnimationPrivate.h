#pragma once

#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/ui/View.h"

class QAbstractAnimation;

// One block of view animations: its completion runs when all of its property
// animations are over.
struct AnimationBatch {
  int pending = 0;
  bool finished = true;
  std::function<void(bool)> completion;
  void oneDone(bool finishedNormally);
};

struct View::Implicit {
  QPointer<QAbstractAnimation> animation;
  std::shared_ptr<AnimationBatch> batch;
};

struct View::LayerRun {
  LayerAnimation spec;
  QVariant value;
  QPointer<QAbstractAnimation> animation;
};
