/*
 * Waits out one frame and then loads the root scene additively, which leaves the current scene
 * loaded beside it.
 */
#include "game/framework/Reconnect.h"

#include "engine/core/SceneManager.h"


namespace Vellmora {

void Reconnect::Start() { StartRoutine(LoadContainerRoutine()); }

engine::Routine Reconnect::LoadContainerRoutine() {
  co_await engine::NextFrame{};
  engine::SceneManager::LoadScene(CONTAINER_SCENE_NAME, engine::LoadSceneMode::Additive);
}

}  // namespace Vellmora
