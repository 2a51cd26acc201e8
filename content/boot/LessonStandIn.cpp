/*
 * While a lesson is playing, each frame clicks its button, passing the current phase as the button
 * number, so the lesson moves on without waiting for the player.
 */
#include "content/boot/LessonStandIn.h"

#include "engine/core/GameObject.h"
#include "game/lobby/TutorialManager.h"

namespace Vellmora::content {

LessonStandIn* LessonStandIn::Create() {
  return engine::GameObject::Create("LessonStandIn")->AddComponent<LessonStandIn>();
}

void LessonStandIn::Update() {
  TutorialManager* tutorial = TutorialManager::singletonInstance();
  if (tutorial == nullptr || !TutorialManager::isPlaying()) return;
  tutorial->OnClickButton(static_cast<int32_t>(tutorial->ePhase()));
}

}  // namespace Vellmora::content
