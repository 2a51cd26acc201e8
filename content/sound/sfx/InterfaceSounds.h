#pragma once
#include <vector>

namespace Vellmora::content::sfx {

// Feedback sounds of the interface: clicks, blips and the skill-ready cue.
class InterfaceSounds {
 public:
  static std::vector<float> Button(float sampleRate);
  // Equipped ability went up: three quick blips rising to a brighter fourth.
  static std::vector<float> MergeValueUp(float sampleRate);
  // Equipped ability went down: blips falling in a minor shape.
  static std::vector<float> MergeValueDown(float sampleRate);
  // A skill has charged: a short riser into a two-note ping.
  static std::vector<float> ReadyToFireSkill(float sampleRate);
};

}  // namespace Vellmora::content::sfx
