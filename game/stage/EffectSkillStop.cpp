/*
 * Counts down in stage time, shows the seconds left, then runs a callback and hides. SetData
 * restarts the count; Update advances it only while the stage is playing.
 */
#include "game/stage/EffectSkillStop.h"

#include <charconv>
#include <string>
#include <system_error>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "game/stage/BrickControllerBase.h"
#include "game/stage/Game.h"

namespace Vellmora {

void EffectSkillStop::SetData(float nSeconds_, std::function<void()> onTimeToHide_) {
  _nRemainSeconds = nSeconds_;
  _nCurrentSeconds = 0.0f;
  _nOneSeconds = 0.0f;
  _onTimeToStop = std::move(onTimeToHide_);
  WriteSeconds();
}

void EffectSkillStop::Pause(bool b_) {
  engine::Transform* t = cachedTransform();
  if (b_) {
    // Saved for the resume. Pause and resume must alternate, since a second pause would save the
    // parked position.
    _vecOriginal = t->position();
    t->set_position({PAUSED_X, 0.0f, 0.0f});
  } else {
    t->set_position(_vecOriginal);
  }
}

void EffectSkillStop::Update() {
  if (!Game::IsStagePlaying()) return;
  const float dt = engine::Time::deltaTime();
  _nOneSeconds += dt;
  if (_nOneSeconds >= ON_SCREEN_CHECK_SECONDS) {
    _nOneSeconds = 0.0f;
    BrickControllerBase* field = Game::singletonInstance()->currentBrickController();
    // With no field, or one whose bottom is not below the screen's top, the count jumps to its
    // end: at 1.2 of 5 seconds it becomes 5, and the check below stops it this frame.
    if (field == nullptr || !(field->GetPositionYAtTheBottom() < SCREEN_TOP_Y))
      _nCurrentSeconds = _nRemainSeconds;
  }
  _nCurrentSeconds += dt;
  WriteSeconds();
  if (_nRemainSeconds <= _nCurrentSeconds) {
    // Emptied before the call, so the callback runs once per SetData.
    if (auto onStop = std::exchange(_onTimeToStop, nullptr)) onStop();
    Hide();
  }
}

// Two decimals and the seconds mark, written by hand every frame: the text
// stays within the string's own buffer, so the countdown never allocates.
void EffectSkillStop::WriteSeconds() {
  engine::TextMesh* text = textSeconds.get();
  if (text == nullptr) return;
  char buffer[32];
  // One byte is held back for the 's'.
  const std::to_chars_result r = std::to_chars(
      buffer, buffer + sizeof(buffer) - 1, _nRemainSeconds - _nCurrentSeconds, std::chars_format::fixed, 2);
  char* end = r.ec == std::errc() ? r.ptr : buffer;
  *end++ = 's';
  text->set_text(std::string(buffer, end));
}

}  // namespace Vellmora
