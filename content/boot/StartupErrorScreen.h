#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Vellmora::content {

// What the player sees when the game cannot start (a data file is missing or
// broken): a plain screen naming the file and the problem, with a Quit button,
// instead of a start-up screen that never ends. It stays up until the player
// quits, by the button, the back key or Return; the host keeps drawing it until then.
// Its words are built in, in the chosen language, because the string table
// may be the broken file; the detail is the loader's own message.
class StartupErrorScreen : public engine::Behaviour {
 public:
  struct Words {
    const char* title;
    const char* hint;
    const char* quit;
  };
  static constexpr Words KOREAN{
      "게임을 시작할 수 없어요",
      "게임에 필요한 데이터 파일이 없거나 손상되었어요. 게임을 다시 설치하면 복구돼요. 저장된 진행 상황은 "
      "그대로예요.",
      "종료"};
  static constexpr Words ENGLISH{
      "Fennrick can't start",
      "A data file the game needs is missing or damaged. Reinstalling the game restores it; your saved "
      "progress is untouched.",
      "Quit"};
  // Korean when the chosen language is Korean, English for every other.
  static const Words& CurrentWords();

  // Puts the screen up over anything the game managed to build.
  static StartupErrorScreen* Show(const std::string& detail);
  // The screen currently up, or null.
  static StartupErrorScreen* Current();
  // The detail text shown by the screen currently up ("" when none).
  static std::string CurrentDetail();

  // The back key and Return quit, as the button does.
  void Update() override;
};

}  // namespace Vellmora::content
