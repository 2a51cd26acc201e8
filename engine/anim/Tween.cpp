/*
 * Builds tweens on transforms and colours and steers them afterwards through small handles. A
 * start call packs a getter, a setter, the end value and the duration into a Spec, and Start moves
 * that into a pooled record of the current TweenSystem. Nothing is read or written on the target
 * at that point; the system does so when it later steps the record. The handle holds just an index
 * and a generation, so settings and queries look the record up again through Record() and fall
 * back to doing nothing, zero or false when it has ended.
 */
#include "engine/anim/Tween.h"

#include <algorithm>

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Only starting a tween logs the lack of a system; the other calls ask Current() themselves and
// quietly do nothing.
TweenSystem* Require() {
  TweenSystem* s = TweenSystem::Current();
  if (s == nullptr) Log::Error("a tween was started with no tween system running");
  return s;
}

}  // namespace

// Fills in just the fields a Spec carries. The rest already hold their defaults, because a record
// is either new or was reset by TweenSystem::Retire.
Tween Tween::Start(Spec spec) {
  TweenSystem* sys = Require();
  if (sys == nullptr) return {};
  Tween handle;
  TweenRecord& r = sys->Spawn(handle.index_, handle.generation_);
  // Kept apart from the reference so that a tween started without a target can be told from one
  // whose target has died; Step drops only the latter.
  r.hasTarget = spec.target != nullptr;
  r.target = spec.target;
  r.get = std::move(spec.get);
  r.set = std::move(spec.set);
  r.to = spec.to;
  // A negative duration becomes 0, which Step finishes on the first step after the delay.
  r.duration = std::max(0.0f, spec.duration);
  r.alphaOnly = spec.alphaOnly;
  return handle;
}

// Look the record up for each use instead of keeping the pointer: once the tween ends, its slot
// can be handed to another tween, and only the generation tells the two apart.
TweenRecord* Tween::Record() const {
  TweenSystem* sys = TweenSystem::Current();
  return sys != nullptr ? sys->Find(index_, generation_) : nullptr;
}

// --- transform tweens ---------------------------------------------------------

namespace {

// Has to run before the accessors are built, since they capture the pointer and use it later. A
// null target would also pass for a tween that belongs to nobody, and so would not be dropped.
bool CheckTarget(const Transform* t) {
  if (t != nullptr) return true;
  Log::Warning("a tween was asked for a missing transform");
  return false;
}

}  // namespace

Tween Tween::Move(Transform* t, Vector3 to, float duration) {
  if (!CheckTarget(t)) return {};
  return To(
      t, [t] { return t->position(); }, [t](Vector3 v) { t->set_position(v); }, to, duration);
}

Tween Tween::MoveX(Transform* t, float to, float duration) {
  if (!CheckTarget(t)) return {};
  return To(
      t, [t] { return t->position().x; },
      [t](float v) {
        // The whole position is read again on each step and only x is replaced, so a MoveY running
        // on the same transform keeps its effect. The other single-axis tweens work the same way.
        Vector3 p = t->position();
        p.x = v;
        t->set_position(p);
      },
      to, duration);
}

Tween Tween::MoveY(Transform* t, float to, float duration) {
  if (!CheckTarget(t)) return {};
  return To(
      t, [t] { return t->position().y; },
      [t](float v) {
        Vector3 p = t->position();
        p.y = v;
        t->set_position(p);
      },
      to, duration);
}

Tween Tween::LocalMove(Transform* t, Vector3 to, float duration) {
  if (!CheckTarget(t)) return {};
  return To(
      t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->set_localPosition(v); }, to, duration);
}

Tween Tween::LocalMoveX(Transform* t, float to, float duration) {
  if (!CheckTarget(t)) return {};
  return To(
      t, [t] { return t->localPosition().x; },
      [t](float v) {
        Vector3 p = t->localPosition();
        p.x = v;
        t->set_localPosition(p);
      },
      to, duration);
}

Tween Tween::LocalMoveY(Transform* t, float to, float duration) {
  if (!CheckTarget(t)) return {};
  return To(
      t, [t] { return t->localPosition().y; },
      [t](float v) {
        Vector3 p = t->localPosition();
        p.y = v;
        t->set_localPosition(p);
      },
      to, duration);
}

Tween Tween::Scale(Transform* t, Vector3 to, float duration) {
  if (!CheckTarget(t)) return {};
  return To(
      t, [t] { return t->localScale(); }, [t](Vector3 v) { t->set_localScale(v); }, to, duration);
}

// One number becomes the same end value on the three axes; axes that start out different each run
// from their own start and meet at the end.
Tween Tween::Scale(Transform* t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

Tween Tween::ScaleX(Transform* t, float to, float duration) {
  if (!CheckTarget(t)) return {};
  return To(
      t, [t] { return t->localScale().x; },
      [t](float v) {
        Vector3 s = t->localScale();
        s.x = v;
        t->set_localScale(s);
      },
      to, duration);
}

Tween Tween::ScaleY(Transform* t, float to, float duration) {
  if (!CheckTarget(t)) return {};
  return To(
      t, [t] { return t->localScale().y; },
      [t](float v) {
        Vector3 s = t->localScale();
        s.y = v;
        t->set_localScale(s);
      },
      to, duration);
}

// The angle runs straight between the two numbers: from 350 to 10 it goes down through 180 instead
// of forward by 20. To turn on past a full circle, pass 370.
Tween Tween::Rotate(Transform* t, float toDegrees, float duration) {
  if (!CheckTarget(t)) return {};
  return To(
      t, [t] { return t->rotationZ(); }, [t](float v) { t->set_rotationZ(v); }, toDegrees, duration);
}

Tween Tween::LocalRotate(Transform* t, float toDegrees, float duration) {
  if (!CheckTarget(t)) return {};
  return To(
      t, [t] { return t->localRotationZ(); }, [t](float v) { t->set_localRotationZ(v); }, toDegrees,
      duration);
}

Tween Tween::Path(Transform* t, std::span<const Vector3> points, float duration, bool local) {
  if (!CheckTarget(t)) return {};
  // The zero vector is only a placeholder. Move or LocalMove supplies the null check and the
  // accessors for the chosen space, and Apply samples the path instead of interpolating towards
  // the end value.
  Tween handle = local ? LocalMove(t, Vector3{}, duration) : Move(t, Vector3{}, duration);
  // There is no record when the start failed. Otherwise the tween has not begun yet, so the points
  // arrive before Begin builds the curve from them.
  if (TweenRecord* r = handle.Record()) {
    r->isPath = true;
    // The points are copied, so the caller's span need only last for this call.
    r->pathPoints.assign(points.begin(), points.end());
  }
  return handle;
}

// --- colour ---------------------------------------------------------------------

Tween Tween::Fade(const ColorProperty& property, float alpha, float duration) {
  if (!property.valid()) {
    Log::Warning("a fade was asked for a missing component");
    return {};
  }
  Spec spec;
  spec.target = property.target();
  spec.get = [property] { return TweenValue(property.Get()); };
  spec.set = [property](const TweenValue& v) { property.Set(v.AsColor()); };
  // The black is not a target colour. With alphaOnly set, Begin replaces the rgb with what the
  // getter returns at the start and keeps just this alpha. The setter is therefore handed that
  // starting rgb on every step, not the rgb of the moment.
  spec.to = TweenValue(Color(0.0f, 0.0f, 0.0f, alpha));
  spec.duration = duration;
  spec.alphaOnly = true;
  return Start(std::move(spec));
}

// Unlike Fade this leaves alphaOnly off, so the alpha of the end colour is a goal too: fading to
// an opaque red also makes a half-transparent target opaque.
Tween Tween::ToColor(const ColorProperty& property, Color to, float duration) {
  if (!property.valid()) {
    Log::Warning("a colour tween was asked for a missing component");
    return {};
  }
  Spec spec;
  spec.target = property.target();
  spec.get = [property] { return TweenValue(property.Get()); };
  spec.set = [property](const TweenValue& v) { property.Set(v.AsColor()); };
  spec.to = TweenValue(to);
  spec.duration = duration;
  return Start(std::move(spec));
}

// --- by target --------------------------------------------------------------------

int Tween::KillAll(Object* target, bool complete) {
  // The result is the number of tweens ended, 0 when no system exists.
  TweenSystem* sys = TweenSystem::Current();
  return sys != nullptr ? sys->KillTarget(target, complete) : 0;
}

int Tween::CountOf(Object* target) {
  TweenSystem* sys = TweenSystem::Current();
  return sys != nullptr ? sys->CountTarget(target) : 0;
}

void Tween::KillEverything(bool complete) {
  if (TweenSystem* sys = TweenSystem::Current()) sys->KillAll(complete);
}

std::size_t Tween::ActiveCount() {
  TweenSystem* sys = TweenSystem::Current();
  return sys != nullptr ? sys->activeCount() : 0;
}

// --- handle -------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
  // Apply reads the ease on each step, so changing it while the tween runs takes effect at the
  // next step and can make the value jump.
  if (TweenRecord* r = Record()) r->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Replaces the remaining delay instead of adding to it; a negative delay counts as none.
  if (TweenRecord* r = Record(); r != nullptr && !r->started) r->delayLeft = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenRecord* r = Record()) {
    // Any negative count means endless and is stored as -1, while 0 is raised to one pass: -5
    // gives -1, 0 gives 1, 3 stays 3.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  if (TweenRecord* r = Record()) r->unscaled = unscaled;
  return *this;
}

Tween& Tween::OnComplete(Callback callback) {
  // A second call replaces the earlier callback.
  if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  // The system's Kill takes a bare index and checks no generation. Without this lookup a stale
  // handle could end whichever tween now occupies the slot.
  if (Record() == nullptr) return;
  TweenSystem::Current()->Kill(index_, complete);
}

// Step returns before it counts down the delay, so pausing holds back a waiting tween as well as a
// running one.
void Tween::Pause() {
  if (TweenRecord* r = Record()) r->paused = true;
}

void Tween::Play() {
  if (TweenRecord* r = Record()) r->paused = false;
}

bool Tween::IsActive() const { return Record() != nullptr; }

bool Tween::IsPlaying() const {
  const TweenRecord* r = Record();
  return r != nullptr && !r->paused && r->delayLeft <= 0.0f;
}

// The length of one pass, without the delay or the loops: 0.5 seconds with three loops still reads
// 0.5. An ended tween reads 0.
float Tween::duration() const {
  const TweenRecord* r = Record();
  return r != nullptr ? r->duration : 0.0f;
}

float Tween::elapsed() const {
  const TweenRecord* r = Record();
  return r != nullptr ? r->elapsed : 0.0f;
}

}  // namespace engine
