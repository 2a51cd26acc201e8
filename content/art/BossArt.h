#pragma once
#include <string>

#include "content/art/ArtCatalog.h"
#include "content/art/CreatureFigure.h"
#include "engine/core/Color.h"

namespace Vellmora::content {

// The boss looks: big fierce creatures (horns, fangs, glowing eyes, spikes)
// drawn like the bricks but at full size, each a walk of two frames. Escorts
// wear the same pictures shrunk.
class BossArt {
 public:
  static constexpr int BOSS_COUNT = 6;
  static constexpr int WALK_FRAMES = 2;
  static constexpr int PICTURE_SIZE = 200;

  static void AddTo(ArtCatalog& catalog);
  // "boss/<index>/walk<frame>"
  static std::string Name(int boss, int frame);
  static engine::Color BossColor(int boss);
  static CreatureFigure Figure(int boss, int frame);
};

}  // namespace Vellmora::content
