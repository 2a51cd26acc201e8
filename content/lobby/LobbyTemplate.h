#pragma once
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Vellmora {
class Lobby;
}

namespace Vellmora::content {

// The scene data of the lobby screen, in design units (720 x 1280, y up): the
// top band left free for the currency bar, the link to our other game and the
// options menu under it; the episode list in the middle, one framed cell per
// episode with its own floor picture and, for the current one, the grid of
// stage buttons; and the row of screen buttons with their badges, the chest's
// cool-down holder and the version line at the bottom. Parts hold to the top
// or bottom edge on taller screens; captions come from the string table and
// shrink to fit in either language.
//
// Objects are named for what they do ("ButtonMerge", "NewSkill", the list's
// "Episode<n>" cells and their "Stage<n>" buttons), so scripts find them by path.
class LobbyTemplate {
 public:
  // The list's cell and grid in design units.
  static constexpr float CELL_WIDTH = 514.0f;
  static constexpr float CELL_HEIGHT = 700.0f;
  static constexpr float CELL_SPACING = 40.0f;
  static constexpr float STAGE_BUTTON_SIZE = 88.0f;
  static constexpr float STAGE_BUTTON_PITCH = 96.0f;
  // Kept free at the top of the screen for the currency bar.
  static constexpr float TOP_BAR_HEIGHT = 100.0f;

  // Builds the lobby under the UI canvas's transform, wakes it (so that
  // Lobby::singletonInstance() answers) and leaves it hidden until Show.
  // Also binds the stage button template into the shared registry
  // (CommonResource::templateStageItemInListItem), making the registry when
  // there is none yet. Call it once the tables and balancing are loaded.
  static Lobby* Build(engine::Transform& uiRoot);

  // The screen itself, built inactive: the template of Build.
  static void BuildScreen(engine::GameObject& root);
  // One cell of the episode list (a StageListItem at its root).
  static void BuildEpisodeCell(engine::GameObject& root);
  // One stage button of the grid (a StageItemInListItem at its root), built inactive.
  static void BuildStageItem(engine::GameObject& root);
};

}  // namespace Vellmora::content
