/*
 * Routes every text request through one process-wide pointer that it neither owns nor locks.
 */
#include "game/services/TextLookup.h"

namespace Vellmora {

namespace {
const TextLookup* g_lookup = nullptr;
}

void TextLookup::Set(const TextLookup* lookup_) { g_lookup = lookup_; }

std::string TextLookup::Get(int32_t nID_) { return g_lookup != nullptr ? g_lookup->GetLocalString(nID_) : std::string(); }

}  // namespace Vellmora
