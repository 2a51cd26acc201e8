/*
 * Searches music, jingles and effects in that order; the first match wins.
 */
#include "content/sound/SoundSet.h"

namespace Vellmora::content {

const SoundClip* SoundSet::Find(std::string_view name) const {
  for (const std::vector<SoundClip>* list : {&bgm, &jingles, &sfx}) {
    for (const SoundClip& clip : *list) {
      // Points into the set's own list, so it is valid only while that list is unchanged.
      if (clip.name == name) return &clip;
    }
  }
  return nullptr;
}

}  // namespace Vellmora::content
