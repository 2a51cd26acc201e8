#pragma once
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

#include "engine/anim/ColorProperty.h"
#include "engine/anim/Ease.h"
#include "engine/anim/LoopType.h"
#include "engine/anim/SmallFunction.h"
#include "engine/anim/TweenValue.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Transform;
struct TweenRecord;

// A handle to a running tween, and the calls that start tweens.
//
// A tween belongs to its target: once the target is destroyed the tween is
// dropped without its completion callback. Start values are read when the
// tween starts, i.e. after its delay. The handle reads inactive once the tween
// has ended; calls on an inactive handle do nothing. Without a TweenSystem the
// start calls log an error and return an inactive handle.
//
//   Tween::LocalMove(t, {0, 120, 0}, 0.5f).SetEase(Ease::InQuart).SetDelay(0.1f).OnComplete([this] { Done();
//   });
class Tween {
 public:
  using Callback = SmallFunction<void()>;

  Tween() = default;

  // --- transform tweens (the target is the transform) ---
  static Tween Move(Transform* t, Vector3 to, float duration);
  static Tween MoveX(Transform* t, float to, float duration);
  static Tween MoveY(Transform* t, float to, float duration);
  static Tween LocalMove(Transform* t, Vector3 to, float duration);
  static Tween LocalMoveX(Transform* t, float to, float duration);
  static Tween LocalMoveY(Transform* t, float to, float duration);
  static Tween Scale(Transform* t, Vector3 to, float duration);
  static Tween Scale(Transform* t, float to, float duration);  // all three axes
  static Tween ScaleX(Transform* t, float to, float duration);
  static Tween ScaleY(Transform* t, float to, float duration);
  // z angle in degrees, interpolated as a plain number (no shortest-way wrap).
  static Tween Rotate(Transform* t, float toDegrees, float duration);
  static Tween LocalRotate(Transform* t, float toDegrees, float duration);
  // From the current position through points (world, or local with local = true)
  // along a Catmull-Rom curve at constant speed; the ease shapes progress along it.
  static Tween Path(Transform* t, std::span<const Vector3> points, float duration, bool local = false);

  // --- colour and alpha of anything with color()/set_color() or alpha()/set_alpha() ---
  template <typename T>
  requires(HasColor<T> || HasAlpha<T>) && std::derived_from<T, Component> static Tween
      Fade(T* target, float alpha, float duration) {
    return Fade(ColorProperty::Of(target), alpha, duration);
  }
  template <typename T>
  requires HasColor<T> && std::derived_from<T, Component>
  static Tween ToColor(T* target, Color to, float duration) {
    return ToColor(ColorProperty::Of(target), to, duration);
  }
  static Tween Fade(const ColorProperty& property, float alpha, float duration);
  static Tween ToColor(const ColorProperty& property, Color to, float duration);
  // Alpha through explicit accessors: the getter returns a Color or a float alpha.
  template <typename Getter, typename Setter>
  static Tween Fade(Ref<Component> target, Getter&& getter, Setter&& setter, float alpha, float duration);

  // --- any float, Vector3 or Color, read and written through callables ---
  // target may be null for a tween that belongs to nobody.
  template <typename Getter, typename Setter, typename V>
  static Tween To(Object* target, Getter&& getter, Setter&& setter, V to, float duration);
  // A float from a fixed start, e.g. a number counted up on a label.
  template <typename Setter>
  static Tween Value(Object* target, float from, float to, float duration, Setter&& setter);

  // --- ending tweens by target ---
  // Every tween on target (for a game object also those on its components).
  static int KillAll(Object* target, bool complete = false);
  static int CountOf(Object* target);
  static void KillEverything(bool complete = false);
  static std::size_t ActiveCount();

  // --- settings (chainable) ---
  Tween& SetEase(Ease ease);
  // Seconds before the tween starts and reads its start value; ignored once it has started.
  Tween& SetDelay(float seconds);
  // loops: passes in all, -1 for ever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetUnscaledTime(bool unscaled = true);
  // One callback, cleared once it has fired. Not called when the tween is killed
  // without completing or its target dies.
  Tween& OnComplete(Callback callback);

  // Ends the tween; complete = true first jumps to the end value and fires the callback.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();
  bool IsActive() const;
  bool IsPlaying() const;  // active, not paused and past its delay
  float duration() const;
  float elapsed() const;  // within the current pass

 private:
  struct Spec {
    Object* target = nullptr;
    SmallFunction<TweenValue()> get;
    SmallFunction<void(const TweenValue&)> set;
    TweenValue to;
    float duration = 0.0f;
    bool alphaOnly = false;
  };
  static Tween Start(Spec spec);
  static Tween StartPath(Transform* t, std::span<const Vector3> points, float duration, bool local);
  template <typename V>
  static V Read(const TweenValue& v) {
    if constexpr (std::is_same_v<V, float>) {
      return v.AsFloat();
    } else if constexpr (std::is_same_v<V, Vector3>) {
      return v.AsVector3();
    } else {
      return v.AsColor();
    }
  }
  TweenRecord* Record() const;

  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

// ---------------------------------------------------------------------------

template <typename Getter, typename Setter, typename V>
Tween Tween::To(Object* target, Getter&& getter, Setter&& setter, V to, float duration) {
  using R = std::decay_t<std::invoke_result_t<Getter&>>;
  static_assert(std::is_same_v<R, float> || std::is_same_v<R, Vector3> || std::is_same_v<R, Color>,
                "tweens drive a float, a Vector3 or a Color");
  Spec spec;
  spec.target = target;
  spec.get = [g = std::forward<Getter>(getter)]() mutable { return TweenValue(static_cast<R>(g())); };
  spec.set = [s = std::forward<Setter>(setter)](const TweenValue& v) mutable { s(Read<R>(v)); };
  spec.to = TweenValue(static_cast<R>(to));
  spec.duration = duration;
  return Start(std::move(spec));
}

template <typename Setter>
Tween Tween::Value(Object* target, float from, float to, float duration, Setter&& setter) {
  Spec spec;
  spec.target = target;
  spec.get = [from] { return TweenValue(from); };
  spec.set = [s = std::forward<Setter>(setter)](const TweenValue& v) mutable { s(v.AsFloat()); };
  spec.to = TweenValue(to);
  spec.duration = duration;
  return Start(std::move(spec));
}

template <typename Getter, typename Setter>
Tween Tween::Fade(Ref<Component> target, Getter&& getter, Setter&& setter, float alpha, float duration) {
  using R = std::decay_t<std::invoke_result_t<Getter&>>;
  if constexpr (std::is_same_v<R, Color>) {
    Spec spec;
    spec.target = target.get();
    spec.get = [g = std::forward<Getter>(getter)]() mutable { return TweenValue(g()); };
    spec.set = [s = std::forward<Setter>(setter)](const TweenValue& v) mutable { s(v.AsColor()); };
    spec.to = TweenValue(Color(0.0f, 0.0f, 0.0f, alpha));
    spec.duration = duration;
    spec.alphaOnly = true;
    return Start(std::move(spec));
  } else {
    static_assert(std::is_convertible_v<R, float>, "a fade getter returns a Color or a float alpha");
    return To(
        target.get(), [g = std::forward<Getter>(getter)]() mutable { return static_cast<float>(g()); },
        std::forward<Setter>(setter), alpha, duration);
  }
}

}  // namespace engine
