#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "game/stage/Brick.h"
#include "game/stage/EnemyCompareKey.h"
#include "game/stage/EnemyInfo.h"

namespace Vellmora {

// The values of every brick kind, looked up by kind.
struct EnemyTypeInfo {
  std::vector<EnemyInfo> arrEnemyInfo;

  // Builds the look-up; of two records of one kind the first wins.
  void Initialize();
  // Null (and an error logged) for a kind without a record.
  const EnemyInfo* GetEnemy(Brick::E_Type eType_) const;

 private:
  std::unordered_map<Brick::E_Type, std::size_t, EnemyCompareKey, EnemyCompareKey> _dicEnemy;
};

}  // namespace Vellmora
