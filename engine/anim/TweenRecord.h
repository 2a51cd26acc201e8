#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/CatmullRomPath.h"
#include "engine/anim/Ease.h"
#include "engine/anim/LoopType.h"
#include "engine/anim/SmallFunction.h"
#include "engine/anim/TweenValue.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// One pooled tween. The getter runs once, when the tween starts (after its
// delay); the setter runs every frame. Both may capture raw pointers into the
// target: a tween whose target has died is dropped before they are called.
struct TweenRecord {
  enum class State : std::uint8_t { Free, Active, Dead };

  std::uint32_t generation = 1;
  State state = State::Free;
  bool hasTarget = false;
  bool started = false;
  bool unscaled = false;
  bool paused = false;
  bool isPath = false;
  bool alphaOnly = false;  // colour tween that keeps the target's own rgb (to.v[3] is the alpha)
  Ease ease = Easing::kDefault;
  LoopType loopType = LoopType::Restart;
  int loops = 1;  // passes in all; -1 repeats for ever
  int loopsDone = 0;
  float duration = 0.0f;
  float delayLeft = 0.0f;
  float elapsed = 0.0f;  // within the current pass
  Ref<Object> target;
  TweenValue from;
  TweenValue to;
  SmallFunction<TweenValue()> get;
  SmallFunction<void(const TweenValue&)> set;
  SmallFunction<void()> onComplete;
  std::vector<Vector3> pathPoints;  // as asked for; the start position is put in front at start
  std::vector<Vector3> pathScratch;
  CatmullRomPath path;
};

}  // namespace engine
