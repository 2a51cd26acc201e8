/*
 * Builds the testers' line from the server and user id last set, or nothing while hidden.
 */
#include "game/framework/DebugSimpleInfo.h"

#include "game/framework/Utility.h"

namespace Vellmora {

std::string DebugSimpleInfo::GetGUIText() const {
  if (!_bShowDebugGUI) return std::string();
  return Utility::UseStringBuilder("{0},{1},{2},{3},uid:{4}", "", _strServer, "aos", "1.10.0", _strUID);
}

}  // namespace Vellmora
