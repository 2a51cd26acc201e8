/*
 * Names the sub-folder that SetUID puts at the end of this store's folder path.
 */
#include "game/save/LocalPacketManager.h"

namespace Vellmora {

void LocalPacketManager::SetFolderPath() { _strSubFolderPath = SUB_FOLDER; }

}  // namespace Vellmora
