#pragma once
#include <string_view>
#include <vector>

#include "content/sound/SoundClip.h"

namespace Vellmora::content {

// Every clip of the game, each list in the order of its sound enumeration
// (index = enumeration value).
struct SoundSet {
  std::vector<SoundClip> bgm;
  std::vector<SoundClip> jingles;
  std::vector<SoundClip> sfx;

  // The clip with this name in any of the three lists, or nullptr.
  const SoundClip* Find(std::string_view name) const;
  bool operator==(const SoundSet&) const = default;
};

}  // namespace Vellmora::content
