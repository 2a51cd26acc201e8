#pragma once
#include <vector>

namespace Vellmora::content::sfx {

// Rewards and reveals: coins, items, chests, merges, upgrades, the drum roll.
class RewardSounds {
 public:
  // One flying coin or jewel arriving; plays several times in a row.
  static std::vector<float> GetGoods(float sampleRate);
  // An item dropping into the stage's treasure box.
  static std::vector<float> TreasureGet(float sampleRate);
  // A creaking lid, a thunk, then sparkles.
  static std::vector<float> ChestOpen(float sampleRate);
  static std::vector<float> MergeResult(float sampleRate);
  static std::vector<float> SkillLevelUp(float sampleRate);
  // A snare roll swelling into an accent, for the reveal of bought items.
  static std::vector<float> DrumRoll(float sampleRate);
};

}  // namespace Vellmora::content::sfx
