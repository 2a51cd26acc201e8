/*
 * Remembers, for each track of a clip, the transform it drives and the colour property found
 * there, so sampling need not repeat the searches. Reset makes one empty slot per track, TargetOf
 * fills in the transform on demand, and ColorOf builds on that result.
 */
#include "engine/anim/ClipBinding.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ColorBindings.h"
#include "engine/core/GameObject.h"

namespace engine {

void ClipBinding::Reset(Transform* root, const AnimationClip* clip) {
  root_ = root;
  clip_ = clip;
  slots_.clear();
  if (clip != nullptr) slots_.resize(clip->tracks().size());
}

Transform* ClipBinding::TargetOf(std::size_t track) {
  if (track >= slots_.size()) return nullptr;
  Slot& slot = slots_[track];
  if (Transform* t = slot.target.get()) return t;
  Transform* root = root_.get();
  if (root == nullptr || clip_ == nullptr) return nullptr;
  const std::string& path = clip_->tracks()[track].path;
  Transform* found = path.empty() ? root : root->Find(path);
  slot.target = found;
  // What was learnt about colour belonged to the previous target, so the search and the first
  // write must happen again.
  slot.colorTried = false;
  slot.colorWritten = false;
  return found;
}

bool ClipBinding::ColorUnchanged(std::size_t track, const Color& animated) const {
  if (track >= slots_.size()) return false;
  const Slot& slot = slots_[track];
  return slot.colorWritten && slot.lastColor == animated;
}

void ClipBinding::NoteColor(std::size_t track, const Color& animated) {
  if (track >= slots_.size()) return;
  slots_[track].colorWritten = true;
  slots_[track].lastColor = animated;
}

void ClipBinding::Forget() {
  for (Slot& slot : slots_) slot.colorWritten = false;
}

const ColorProperty* ClipBinding::ColorOf(std::size_t track) {
  Transform* target = TargetOf(track);
  if (target == nullptr) return nullptr;
  Slot& slot = slots_[track];
  if (!slot.color.valid() && !slot.colorTried) {
    // Set before searching, so an object without a coloured component is not searched at every
    // sample.
    slot.colorTried = true;
    const AnimationClip::Track& t = clip_->tracks()[track];
    // Bits 0 to 2 are red, green and blue. An alpha track has mask 8 and accepts opacity-only
    // components; a tint track has 15 and does not.
    const bool needsColor = (t.channels & 7) != 0;
    slot.color = t.colorBinder != nullptr ? t.colorBinder(*target->gameObject())
                                          : ColorBindings::Find(*target->gameObject(), needsColor);
  }
  return slot.color.valid() ? &slot.color : nullptr;
}

}  // namespace engine
