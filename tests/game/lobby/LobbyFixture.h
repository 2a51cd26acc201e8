#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/ResourceManager.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/OptionInLobby.h"
#include "game/lobby/TutorialManager.h"
#include "game/save/MergeData.h"
#include "game/services/LinkService.h"
#include "game/stage/StageFixture.h"
#include "game/ui/AbstractPopup.h"
#include "game/ui/PopupCommon.h"

namespace gametest {

// Keeps the links the game asks for.
class RecordingLinks : public Vellmora::LinkService {
 public:
  void OpenURL(const std::string& strURL_) override { links.push_back(strURL_); }
  std::vector<std::string> links;
};

// The stage world of StageFixture with a lobby laid out by hand: every field
// the lobby and its options menu read, no stage list (the content tests build
// the real one). Popups other than the message popup have no template unless
// a case binds one. The first-start lessons are past.
class LobbyFixture : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    using namespace Vellmora;
    Bind(E_Resource::PopupCommon, Bare<PopupCommon>());
    PrefsManager::SetInt(PrefsManager::TUTORIAL_DRAG_MERGE_SLOT, 1);
    PrefsManager::SetInt(PrefsManager::SKILL_LEVELUP, 1);
    LinkService::Set(&links);
    BuildLobby();
  }
  void TearDown() override {
    Vellmora::LinkService::Reset();
    StageFixture::TearDown();
  }

  template <typename T>
  static engine::Template Bare() {
    return [](engine::GameObject& root) {
      root.SetActive(false);
      root.AddComponent<T>();
    };
  }
  void Bind(Vellmora::E_Resource e, engine::Template t) {
    auto& slots = Vellmora::ResourceManager::Instance()->arrResouce;
    const auto i = static_cast<std::size_t>(e);
    if (slots.size() <= i) slots.resize(i + 1);
    slots[i] = std::move(t);
  }

  void BuildLobby() {
    using namespace Vellmora;
    root = engine::GameObject::Create("Lobby");
    root->SetActive(false);
    lobby = root->AddComponent<Lobby>();
    lobby->buttonBossDungeon = MakeButton("ButtonBossDungeon");
    lobby->buttonTreasure = MakeButton("ButtonTreasure");
    lobby->buttonShop = MakeButton("ButtonShop");
    lobby->buttonSkill = MakeButton("ButtonSkill");
    lobby->buttonMerge = MakeButton("ButtonMerge");
    lobby->buttonCrossPromotion = MakeButton("ButtonCrossPromotion");
    lobby->goNewMerge = Make("NewMerge");
    lobby->goNewBossDungeon = Make("NewBossDungeon");
    lobby->goNewSkill = Make("NewSkill");
    lobby->goInventoryAlmostFull = Make("InventoryAlmostFull");
    lobby->goTreasureRemainTime = Make("TreasureRemainTime");
    lobby->textTreasureRemainTime =
        Make("Time", lobby->goTreasureRemainTime.get())->AddComponent<engine::Text>();
    lobby->textVersion = Make("Version")->AddComponent<engine::Text>();

    engine::GameObject* optionObject = Make("Option");
    option = optionObject->AddComponent<OptionInLobby>();
    option->buttonOption = MakeButton("ButtonOption", optionObject);
    option->goMenu = Make("Menu", optionObject);
    engine::GameObject* menu = option->goMenu.get();
    option->buttonFacebook = MakeButton("ButtonFacebook", menu);
    option->buttonCloudData = MakeButton("ButtonCloudData", menu);
    option->buttonLanguage = MakeButton("ButtonLanguage", menu);
    option->buttonBGM = MakeButton("ButtonBGM", menu);
    option->goBGMOn = Make("On", option->buttonBGM->gameObject());
    option->goBGMOff = Make("Off", option->buttonBGM->gameObject());
    option->buttonSFX = MakeButton("ButtonSFX", menu);
    option->goSFXOn = Make("On", option->buttonSFX->gameObject());
    option->goSFXOff = Make("Off", option->buttonSFX->gameObject());
    // Woken as the template does it, then hidden until shown.
    root->SetActive(true);
    root->SetActive(false);
  }

  engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
    return engine::GameObject::Create(name, (parent != nullptr ? parent : root)->transform());
  }
  engine::Button* MakeButton(const char* name, engine::GameObject* parent = nullptr) {
    return Make(name, parent)->AddComponent<engine::Button>();
  }

  // The player's progress as the lobby reads it.
  static void Progress(int32_t currentStage, int32_t playStage, int32_t clearedBoss = 0) {
    Vellmora::UserInfoManager& user = Vellmora::UserInfoManager::Instance();
    user.set_currentStage(currentStage);
    user.set_playStage(playStage);
    user.set_clearedBossStage(clearedBoss);
  }
  // n merge items of a kind, placed on the board unless they are to be new.
  static void AddItems(Vellmora::E_Ability kind, int32_t n, bool placed) {
    Vellmora::MergeData* merge = Vellmora::UserInfoManager::Instance().mergeData();
    merge->AddMergeObjects(kind, 1, n, false);
    if (!placed) return;
    for (auto& item : merge->GetrMergeAbilityData(kind)->mergeObjectDataList) {
      item->row = 0;
      item->column = 0;
    }
  }

  static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
  // Whether the host has made a popup for the key at all (a bare one included).
  bool Made(Vellmora::E_Resource e) { return popups()->popups().count(e) != 0; }

  engine::GameObject* root = nullptr;
  Vellmora::Lobby* lobby = nullptr;
  Vellmora::OptionInLobby* option = nullptr;
  RecordingLinks links;
};

}  // namespace gametest
