#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/lobby/ShareAbility.h"
#include "game/lobby/ShareResultBall.h"
#include "game/ui/AnimatorPopup.h"

namespace Vellmora {

// A result made into a picture for the share sheet: a stage clear, a boss
// dungeon clear, or the merge screen's equipment. imageArea is the part of the
// screen the picture is taken of.
class PopupShare : public AnimatorPopup {
 public:
  enum class E_Type : int32_t { GAME_CLEAR = 0, BOSS_DUNGEON = 1, MERGE = 2 };

  static constexpr const char* EVENT_NAME = "Share";
  static constexpr const char* FILE_FORMAT = "{0}.png";
  static constexpr const char* SHARE_TEXT_FORMAT = "{0}\n{1}";
  // Where a friend who gets the share installs the game.
  static constexpr const char* INSTALL_URL =
      "https://play.google.com/store/apps/details?id=com.fennrick.bricks";

  // Set in the scene.
  engine::Ref<engine::Text> textStage;
  engine::Ref<engine::Text> textStageDungeon;
  ShareAbility ability;
  ShareResultBall resultBall;
  // One panel per E_Type, in its order.
  std::vector<engine::Ref<engine::GameObject>> arrGoPanel;
  engine::Ref<engine::Button> buttonShare;
  engine::Ref<engine::Button> buttonX;
  engine::Ref<engine::Image> imageArea;

  void VellmoraAwake() override;
  // Fills the popup for a result; call it right after showing.
  PopupShare* SetData(E_Type eType_);
  void OnClickShare();
  void OnClickX();

  E_Type eType() const { return _eType; }

  static const char* TypeName(E_Type eType_);
  // "GAME_CLEAR.png" and so on.
  static std::string FileName(E_Type eType_);
  // The share sheet's text: string 69 and the install link under it.
  static std::string ShareText();

 private:
  E_Type _eType = E_Type::GAME_CLEAR;
};

}  // namespace Vellmora
