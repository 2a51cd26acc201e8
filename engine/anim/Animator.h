#pragma once
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/ClipBinding.h"
#include "engine/anim/LiveList.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays named states, each a clip over this object and its descendants, on
// one or more layers (later layers write over earlier ones). Advanced by the
// AnimationSystem after Update and routines, with scaled time unless told
// otherwise, and only while enabled and active. The frame a state is played it
// is posed at its start time; it advances from the next frame on.
class Animator : public Behaviour {
 public:
  // Play's default: keep the time if the state is already playing, else start it.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  void AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
  // A state named after the clip.
  void AddState(const AnimationClip& clip, float speed = 1.0f);
  bool HasState(std::string_view name) const { return Find(name) >= 0; }
  // The clip and the speed of a state (null and 0 when there is no such
  // state), for a caller that plays the clip itself.
  const AnimationClip* clipOf(std::string_view state) const;
  float stateSpeedOf(std::string_view state) const;
  // Played from its start whenever the animator becomes enabled; none by default.
  void set_defaultState(std::string_view name);

  // layer -1 is layer 0. normalizedTime 0 plays from the start. An unknown
  // state logs a warning and changes nothing.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  // The current state's passes so far (its info's normalizedTime), -1 with no
  // state; for checks made every frame, without filling a whole info.
  float currentNormalizedTime(int layer = 0) const;
  // Length in seconds of the clip playing on the layer (0 when none).
  float GetCurrentClipLength(int layer = 0) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }

  float speed() const { return speed_; }
  void set_speed(float speed) { speed_ = speed; }
  bool unscaledTime() const { return unscaled_; }
  void set_unscaledTime(bool unscaled) { unscaled_ = unscaled; }

  // One step of the animator (the system calls this; tests may too).
  void Advance(float dt);
  // Poses the current states again without advancing.
  void Evaluate();

  static LiveList<Animator>& live();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    ClipBinding binding;
  };
  struct Layer {
    int state = -1;
    double time = 0.0;  // seconds since the state started, at the state's speed
    bool fresh = false;
  };

  int Find(std::string_view name) const;
  void Pose(Layer& layer);

  std::vector<State> states_;
  std::vector<Layer> layers_ = std::vector<Layer>(1);
  int default_ = -1;
  float speed_ = 1.0f;
  bool unscaled_ = false;
  int liveSlot_ = -1;
};

}  // namespace engine
