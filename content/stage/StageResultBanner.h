#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace Vellmora::content {

// Until the stage's result popups are placed in this screen: a banner over
// the board once the stage is cleared or failed, and a tap anywhere to play
// the stage again.
class StageResultBanner : public engine::Behaviour {
 public:
  static constexpr float FADE_SECONDS = 0.35f;
  // Taps are taken this long after the banner shows, so the last aiming drag does not count.
  static constexpr float TAP_DELAY_SECONDS = 0.8f;

  std::function<void()> onPlayAgain;

  static StageResultBanner* Build(engine::Transform* parent);

  void Update() override;
  bool shown() const { return _bShown; }

 private:
  void Show(bool cleared);
  void HideBanner();

  engine::Ref<engine::CanvasGroup> _group;
  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Text> _hint;
  bool _bShown = false;
  float _nShownFor = 0.0f;
};

}  // namespace Vellmora::content
