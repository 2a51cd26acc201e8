/*
 * Holds the merge records of one ability kind and converts them to and from the form that is
 * saved. Records are created in AddMergeObject or FromNrbf and owned by the list until Remove
 * hands one back or RemoveAll destroys them. ToNrbf and FromNrbf mirror each other, carrying the
 * list's capacity and version along with its items.
 */
#include "game/save/MergeAbilityData.h"

#include <utility>
#include <vector>

#include "game/stage/GameManager.h"

namespace Vellmora {

void MergeAbilityData::Initialize(E_Ability eAlilityType_) {
  eAbilityType = eAlilityType_;
  mergeObjectDataList = List();
}

bool MergeAbilityData::AddMergeObject(int32_t nLevel_) {
  if (IsFull()) return false;
  auto data = std::make_unique<MergeObjectData>();
  data->level = nLevel_;
  data->eAbility = eAbilityType;
  mergeObjectDataList.Add(std::move(data));
  return true;
}

std::unique_ptr<MergeObjectData> MergeAbilityData::Remove(const MergeObjectData* data_) {
  for (std::size_t i = 0; i < mergeObjectDataList.size(); ++i) {
    // Only addresses are compared, so a pointer to a record outside this list matches nothing.
    // Returning at once also means the shifted indexes after RemoveAt do not matter.
    if (mergeObjectDataList[i].get() == data_) return mergeObjectDataList.RemoveAt(i);
  }
  return nullptr;
}

void MergeAbilityData::RemoveAll() {
  while (!mergeObjectDataList.empty()) mergeObjectDataList.RemoveAt(mergeObjectDataList.size() - 1);
}

bool MergeAbilityData::IsAlmostFull() const {
  // With a remain of 10 this turns true at 131 records, as 141 - 10 = 131.
  return Count() >= CAPACITY - GameManager::Instance()->inventoryAlmostFullRemain;
}

bool MergeAbilityData::IsExistNew() const {
  for (const auto& data : mergeObjectDataList) {
    if (!data->IsLocated()) return true;
  }
  return false;
}

NrbfMergeAbility MergeAbilityData::ToNrbf() const {
  NrbfList<NrbfMergeItem> list;
  list.items.reserve(mergeObjectDataList.size());
  for (const auto& data : mergeObjectDataList) list.items.push_back(data->ToNrbf());
  list.capacity = mergeObjectDataList.capacity();
  list.version = mergeObjectDataList.version();
  return NrbfMergeAbility{std::move(list), static_cast<int32_t>(eAbilityType)};
}

MergeAbilityData MergeAbilityData::FromNrbf(const NrbfMergeAbility& stored_) {
  MergeAbilityData data;
  // The stored number is taken over as it is; MergeData::Load compares it with the kind the file
  // is named for and replaces it when they differ.
  data.eAbilityType = static_cast<E_Ability>(stored_.eAbilityType);
  if (!stored_.mergeObjectDataList) return data;
  const NrbfList<NrbfMergeItem>& stored = *stored_.mergeObjectDataList;
  std::vector<std::unique_ptr<MergeObjectData>> items;
  items.reserve(stored.items.size());
  for (const NrbfMergeItem& item : stored.items) {
    items.push_back(std::make_unique<MergeObjectData>(MergeObjectData::FromNrbf(item)));
  }
  data.mergeObjectDataList = List(std::move(items), stored.capacity, stored.version);
  return data;
}

}  // namespace Vellmora
