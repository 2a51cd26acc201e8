#pragma once
#include <vector>

#include "game/framework/SingletonForSceneObject.h"
#include "game/stage/BossSprite.h"
#include "game/stage/EpisodeBackgroundSprite.h"

namespace Vellmora {

// The pictures, colours and templates shared by the stage, the merge board and
// the lists. So far only the two sets whose sizes the game's rules read (boss
// looks and episode backgrounds); the look-ups come with the art.
class CommonResource : public SingletonForSceneObject<CommonResource> {
 public:
  std::vector<BossSprite> arrBoss;
  std::vector<EpisodeBackgroundSprite> arrEpisodeBackgroundSprite;
  EpisodeBackgroundSprite dungeonBackgroundSprite;
};

}  // namespace Vellmora
