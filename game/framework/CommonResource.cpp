/*
 * Answers look-ups of shared pictures, colours and enemy looks from lists that the scene fills.
 * Waking copies the enemy list into a map by brick kind, while the other look-ups read their lists
 * directly. A look-up that finds nothing gives null for a picture or look and white for a colour,
 * so callers must check the pointers but can use a colour as it comes.
 */
#include "game/framework/CommonResource.h"

#include <string>

#include "game/framework/Debug.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/BrickKindNames.h"
#include "game/stage/GameManager.h"

namespace Vellmora {

namespace {
const engine::Color kNoColor{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void CommonResource::VellmoraAwake() {
  SingletonForSceneObject<CommonResource>::VellmoraAwake();
  BuildEnemyMap();
}

void CommonResource::BuildEnemyMap() {
  // Cleared first because try_emplace keeps entries already present, which would hide those of a
  // refilled list.
  _dicEnemy.clear();
  // The map holds copies, so later edits to arrEnemy show only after a rebuild.
  for (const EnemyAnimSprite& enemy : arrEnemy) _dicEnemy.try_emplace(enemy.eType, enemy);
}

const engine::Sprite* CommonResource::GetBrickSprite(Brick::E_Type /*eType_*/, int32_t /*nIndex_*/) const {
  return &spritePublicRect;
}

const engine::Sprite* CommonResource::LevelSprite(const std::vector<engine::Sprite>& sprites_,
                                                  int32_t nLevel_, const char* strWhat_) {
  // Levels count from 1: with 3 pictures, level 3 gives index 2, while levels 0 and 4 log an error
  // and give null.
  if (nLevel_ < 1 || nLevel_ > static_cast<int32_t>(sprites_.size())) {
    Debug::LogError(std::string("CommonResource: no ") + strWhat_ + " picture for level " +
                    std::to_string(nLevel_));
    return nullptr;
  }
  return &sprites_[static_cast<std::size_t>(nLevel_ - 1)];
}

const engine::Sprite* CommonResource::GetAbilitySprite(E_Ability eAbility_, int32_t nLevel_) const {
  switch (eAbility_) {
    case E_Ability::POWER:
      return LevelSprite(arrSpriteBall, nLevel_, "power");
    case E_Ability::SPEED:
      return LevelSprite(arrSpriteSpeed, nLevel_, "speed");
    case E_Ability::RATE_OF_FIRE:
      return LevelSprite(arrSpriteRateOfFire, nLevel_, "rate-of-fire");
    case E_Ability::HP:
      return LevelSprite(arrSpriteHP, 1, "hit-point");
    default:
      return &spritePublicRect;
  }
}

engine::Color CommonResource::GetBossColor() const {
  // An index without a boss look falls back to white without logging, unlike GetBrickColor.
  const BossSprite* boss = GetBrickBossSprite(UserInfoManager::Instance().GetBossIndex());
  return boss != nullptr ? boss->colorBrick : kNoColor;
}

engine::Color CommonResource::GetBrickColor(int32_t nColorIndex_) const {
  if (nColorIndex_ < 0 || nColorIndex_ >= static_cast<int32_t>(arrBrickColor.size())) {
    Debug::LogError("CommonResource: no brick colour " + std::to_string(nColorIndex_));
    return kNoColor;
  }
  return arrBrickColor[static_cast<std::size_t>(nColorIndex_)];
}

const BossSprite* CommonResource::GetBrickBossSprite(int32_t nBossIndex_) const {
  if (nBossIndex_ < 0 || nBossIndex_ >= static_cast<int32_t>(arrBoss.size())) return nullptr;
  return &arrBoss[static_cast<std::size_t>(nBossIndex_)];
}

const EnemySprite* CommonResource::GetEnemyAnimSprite(Brick::E_Type eType_) const {
  auto it = _dicEnemy.find(eType_);
  if (it == _dicEnemy.end()) {
    Debug::LogError("CommonResource: no look for the brick kind " + BrickKindNames::Name(eType_));
    return nullptr;
  }
  return it->second.GetEnemySprite();
}

const EpisodeBackgroundSprite* CommonResource::GetTileSprite(int32_t nEpisode_) const {
  // The only upper bound applied here, so arrEpisodeBackgroundSprite must hold at least
  // LastEpisode() entries. An index past the end is a quiet null; a negative one is logged.
  if (nEpisode_ >= GameManager::Instance()->LastEpisode()) return nullptr;
  if (nEpisode_ < 0) {
    Debug::LogError("CommonResource: no background for episode index " + std::to_string(nEpisode_));
    return nullptr;
  }
  return &arrEpisodeBackgroundSprite[static_cast<std::size_t>(nEpisode_)];
}

}  // namespace Vellmora
