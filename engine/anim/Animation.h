#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipBinding.h"
#include "engine/anim/LiveList.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Legacy clip player: a set of named clips, one playing at a time. A clip that
// does not loop stops after posing its last frame; isPlaying then reads false.
// Advanced by the AnimationSystem like the Animator.
class Animation : public Behaviour {
 public:
  void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name);
  void AddClip(const AnimationClip& clip);  // under the clip's own name
  int clipCount() const { return static_cast<int>(clips_.size()); }
  // The clip Play() without a name plays, and that plays by itself on enable
  // when playAutomatically is set. The first clip added unless set.
  void set_clip(std::string_view name);
  bool playAutomatically() const { return playAutomatically_; }
  void set_playAutomatically(bool value) { playAutomatically_ = value; }

  // Starts the clip from its beginning; false (and nothing changes) when there is no such clip.
  bool Play();
  bool Play(std::string_view name);
  void Stop();
  bool isPlaying() const { return playing_ >= 0; }
  bool IsPlaying(std::string_view name) const;
  // Seconds into the clip that is playing.
  float time() const { return static_cast<float>(time_); }

  void Advance(float dt);

  static LiveList<Animation>& live();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Entry {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    ClipBinding binding;
  };
  int Find(std::string_view name) const;
  void Pose(Entry& e, float t);

  std::vector<Entry> clips_;
  int default_ = -1;
  int playing_ = -1;
  double time_ = 0.0;
  bool fresh_ = false;
  bool playAutomatically_ = true;
  int liveSlot_ = -1;
};

}  // namespace engine
