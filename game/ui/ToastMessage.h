#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/framework/SingletonForSceneObject.h"

namespace Vellmora {

// A short message over the game that goes away by itself; on the desktop an
// in-game strip instead of the phone's toast widget. A newer toast replaces
// the one showing.
class ToastMessage : public SingletonForSceneObject<ToastMessage> {
 public:
  static constexpr float LENGTH_SHORT_SECONDS = 2.0f;

  // Set in the scene; without them the toast is only logged.
  engine::Ref<engine::GameObject> goToast;
  engine::Ref<engine::Text> textToast;

  void VellmoraAwake() override;
  void ShowToast(const std::string& strToast_);

  bool isShowing() const { return goToast && goToast->activeSelf(); }
  // Every toast asked for, oldest first.
  const std::vector<std::string>& history() const { return _listHistory; }

 private:
  void OnShowToast();
  engine::Routine HideRoutine();

  std::string _strToast;
  std::vector<std::string> _listHistory;
  engine::RoutineHandle _hideRoutine;
};

}  // namespace Vellmora
