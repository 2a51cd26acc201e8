#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
#include "game/framework/E_Ability.h"
#include "game/framework/SingletonForSceneObject.h"
#include "game/stage/BossSprite.h"
#include "game/stage/Brick.h"
#include "game/stage/EnemyAnimSprite.h"
#include "game/stage/EnemyCompareKey.h"
#include "game/stage/EnemySprite.h"
#include "game/stage/EpisodeBackgroundSprite.h"

namespace Vellmora {

// The pictures, colours and templates shared by the stage, the merge board and
// the lists, with the look-ups by ability level, brick kind, boss and episode.
// The fields are scene data: whoever builds the scene fills them before the
// component wakes (make its object inactive, fill, then activate), because the
// kind map is built when it wakes.
class CommonResource : public SingletonForSceneObject<CommonResource> {
 public:
  // The ball trail's material: one shared record whose main texture the
  // speed slot swaps, so every ball's trail follows the equipped speed level.
  struct TrailMaterial {
    engine::Sprite mainTexture;
  };

  // --- pictures ---
  engine::Sprite spritePublicRect;  // the default picture
  std::vector<engine::Sprite> arrSpriteRect;
  std::vector<engine::Sprite> arrSpritePolygon;
  std::vector<engine::Sprite> arrSpriteTriangle;
  std::vector<engine::Sprite> arrSpriteBall;        // power, level - 1
  std::vector<engine::Sprite> arrSpriteSpeed;       // speed, level - 1
  std::vector<engine::Sprite> arrSpriteRateOfFire;  // rate of fire, level - 1
  std::vector<engine::Sprite> arrSpriteHP;          // hit points; only the first is used
  std::vector<engine::Sprite> arrSpriteMergeTile;   // by E_Ability

  // --- colours ---
  std::vector<engine::Color> arrBrickColor;
  std::vector<engine::Color> arrAbilityColor;  // by E_Ability

  // --- object templates ---
  engine::Template templateMergeObject;
  engine::Template templateMergeTile;
  engine::Template templateStageItemInListItem;
  engine::Template templateTutorialManager;
  engine::Template templateBrick;
  engine::Template templateBrickBoss;
  engine::Template templateSkillRock;
  engine::Template templateSkillFireRandom;
  engine::Template templateSkillThunder;
  std::shared_ptr<TrailMaterial> matBallTrail = std::make_shared<TrailMaterial>();

  // --- looks ---
  std::vector<EnemyAnimSprite> arrEnemy;
  std::vector<BossSprite> arrBoss;
  std::vector<EpisodeBackgroundSprite> arrEpisodeBackgroundSprite;
  EpisodeBackgroundSprite dungeonBackgroundSprite;

  void VellmoraAwake() override;
  // Builds the kind map from arrEnemy, the first entry of a kind winning.
  // Runs on waking; call it again only if arrEnemy is refilled later.
  void BuildEnemyMap();

  // Always the default picture, whatever the kind and index.
  const engine::Sprite* GetBrickSprite(Brick::E_Type eType_, int32_t nIndex_) const;
  // The picture of an ability at a level (1-based); hit points always give
  // the first hit-point picture and an unknown ability the default picture.
  // A level without a picture logs an error and gives null.
  const engine::Sprite* GetAbilitySprite(E_Ability eAbility_, int32_t nLevel_) const;
  // The brick colour of the current boss dungeon's look.
  engine::Color GetBossColor() const;
  engine::Color GetBrickColor(int32_t nColorIndex_) const;
  // Null when the index is outside the boss looks.
  const BossSprite* GetBrickBossSprite(int32_t nBossIndex_) const;
  // A random look of the kind; null (logged) for a kind without looks.
  const EnemySprite* GetEnemyAnimSprite(Brick::E_Type eType_) const;
  // The set of an episode (0-based); null from the number of sets on.
  const EpisodeBackgroundSprite* GetTileSprite(int32_t nEpisode_) const;

  std::size_t enemyKindCount() const { return _dicEnemy.size(); }

 private:
  static const engine::Sprite* LevelSprite(const std::vector<engine::Sprite>& sprites_, int32_t nLevel_,
                                           const char* strWhat_);

  std::unordered_map<Brick::E_Type, EnemyAnimSprite, EnemyCompareKey, EnemyCompareKey> _dicEnemy;
};

}  // namespace Vellmora
