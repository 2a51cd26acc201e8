/*
 * Turns a skill's string table ids into text, looking the row up on each call so that no text is
 * stored.
 */
#include "game/stage/SkillValue.h"

#include "game/data/TableManager.h"

namespace Vellmora {

namespace {
std::string LocalText(int32_t id) {
  TableManager* tables = TableManager::singletonInstance();
  const Table_stringtableRow* row = tables != nullptr ? tables->GetstringtableRow(id) : nullptr;
  // A missing table manager and a missing row both give an empty string.
  return row != nullptr ? row->GetLocalString() : std::string();
}
}  // namespace

std::string SkillValue::GetSkillTypeString() const { return LocalText(typeStringTableID); }

std::string SkillValue::GetHelpString() const { return LocalText(helpStringTableID); }

}  // namespace Vellmora
