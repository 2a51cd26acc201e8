#pragma once
#include <functional>
#include <string>

#include "content/stage/StageScene.h"

namespace engine {
class Scene;
}  // namespace engine

namespace Vellmora::content {

// The game's two scenes. "Container" holds everything: the root component
// with the start-up screen and the letterbox, and, once the tables are in,
// the stage screen, the lobby, the popups with the currency bar and the
// input cover. "Reconnect" holds only the component that loads "Container"
// again after a restart.
class ContainerScene {
 public:
  struct Options {
    // Synthesizes and binds the sound set (silent runs skip it).
    bool sound = false;
    // False: effects without their pictures and particles.
    bool effectTemplates = true;
    // Fills the shared pictures once the tables are in. Unset: the game's art set.
    std::function<void()> bindResources;
  };

  // Registers both scenes with the scene manager; loading "Container" starts the game.
  static void Register(const Options& options);
  static void Build(engine::Scene& scene, const Options& options);
  static void BuildReconnect(engine::Scene& scene);

  // The stage screen of the running game, once the start-up has built it.
  static const StageScene& stage();

  // Draw orders of the root scene's canvases. The letterbox hides the world
  // beyond the design's 1280 units but lies under every screen's own UI, so
  // what a layout anchors to the screen's edges stays in sight.
  static constexpr int LETTERBOX_SORTING_ORDER = -1;
  static constexpr int LOBBY_SORTING_ORDER = 100;
  static constexpr int INIT_SCREEN_SORTING_ORDER = 1000;
  // Above the popups (StageSession::POPUP_SORTING_ORDER), below the start-up screen.
  static constexpr int HIGHLIGHT_SORTING_ORDER = 300;

 private:
  static std::string OnTablesLoaded(const Options& options);
};

}  // namespace Vellmora::content
