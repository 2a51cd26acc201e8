/*
 * Switches between the two badges and writes the stage number only to the label of the badge now
 * shown; references left unset are skipped.
 */
#include "game/stage/StageProgressBarIcon.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Vellmora {

void StageProgressBarIcon::SetState(bool bNormal_, int32_t nStage_) {
  if (engine::GameObject* normal = goNormal.get()) normal->SetActive(bNormal_);
  if (engine::GameObject* boss = goBoss.get()) boss->SetActive(!bNormal_);
  engine::Text* label = bNormal_ ? textStageNormal.get() : textStageBoss.get();
  if (label != nullptr) label->set_text(std::to_string(nStage_));
}

}  // namespace Vellmora
