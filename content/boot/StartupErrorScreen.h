#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace Vellmora::content {

// What the player sees when the game cannot start (a data file is missing or
// broken): a plain screen in English naming the file and the problem, with a
// Quit button, instead of a start-up screen that never ends.
class StartupErrorScreen {
 public:
  static constexpr const char* TITLE = "Fennrick can't start";
  static engine::GameObject* Show(const std::string& detail);
  // The detail text shown by the screen currently up ("" when none).
  static std::string CurrentDetail();
};

}  // namespace Vellmora::content
