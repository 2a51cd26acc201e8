/*
 * Holds one record list for each ability kind and keeps each in its own file through
 * LocalDataManager. Initialize loads the lists, and LocalDataManager needs its user id set before
 * that, or they all start empty. Changes go through Kind, which finds the list or logs that there
 * is none, then to MergeAbilityData, and then to SaveMergeData, which writes the whole list of
 * that kind. The save flags let a caller make several changes and write once at the end.
 */
#include "game/save/MergeData.h"

#include <optional>
#include <utility>

#include "game/framework/Debug.h"
#include "game/save/LocalDataManager.h"

namespace Vellmora {

namespace {

const char* AbilityName(E_Ability eAbility_) {
  switch (eAbility_) {
    case E_Ability::POWER:
      return "POWER";
    case E_Ability::SPEED:
      return "SPEED";
    case E_Ability::RATE_OF_FIRE:
      return "RATE_OF_FIRE";
    case E_Ability::HP:
      return "HP";
    case E_Ability::NONE:
      break;
  }
  return nullptr;
}

}  // namespace

// The kinds share one stored type and so one default file name; the suffix keeps them apart, as in
// MergeAbilityData_HP. NONE gives an empty name.
std::string MergeData::FileName(E_Ability eAbility_) {
  const char* name = AbilityName(eAbility_);
  return name != nullptr ? std::string("MergeAbilityData_") + name : std::string();
}

// Calling this again replaces the lists, so pointers to lists or records taken earlier are no
// longer valid.
void MergeData::Initialize() {
  _power = Load(E_Ability::POWER);
  _speed = Load(E_Ability::SPEED);
  _rateOfFire = Load(E_Ability::RATE_OF_FIRE);
  _hp = Load(E_Ability::HP);
}

std::unique_ptr<MergeAbilityData> MergeData::Load(E_Ability eAbility_) const {
  auto data = std::make_unique<MergeAbilityData>();
  std::optional<MergeAbilityData> stored;
  // A missing, empty, unreadable or damaged file ends here alike, as a new empty list of the kind
  // asked for.
  if (!LocalDataManager::Instance().Open(stored, FileName(eAbility_))) {
    data->Initialize(eAbility_);
    return data;
  }
  *data = std::move(*stored);
  // The file's name says which board it belongs to; a record that disagrees keeps its items.
  if (data->eAbilityType != eAbility_) {
    Debug::LogError("MergeData: " + FileName(eAbility_) + " names the kind " +
                    std::to_string(static_cast<int32_t>(data->eAbilityType)) + "; read as " +
                    AbilityName(eAbility_));
    data->eAbilityType = eAbility_;
  }
  return data;
}

// Gives null for NONE, and for the other kinds until Initialize has run, without logging. The list
// stays owned by this object.
MergeAbilityData* MergeData::GetrMergeAbilityData(E_Ability eAbility_) const {
  switch (eAbility_) {
    case E_Ability::POWER:
      return _power.get();
    case E_Ability::SPEED:
      return _speed.get();
    case E_Ability::RATE_OF_FIRE:
      return _rateOfFire.get();
    case E_Ability::HP:
      return _hp.get();
    case E_Ability::NONE:
      break;
  }
  return nullptr;
}

MergeAbilityData* MergeData::Kind(E_Ability eAbility_) const {
  MergeAbilityData* data = GetrMergeAbilityData(eAbility_);
  if (data == nullptr) {
    Debug::LogError("MergeData: no merge data for the kind " +
                    std::to_string(static_cast<int32_t>(eAbility_)));
  }
  return data;
}

bool MergeData::AddMergeObject(E_Ability eAbility_, int32_t nLevel_, bool bSaveLocal_) {
  MergeAbilityData* data = Kind(eAbility_);
  if (data == nullptr || !data->AddMergeObject(nLevel_)) return false;
  if (bSaveLocal_) SaveMergeData(eAbility_);
  return true;
}

int32_t MergeData::AddMergeObjects(E_Ability eAbility_, int32_t nLevel_, int32_t nCount_, bool bSaveLocal_) {
  MergeAbilityData* data = Kind(eAbility_);
  if (data == nullptr) return 0;
  int32_t added = 0;
  // Adding past the limit is refused record by record: with 139 records and nCount_ 5, two fit and
  // 2 is returned. The file is written once after the loop, not per record.
  for (int32_t i = 0; i < nCount_; ++i) added += data->AddMergeObject(nLevel_) ? 1 : 0;
  if (bSaveLocal_) SaveMergeData(eAbility_);
  return added;
}

std::unique_ptr<MergeObjectData> MergeData::RemoveMergeData(const MergeObjectData* data_, bool bSave_) {
  if (data_ == nullptr) {
    Debug::LogError("MergeData: no record to remove");
    return nullptr;
  }
  // The record's own kind picks the list to search, so data_ is read here and must point to a live
  // record.
  const E_Ability eAbility = data_->eAbility;
  MergeAbilityData* data = Kind(eAbility);
  if (data == nullptr) return nullptr;
  std::unique_ptr<MergeObjectData> removed = data->Remove(data_);
  if (bSave_) SaveMergeData(eAbility);
  // The caller now owns the record; dropping the result destroys it, so other pointers to it must
  // be let go first.
  return removed;
}

void MergeData::RemoveAllMergeData(E_Ability eAbility_) {
  MergeAbilityData* data = Kind(eAbility_);
  if (data == nullptr) return;
  data->RemoveAll();
  SaveMergeData(eAbility_);
}

void MergeData::SaveMergeData(E_Ability eAbility_) {
  MergeAbilityData* data = Kind(eAbility_);
  if (data == nullptr) return;
  // Without a user id the path comes out empty and Write stores nothing; the list in memory is
  // unaffected.
  LocalDataManager::Instance().Write(*data, FileName(eAbility_));
}

void MergeData::SaveMergeDataAll() {
  for (E_Ability eAbility : ABILITIES) SaveMergeData(eAbility);
}

bool MergeData::IsInventoryFull(E_Ability eAbility_) const {
  const MergeAbilityData* data = Kind(eAbility_);
  // A kind without a list counts as not full, although Kind logs it.
  return data != nullptr && data->IsFull();
}

bool MergeData::IsInventoryAlmostFull(E_Ability eAbility_) const {
  const MergeAbilityData* data = Kind(eAbility_);
  return data != nullptr && data->IsAlmostFull();
}

bool MergeData::IsExistNewMergeObject() const {
  for (E_Ability eAbility : ABILITIES) {
    // Asks without Kind, so a check made before Initialize answers false and logs no error.
    const MergeAbilityData* data = GetrMergeAbilityData(eAbility);
    if (data != nullptr && data->IsExistNew()) return true;
  }
  return false;
}

}  // namespace Vellmora
