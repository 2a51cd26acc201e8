#include "content/stage/StageRoot.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "game/lobby/CoverManager.h"
#include "game/lobby/TutorialManager.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/Game.h"
#include "game/ui/PopupManager.h"

namespace Vellmora::content {

StageRoot* StageRoot::Create() { return engine::GameObject::Create("StageRoot")->AddComponent<StageRoot>(); }

void StageRoot::Update() {
  DismissLesson();
  CloseUnbuiltPopups();
  CheckStageLeft();
  BackKey();
}

// The lessons have no overlay yet; the player would press the lesson's button.
void StageRoot::DismissLesson() {
  TutorialManager* tutorial = TutorialManager::singletonInstance();
  if (tutorial == nullptr || !TutorialManager::isPlaying()) return;
  tutorial->OnClickButton(static_cast<int32_t>(tutorial->ePhase()));
}

// A popup without a template is bare: invisible, yet it would sit on top, take
// the back key and keep the stage from being readied again.
void StageRoot::CloseUnbuiltPopups() {
  PopupManager* host = PopupManager::Instance();
  std::vector<AbstractPopup*> bare;
  for (const auto& [key, popup] : host->popups()) {
    if (popup && popup->gameObject()->activeInHierarchy() && !PopupManager::HasTemplate(key))
      bare.push_back(popup.get());
  }
  for (AbstractPopup* popup : bare) popup->HideImmediately();
}

void StageRoot::CheckStageLeft() {
  Game* game = Game::singletonInstance();
  if (game == nullptr || game->IsShow() || !onStageLeft) return;
  if (PopupManager::Instance()->currentPopup() != nullptr) return;
  onStageLeft(game->eState() == Game::E_State::CLEAR);
}

void StageRoot::BackKey() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  CoverManager* cover = CoverManager::singletonInstance();
  if (cover != nullptr && cover->IsShowInHierarchy()) return;
  if (TutorialManager::singletonInstance() != nullptr && TutorialManager::isPlaying()) return;
  if (AbstractPopup* top = PopupManager::Instance()->currentPopup()) {
    if (top->isApplyAndroidBackButton()) top->AndroidBackButton();
    return;
  }
  Game* game = Game::singletonInstance();
  if (game == nullptr || !game->IsShow()) return;
  // No pausing in the first stage.
  if (!Game::IsStagePlaying() || UserInfoManager::Instance().playStage() <= 1) return;
  game->Pause();
  PopupManager::Instance()->Show(E_Resource::PopupGamePause);
}

}  // namespace Vellmora::content
