#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/AdvertService.h"

namespace engine {
class GameObject;
}

namespace Vellmora {

// The desktop's advertising SDK: loads take a moment, a shown advert is a
// short overlay titled as a sample advert, and every answer comes from a
// worker thread, as on a phone. Its mode (ServiceModes "adverts") picks how it
// behaves; every call and answer goes to services.jsonl.
class DesktopAdvertService : public AdvertService {
 public:
  static constexpr const char* SERVICE = "adverts";
  static constexpr float LOAD_SECONDS = 0.5f;
  static constexpr float SAMPLE_SECONDS = 2.0f;
  static constexpr float SLOW_FACTOR = 4.0f;
  static constexpr float CLOSED_EARLY_SECONDS = 1.0f;
  // The first is the default.
  static const std::vector<std::string>& Modes();

  DesktopAdvertService();
  ~DesktopAdvertService() override;

  void Initialize(std::function<void()> onComplete_) override;
  void Load(E_Kind eKind_, const std::string& strUnitId_, Listener listener_) override;
  bool IsLoaded(const std::string& strUnitId_) const override;
  void Show(const std::string& strUnitId_) override;
  void ShowBanner(const std::string& strUnitId_, int32_t position_) override;
  void HideBanner(const std::string& strUnitId_) override;

  bool isShowing() const { return static_cast<bool>(_goOverlay); }
  bool isBannerShown() const { return _bBanner; }

 private:
  struct Unit {
    E_Kind eKind = E_Kind::REWARDED;
    bool bLoaded = false;
    uint32_t nLoad = 0;
    Listener listener;
  };
  static void Answer(const std::string& strUnitId_, const Listener& listener_,
                     const std::vector<E_Event>& arrEvent_);
  static engine::GameObject* MakeOverlay(const std::string& strMode_);
  engine::Routine LoadRoutine(std::string strUnitId_, uint32_t nLoad_, float fSeconds_, bool bFill_);
  engine::Routine ShowRoutine(std::string strUnitId_, Listener listener_, float fSeconds_,
                              std::vector<E_Event> arrEvent_);
  void RemoveOverlay();

  std::map<std::string, Unit> _units;
  engine::Ref<engine::GameObject> _goOverlay;
  bool _bBanner = false;
};

}  // namespace Vellmora
