#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/framework/E_Ability.h"
#include "game/save/MergeAbilityData.h"

namespace Vellmora {

// The merge inventory: one MergeAbilityData per ability kind, each saved to
// its own file of the local data store ("MergeAbilityData_<KIND>.dat") when a
// caller asks for it. Not saved as a whole itself. Main thread only.
class MergeData {
 public:
  // The four kinds in load and save order.
  static constexpr std::array<E_Ability, 4> ABILITIES = {E_Ability::POWER, E_Ability::SPEED,
                                                         E_Ability::RATE_OF_FIRE, E_Ability::HP};

  // Loads the four kinds; a kind whose file is missing, empty or damaged starts empty.
  void Initialize();

  // Null for values outside the four kinds, and before Initialize.
  MergeAbilityData* GetrMergeAbilityData(E_Ability eAbility_) const;

  // Whether the record was added (a full kind refuses it).
  bool AddMergeObject(E_Ability eAbility_, int32_t nLevel_, bool bSaveLocal_);
  // Saves once at the end (when asked), even if the kind refused some or all;
  // returns how many were added.
  int32_t AddMergeObjects(E_Ability eAbility_, int32_t nLevel_, int32_t nCount_, bool bSaveLocal_);
  // From the list of the record's own kind (data_->eAbility), whatever list the
  // caller had in mind; hands the record back, null when it was not there.
  std::unique_ptr<MergeObjectData> RemoveMergeData(const MergeObjectData* data_, bool bSave_);
  // Last first, then saves the kind.
  void RemoveAllMergeData(E_Ability eAbility_);

  void SaveMergeData(E_Ability eAbility_);
  void SaveMergeDataAll();

  bool IsInventoryFull(E_Ability eAbility_) const;
  bool IsInventoryAlmostFull(E_Ability eAbility_) const;
  bool IsExistNewMergeObject() const;

  // "MergeAbilityData_POWER" and so on; empty for values outside the four kinds.
  static std::string FileName(E_Ability eAbility_);

 private:
  // Logs the error when the kind has no data.
  MergeAbilityData* Kind(E_Ability eAbility_) const;
  std::unique_ptr<MergeAbilityData> Load(E_Ability eAbility_) const;

  std::unique_ptr<MergeAbilityData> _power;
  std::unique_ptr<MergeAbilityData> _speed;
  std::unique_ptr<MergeAbilityData> _rateOfFire;
  std::unique_ptr<MergeAbilityData> _hp;
};

}  // namespace Vellmora
