#pragma once
#include <cstdint>
#include <vector>

#include "game/lobby/ShopCoinPrice.h"
#include "game/lobby/ShopJewalPrice.h"
#include "game/lobby/ShopMergePrice.h"
#include "game/stage/BossDungeonReward.h"
#include "game/stage/EnemyTypeInfo.h"
#include "game/stage/MinMaxFloat.h"
#include "game/stage/MinMaxInt.h"
#include "game/stage/SkillValue.h"
#include "game/stage/StageGameInfo.h"

namespace Vellmora {

// The balancing numbers that GameManager carries, as set for the scene (they
// come from the balancing data file). Kept apart from the component so a file
// can be read and checked whole before any of it reaches the game.
struct GameBalance {
  int32_t brickInitHP = 1;
  int32_t brickIncreaseHPPerStage = 0;
  MinMaxInt brickCountInRow{1, 1};
  int32_t brickCountInRowMaxPercent = 0;
  float brickMoveSpeed = 0.0f;
  int32_t initBrickCount = 1;
  int32_t brickMaxCount = 1;
  int32_t brickIncreaseCountPerStage = 0;
  float brickAppearSpeed = 1.0f;
  MinMaxFloat brickRandomSpeed;
  float brickBossAppearSpeed = 1.0f;
  float brickBossMoveSpeedMultiple = 1.0f;
  float brickBossOppositeMultiple = 0.0f;
  std::vector<BossDungeonReward> bossDungeonList;
  float initBallRateOfFire = 1.0f;
  float increaseateOfFire = 0.0f;
  float ballSpeed = 0.0f;
  float ballSpeedPerLevel = 0.0f;
  int32_t initCoin = 0;
  int32_t initJewel = 0;
  int32_t clearDefaultCoin = 0;
  int32_t clearCoinPerBrick = 0;
  int32_t continueCoin = 0;
  std::vector<ShopMergePrice> arrMergePrice;
  ShopMergePrice mergePriceFixed;
  std::vector<ShopCoinPrice> arrCoinPrice;
  std::vector<ShopJewalPrice> arrJewelQuantity;
  int32_t goodsFreeJewel = 0;
  int32_t goodsFreeCoin = 0;
  int32_t skillInitCoin = 0;
  int32_t skillIncreaseCoin = 0;
  float skillRockMoveSpeed = 0.0f;
  std::vector<SkillValue> arrSkillValue;
  MinMaxInt treasureMergeObjectCount;
  MinMaxInt treasureCoin;
  MinMaxInt treasureJewel;
  float treasureSeconds = 0.0f;
  StageGameInfo stageGameInfo;
  EnemyTypeInfo enemyTypeInfo;
  int32_t reviewPopupStage = 0;
  int32_t inventoryAlmostFullRemain = 0;
  int32_t interstitialShowADStage = 0;
  int32_t interstitalADPerStage = 0;
  int32_t episodeGiftJewel = 0;
};

}  // namespace Vellmora
