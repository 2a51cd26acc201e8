#pragma once
#include "engine/core/Ref.h"
#include "game/framework/SingletonForSceneObject.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Vellmora {

struct EpisodeBackgroundSprite;

// The floor and frame behind the board. Shown at every ready with the set of
// the player's furthest episode (the dungeon set in the boss dungeon); the
// lobby hides it.
class Background : public SingletonForSceneObject<Background> {
 public:
  // Set by the scene.
  engine::Ref<engine::SpriteRenderer> srTile;
  engine::Ref<engine::SpriteRenderer> srOutlineCornerLeft;
  engine::Ref<engine::SpriteRenderer> srOutlineCornerRight;
  engine::Ref<engine::SpriteRenderer> srOutlineLeft;
  engine::Ref<engine::SpriteRenderer> srOutlineRight;
  engine::Ref<engine::SpriteRenderer> srOutlineHorizontal;

  void VellmoraAwake() override;
  void SetActiveBg(bool b_);

  // The set shown for the current mode and progress; null past the last episode set.
  static const EpisodeBackgroundSprite* ChooseSet();
};

}  // namespace Vellmora
