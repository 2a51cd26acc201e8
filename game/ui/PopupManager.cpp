/*
 * Shows a popup that has a template, or else puts a coming-soon text into the common message box
 * and returns null.
 */
#include "game/ui/PopupManager.h"

#include <string>

#include "game/data/StringId.h"
#include "game/data/TableManager.h"
#include "game/data/Table_stringtableRow.h"
#include "game/framework/Debug.h"
#include "game/ui/PopupCommon.h"

namespace Vellmora {

AbstractPopup* PopupManager::ShowOrComingSoon(E_Resource eResource_) {
  if (HasTemplate(eResource_)) return Instance()->Show(eResource_);
  Debug::LogWarning(std::string("PopupManager: ") + E_ResourceName(eResource_) + " is not built yet");
  // Without this check, Show could put up a bare popup, which is no PopupCommon and has nowhere to
  // put the text.
  if (!HasTemplate(E_Resource::PopupCommon)) return nullptr;
  auto* popup = Instance()->Show<PopupCommon>(E_Resource::PopupCommon);
  if (popup == nullptr) return nullptr;
  TableManager* tables = TableManager::singletonInstance();
  const Table_stringtableRow* row =
      tables != nullptr ? tables->GetstringtableRow(StringId::LOBBY_SCREEN_COMING_SOON) : nullptr;
  popup->SetType(row != nullptr ? row->GetLocalString() : std::string());
  return nullptr;
}

}  // namespace Vellmora
