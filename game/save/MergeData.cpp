#include "game/save/MergeData.h"

namespace Vellmora {

void MergeData::Initialize() {}

}  // namespace Vellmora
