#include "game/stage/SkillValue.h"

#include "game/services/TextLookup.h"

namespace Vellmora {

std::string SkillValue::GetSkillTypeString() const { return TextLookup::Get(typeStringTableID); }

std::string SkillValue::GetHelpString() const { return TextLookup::Get(helpStringTableID); }

}  // namespace Vellmora
