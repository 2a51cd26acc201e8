#include "game/save/PrefsNotice.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "game/data/StringId.h"
#include "game/data/TableManager.h"
#include "game/framework/Debug.h"
#include "game/ui/DialogManager.h"

namespace Vellmora {

namespace {
// Only a string table that is already there: asking must not make one.
const Table_stringtableRow* Row(int32_t nStringId_) {
  const TableManager* tables = TableManager::singletonInstance();
  return tables != nullptr ? tables->GetstringtableRow(nStringId_) : nullptr;
}
}  // namespace

PrefsNotice* PrefsNotice::Create() {
  return engine::GameObject::Create("PrefsNotice")->AddComponent<PrefsNotice>();
}

void PrefsNotice::Start() {
  if (engine::PlayerPrefs::loadReport().salvaged()) Tell(StringId::SAVE_DATA_UNREADABLE);
  // A save that failed before this existed is told below, in the first Update.
}

void PrefsNotice::Update() {
  const int32_t failures = engine::PlayerPrefs::saveFailures();
  if (failures == _nToldSaveFailures) return;
  _nToldSaveFailures = failures;
  Tell(StringId::SAVE_FAILED);
}

void PrefsNotice::Tell(int32_t nStringId_) {
  const Table_stringtableRow* text = Row(nStringId_);
  if (text == nullptr) {
    Debug::LogError("PrefsNotice: no text " + std::to_string(nStringId_) + " to tell the player");
    return;
  }
  const Table_stringtableRow* ok = Row(StringId::OK);
  DialogManager::Instance().ShowOneButton(text->GetLocalString(), nullptr,
                                          ok != nullptr ? ok->GetLocalString() : "OK");
}

}  // namespace Vellmora
