#pragma once
#include <vector>

namespace Vellmora::content::sfx {

// Hits, breaks and explosions. Each returns the raw mono render at the given rate.
class ImpactSounds {
 public:
  // Played on nearly every ball contact: a short, soft wooden tock.
  static std::vector<float> BrickHit(float sampleRate);
  static std::vector<float> BrickBreak(float sampleRate);
  static std::vector<float> BossDie(float sampleRate);
  // The rock skill landing: a heavy thud with falling gravel.
  static std::vector<float> SkillRock(float sampleRate);
  // The rock striking a brick.
  static std::vector<float> SkillRockAttack(float sampleRate);
};

}  // namespace Vellmora::content::sfx
