/*
 * Starts background loads and passes their reports to OnEvent, dropping those that arrive after
 * the unit is gone or abandoned.
 */
#include "game/services/LoadedAD.h"

#include "game/framework/Debug.h"
#include "game/framework/EngineThread.h"

namespace Vellmora {

void LoadedAD::Abandon() {
  // Each load remembers the number it started under: one begun at 0 no longer matches once this is
  // 1.
  ++_nGeneration;
  ResetForAD();
}

void LoadedAD::Request(AdvertService::E_Kind eKind_) {
  if (_strAdUnitId.empty()) {
    Debug::LogError("광고 AdUnitId가 설정되지 않았습니다. SetAdUnitID()를 통해 설정해주세요.");
    return;
  }
  if (_bLoadingAD) return;
  AdvertService* sdk = AdvertService::Current();
  if (sdk == nullptr) return;
  _bLoadingAD = true;
  // Weak, so a pending report does not keep the unit alive; the unit must be owned by a shared_ptr
  // or the lock below fails.
  std::weak_ptr<LoadedAD> weak = weak_from_this();
  const uint32_t generation = _nGeneration;
  sdk->Load(eKind_, _strAdUnitId, [weak, generation](AdvertService::E_Event e) {
    EngineThread::AddThread([weak, generation, e] {
      std::shared_ptr<LoadedAD> unit = weak.lock();
      if (unit && unit->_nGeneration == generation) unit->OnEvent(e);
    });
  });
}

}  // namespace Vellmora
