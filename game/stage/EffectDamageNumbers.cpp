/*
 * Poses the floating damage numbers from one list instead of running an animator for each. Bind
 * finds the pieces a clip moves, Play adds an entry that points to that binding and shows its
 * first pose, and Advance steps the entries once per call and hides those past a single pass. Each
 * effect stores its own slot in the list, so whatever moves an entry must update that slot.
 * Entries hold bare pointers, so an effect has to be removed before it goes away.
 */
#include "game/stage/EffectDamageNumbers.h"

#include "engine/anim/ColorBindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/stage/EffectBrickDamage.h"

namespace Vellmora {

namespace {

using Track = engine::AnimationClip::Track;
using TrackKind = engine::AnimationClip::TrackKind;

// Each bit of channels names one animated axis: 5 takes x and z from the curves and leaves y as it
// was.
engine::Vector3 Override(engine::Vector3 v, const Track& track, float t) {
  if ((track.channels & 1) != 0) v.x = track.curves[0].Evaluate(t);
  if ((track.channels & 2) != 0) v.y = track.curves[1].Evaluate(t);
  if ((track.channels & 4) != 0) v.z = track.curves[2].Evaluate(t);
  return v;
}

// The animated channels over the colour the play started from.
engine::Color Override(engine::Color c, const Track& track, float t) {
  if ((track.channels & 1) != 0) c.r = track.curves[0].Evaluate(t);
  if ((track.channels & 2) != 0) c.g = track.curves[1].Evaluate(t);
  if ((track.channels & 4) != 0) c.b = track.curves[2].Evaluate(t);
  if ((track.channels & 8) != 0) c.a = track.curves[3].Evaluate(t);
  return c;
}

}  // namespace

void EffectDamageNumbers::Reserve(std::size_t nRoom_) {
  if (_listPlaying.capacity() < nRoom_) _listPlaying.reserve(nRoom_);
  if (_listEnding.capacity() < nRoom_) _listEnding.reserve(nRoom_);
}

bool EffectDamageNumbers::Bind(engine::Transform* root_, const engine::AnimationClip* clip_, Binding& out_) {
  out_ = Binding{};
  if (root_ == nullptr || clip_ == nullptr || clip_->tracks().size() > MAX_TRACKS) return false;
  for (const Track& track : clip_->tracks()) {
    Binding::Piece& piece = out_.pieces[out_.count++];
    piece.track = &track;
    piece.target = track.path.empty() ? root_ : root_->Find(track.path);
    if (piece.target == nullptr) return false;
    if (track.kind == TrackKind::Color) {
      engine::GameObject& go = *piece.target->gameObject();
      piece.color = track.colorBinder != nullptr ? track.colorBinder(go)
                                                 : engine::ColorBindings::Find(go, (track.channels & 7) != 0);
      piece.colored = piece.color.target();
      if (piece.colored == nullptr) return false;
    }
  }
  // Set last, as a sign of success: PlayInList compares this clip with the animator's, so a
  // binding that failed halfway is bound again and not used.
  out_.clip = clip_;
  return true;
}

bool EffectDamageNumbers::Play(EffectBrickDamage& effect_, const Binding& binding_, float nSpeed_,
                               bool bUnscaled_) {
  if (binding_.clip == nullptr) return false;
  // An effect played again gives up its old entry first, so no two live entries pose the same
  // pieces.
  Remove(effect_);
  Entry entry;
  entry.effect = &effect_;
  entry.binding = &binding_;
  entry.speed = nSpeed_;
  entry.unscaled = bUnscaled_;
  for (std::size_t i = 0; i < binding_.count; ++i) {
    const Binding::Piece& piece = binding_.pieces[i];
    // The colour at the start is stored, so that Pose can lay the animated channels over it
    // instead of over its own last result.
    if (piece.colored != nullptr) entry.base[i] = piece.color.GetFrom(*piece.colored);
  }
  effect_._nNumberSlot = static_cast<int32_t>(_listPlaying.size());
  _listPlaying.push_back(entry);
  Pose(_listPlaying.back(), 0.0f, true);
  return true;
}

void EffectDamageNumbers::Remove(EffectBrickDamage& effect_) {
  const int32_t slot = effect_._nNumberSlot;
  if (slot < 0) return;
  effect_._nNumberSlot = -1;
  const auto index = static_cast<std::size_t>(slot);
  // Advance is walking the list by index, so nothing may move under it; the entry is only marked.
  if (_bAdvancing) {
    // Closed up by the pass.
    _listPlaying[index].effect = nullptr;
    return;
  }
  if (index + 1 != _listPlaying.size()) {
    // The last entry fills the gap, which avoids shifting the rest: taking slot 2 out of 5 moves
    // entry 4 to slot 2 and tells its effect so.
    _listPlaying[index] = _listPlaying.back();
    _listPlaying[index].effect->_nNumberSlot = slot;
  }
  _listPlaying.pop_back();
}

void EffectDamageNumbers::Pose(Entry& entry_, float nTime_, bool bFirst_) {
  const Binding& b = *entry_.binding;
  for (std::size_t i = 0; i < b.count; ++i) {
    const Binding::Piece& piece = b.pieces[i];
    const Track& track = *piece.track;
    engine::Transform* target = piece.target;
    switch (track.kind) {
      case TrackKind::LocalPosition:
        target->set_localPosition(Override(target->localPosition(), track, nTime_));
        break;
      case TrackKind::LocalScale:
        target->set_localScale(Override(target->localScale(), track, nTime_));
        break;
      case TrackKind::Rotation:
        target->set_localRotationZ(track.curves[0].Evaluate(nTime_));
        break;
      case TrackKind::Active: {
        const bool active = track.curves[0].Evaluate(nTime_) >= 0.5f;
        engine::GameObject* go = target->gameObject();
        if (go->activeSelf() != active) go->SetActive(active);
        break;
      }
      case TrackKind::Float:
        if (track.floatSetter != nullptr)
          track.floatSetter(*target->gameObject(), track.curves[0].Evaluate(nTime_));
        break;
      case TrackKind::Color: {
        const engine::Color from = piece.color.alphaOnly() ? engine::Color::white() : entry_.base[i];
        const engine::Color c = Override(from, track, nTime_);
        engine::Color& last = entry_.written[i];
        // One bit per track, track 2 having the value 4. The mask is cut to eight bits, so
        // MAX_TRACKS must not go above 8.
        const auto bit = static_cast<std::uint8_t>(1u << i);
        if (bFirst_ || !(c == last)) {
          last = c;
          entry_.still = static_cast<std::uint8_t>(entry_.still & ~bit);
          piece.color.SetOn(*piece.colored, c);
        } else {
          entry_.still = static_cast<std::uint8_t>(entry_.still | bit);
        }
        break;
      }
    }
  }
}

void EffectDamageNumbers::Prefetch(std::size_t nIndex_, std::size_t nCount_) const {
  // Thousands of numbers, each a few objects scattered over the heap: asked
  // for ahead, their memory arrives while the numbers before them are posed.
  constexpr std::size_t FAR = 16;  // the binding, which lists the pieces
  constexpr std::size_t NEAR = 8;  // the pieces themselves
  constexpr std::size_t LINE = 64;
  if (nIndex_ + FAR < nCount_) {
    // The binding's address is only handed on as a hint and nothing is read through it, so a
    // removed entry needs no check here, unlike below.
    const auto* b = reinterpret_cast<const char*>(_listPlaying[nIndex_ + FAR].binding);
    for (std::size_t at = 0; at < sizeof(Binding) && at < 4 * LINE; at += LINE) __builtin_prefetch(b + at);
  }
  if (nIndex_ + NEAR < nCount_) {
    const Entry& e = _listPlaying[nIndex_ + NEAR];
    if (e.effect == nullptr) return;
    const Binding& b = *e.binding;
    // Which lines of a piece its track writes is not known here: the first few of each.
    // A colour track writes only its coloured component, and not while its colour holds still.
    for (std::size_t i = 0; i < b.count; ++i) {
      if (const auto* colored = reinterpret_cast<const char*>(b.pieces[i].colored)) {
        if ((e.still & (1u << i)) != 0) continue;
        for (std::size_t at = 0; at < 4 * LINE; at += LINE) __builtin_prefetch(colored + at, 1);
        continue;
      }
      const auto* target = reinterpret_cast<const char*>(b.pieces[i].target);
      __builtin_prefetch(target, 1);
      __builtin_prefetch(target + LINE, 1);
    }
  }
}

void EffectDamageNumbers::Advance(float nScaledDelta_, float nUnscaledDelta_) {
  _bAdvancing = true;
  // Entries that Play appends during the pass lie beyond this count; they have had their pose at
  // time 0 and are only moved up below.
  const std::size_t count = _listPlaying.size();
  std::size_t out = 0;
  for (std::size_t i = 0; i < count; ++i) {
    Prefetch(i, count);
    Entry& e = _listPlaying[i];
    if (e.effect == nullptr) continue;
    if (e.ended) {
      // One pass was over at the last pose: the number hides now.
      e.effect->_nNumberSlot = -1;
      _listEnding.push_back(e.effect);
      continue;
    }
    // Play has already shown time 0, so a fresh entry takes no time step in its first pass.
    if (e.fresh) {
      e.fresh = false;
    } else {
      e.time += double(e.unscaled ? nUnscaledDelta_ : nScaledDelta_) * e.speed;
      if (e.time < 0.0) e.time = 0.0;
    }
    const engine::AnimationClip& clip = *e.binding->clip;
    // A clip of 0.5 seconds at time 0.6 gives 1.2 and is marked as ended; this pose is still shown
    // and the next pass hides the number.
    e.ended = static_cast<float>(e.time / clip.length()) > 1.0f;
    Pose(e, clip.WrapTime(e.time), false);
    if (_listPlaying[i].effect == nullptr) continue;  // the pose hid it
    if (out != i) {
      // Closes gaps as it goes: if entry 1 is gone, entry 2 moves to slot 1, and its effect has to
      // learn the new slot for Remove to find it.
      _listPlaying[out] = _listPlaying[i];
      _listPlaying[out].effect->_nNumberSlot = static_cast<int32_t>(out);
    }
    ++out;
  }
  // Numbers played during the pass follow on.
  for (std::size_t i = count; i < _listPlaying.size(); ++i) {
    if (_listPlaying[i].effect == nullptr) continue;
    if (out != i) {
      _listPlaying[out] = _listPlaying[i];
      _listPlaying[out].effect->_nNumberSlot = static_cast<int32_t>(out);
    }
    ++out;
  }
  _listPlaying.resize(out);
  _bAdvancing = false;
  // Run after the list is closed up and the flag cleared. Hiding an effect leads to OnDisable and
  // Remove, which returns at once because the slot is already -1.
  for (EffectBrickDamage* effect : _listEnding) effect->OnPlayEnded();
  _listEnding.clear();
}

}  // namespace Vellmora
