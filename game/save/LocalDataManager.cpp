/*
 * Names the sub-folder that SetUID puts at the end of this store's folder path.
 */
#include "game/save/LocalDataManager.h"

namespace Vellmora {

void LocalDataManager::SetFolderPath() { _strSubFolderPath = SUB_FOLDER; }

}  // namespace Vellmora
