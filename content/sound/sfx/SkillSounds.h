#pragma once
#include <vector>

namespace Vellmora::content::sfx {

// The in-stage skills: each must be told apart at once in a busy stage.
class SkillSounds {
 public:
  // Lightning strike: a sharp crackle, then rolling rumble.
  static std::vector<float> Thunder(float sampleRate);
  // The bolt hitting one brick: a short electric zap.
  static std::vector<float> ThunderAttack(float sampleRate);
  // Time stops: glassy chimes over an icy downward sweep.
  static std::vector<float> Stop(float sampleRate);
  // A volley of fireballs: staggered whoosh bursts with crackle.
  static std::vector<float> FireRandom(float sampleRate);
};

}  // namespace Vellmora::content::sfx
