/*
 * Maps each brick kind to an index into arrEnemyInfo, so Initialize must run again after the list
 * changes; the bounds check in GetEnemy catches only indices past a shortened list.
 */
#include "game/stage/EnemyTypeInfo.h"

#include <string>

#include "game/framework/Debug.h"

namespace Vellmora {

void EnemyTypeInfo::Initialize() {
  _dicEnemy.clear();
  for (std::size_t i = 0; i < arrEnemyInfo.size(); ++i) _dicEnemy.emplace(arrEnemyInfo[i].eType, i);
}

const EnemyInfo* EnemyTypeInfo::GetEnemy(Brick::E_Type eType_) const {
  auto it = _dicEnemy.find(eType_);
  if (it == _dicEnemy.end() || it->second >= arrEnemyInfo.size()) {
    Debug::LogError("EnemyTypeInfo: no record for brick kind " + std::to_string(static_cast<int32_t>(eType_)));
    return nullptr;
  }
  return &arrEnemyInfo[it->second];
}

}  // namespace Vellmora
