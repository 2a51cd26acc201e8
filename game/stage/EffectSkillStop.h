#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/stage/EffectBase.h"

namespace engine {
class TextMesh;
}

namespace Vellmora {

// The stop skill's countdown, shown at the lowest brick. It ends early once no
// brick is on screen, calls back when the time is up, and hides.
class EffectSkillStop : public EffectBase {
 public:
  engine::Ref<engine::TextMesh> textSeconds;

  static constexpr float ON_SCREEN_CHECK_SECONDS = 1.0f;
  // Lowest brick at or above this y: nothing left on screen to hold.
  static constexpr float SCREEN_TOP_Y = 640.0f;
  static constexpr float PAUSED_X = 10000.0f;

  void SetData(float nSeconds_, std::function<void()> onTimeToHide_);
  // True parks it off screen (remembering its place), false puts it back.
  void Pause(bool b_);

  void Update() override;

  float remainSeconds() const { return _nRemainSeconds; }
  float currentSeconds() const { return _nCurrentSeconds; }

 private:
  void WriteSeconds();

  float _nRemainSeconds = 0.0f;
  float _nCurrentSeconds = 0.0f;
  float _nOneSeconds = 0.0f;
  std::function<void()> _onTimeToStop;
  engine::Vector3 _vecOriginal{};
};

}  // namespace Vellmora
