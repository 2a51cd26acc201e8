/*
 * Dresses the board's floor and frame from one sprite set each time they are switched on.
 * SetActiveBg activates the object, asks ChooseSet for the set and hands its pictures to the
 * renderers; hiding stops before any of that.
 */
#include "game/stage/Background.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/CommonResource.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/EpisodeBackgroundSprite.h"
#include "game/stage/Game.h"

namespace Vellmora {

namespace {

void Show(const engine::Ref<engine::SpriteRenderer>& renderer_, const engine::Sprite& sprite_) {
  // The same picture again is not set again: a sprite copy costs its name.
  if (engine::SpriteRenderer* r = renderer_.get(); r != nullptr && !(r->sprite() == sprite_))
    r->set_sprite(sprite_);
}

}  // namespace

void Background::VellmoraAwake() {
  SingletonForSceneObject<Background>::VellmoraAwake();
  engine::Transform* t = transform();
  // Centres the object on x and y but keeps its z, so its depth stays as the scene placed it.
  t->set_position({0.0f, 0.0f, t->position().z});
}

const EpisodeBackgroundSprite* Background::ChooseSet() {
  CommonResource* common = CommonResource::Instance();
  const Game* game = Game::singletonInstance();
  if (game != nullptr && game->isBossDungeon()) return &common->dungeonBackgroundSprite;
  // Episodes count from 1 and the sets from 0, so episode 3 asks for index 2.
  const EpisodeBackgroundSprite* set =
      common->GetTileSprite(UserInfoManager::Instance().currentEpisode() - 1);
  // Past the last set the last one goes on, never the dungeon's left from a dungeon.
  if (set == nullptr && !common->arrEpisodeBackgroundSprite.empty())
    set = &common->arrEpisodeBackgroundSprite.back();
  return set;
}

void Background::SetActiveBg(bool b_) {
  gameObject()->SetActive(b_);
  if (!b_) return;
  const EpisodeBackgroundSprite* set = ChooseSet();
  // With no set to be had, the object is still shown and its renderers keep the pictures they
  // have.
  if (set == nullptr) return;
  Show(srOutlineCornerLeft, set->spriteOutlineCorner);
  Show(srOutlineCornerRight, set->spriteOutlineCorner);
  Show(srOutlineHorizontal, set->spriteOutlineHorizontal);
  Show(srOutlineLeft, set->spriteOutlineVertical);
  Show(srOutlineRight, set->spriteOutlineVertical);
  Show(srTile, set->spriteTile);
}

}  // namespace Vellmora
