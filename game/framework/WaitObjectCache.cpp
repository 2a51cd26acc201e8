/*
 * Hands out references to wait objects held here: two constants, and one timed wait per length,
 * made on first request.
 */
#include "game/framework/WaitObjectCache.h"

#include <unordered_map>

namespace Vellmora {

namespace {
std::unordered_map<float, engine::WaitForSeconds> _timeInterval;
const engine::WaitForEndOfFrame waitForEndOfFrame{};
const engine::WaitForFixedUpdate waitForFixedUpdate{};
}  // namespace

const engine::WaitForSeconds& WaitObjectCache::WaitForSeconds(float seconds) {
  auto it = _timeInterval.find(seconds);
  // Entries are not erased and unordered_map keeps its elements in place through a rehash, so
  // references handed out earlier stay valid.
  if (it == _timeInterval.end()) it = _timeInterval.emplace(seconds, engine::WaitForSeconds{seconds}).first;
  return it->second;
}

const engine::WaitForEndOfFrame& WaitObjectCache::WaitForEndOfFrame() { return waitForEndOfFrame; }

const engine::WaitForFixedUpdate& WaitObjectCache::WaitForFixedUpdate() { return waitForFixedUpdate; }

}  // namespace Vellmora
