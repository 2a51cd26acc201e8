/*
 * Builds a stage that tests can play without a screen and offers helpers that start it the way the
 * lobby does. SetUp adds the tween system, creates the GameManager with the shipped balance, sizes
 * the shared resources and then builds the object tree, with the spawners, the thrower and the HUD
 * under one root and wired into Game. Tests then call StartNormal or StartBoss, advance frames and
 * read the pointers kept here. Popups, music and user data go through the game's own singletons.
 */
#pragma once
#include <vector>

#include "engine/anim/TweenSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/framework/CommonResource.h"
#include "game/framework/support/GameTestSupport.h"
#include "game/save/PrefsManager.h"
#include "game/stage/Background.h"
#include "game/stage/BrickBossController.h"
#include "game/stage/BrickController.h"
#include "game/stage/EffectManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameUI.h"
#include "game/stage/InGameSkill.h"
#include "game/stage/InGameTreasureBox.h"
#include "game/stage/Player.h"
#include "game/stage/StageProgessBar.h"
#include "game/ui/PopupManager.h"

namespace gametest {

// The stage screen as the root scene lays it out, headless: the stage root
// with both spawners, the thrower and the HUD, the shipped balance, ten
// episode backgrounds and five boss looks.
class StageFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    using namespace Vellmora;
    // Tweens run as a system of the runtime, so the tests' frames move them.
    rt().AddSystem(&tweens, engine::TweenSystem::kOrder);
    gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    BalanceLoadResult r = GameBalanceLoader::Apply(*gm, ShippedBalancePath(), 200);
    // A fatal failure here ends SetUp and keeps the test body from running, so no test works on a
    // stage without its balance.
    ASSERT_TRUE(r.ok) << r.message;
    CommonResource* common = CommonResource::Instance();
    // Only the sizes count here; the entries stay at their defaults.
    common->arrEpisodeBackgroundSprite.resize(10);
    common->arrBoss.resize(5);
    engine::GameObject::Create("Background")->AddComponent<Background>();
    BuildStage();
    // Most cases start past the first-start lesson; the lesson cases clear this.
    PrefsManager::SetInt(PrefsManager::TUTORIAL_ROTATE_PLAYER, 1);
    UserInfoManager::Instance().LoadLocalData();
  }

  void TearDown() override {
    // The runtime was given a pointer to a member of this fixture, so the system is taken out
    // before the base tears down.
    rt().RemoveSystem(&tweens);
    GameFixture::TearDown();
  }

  void BuildStage() {
    using namespace Vellmora;
    engine::GameObject* root = engine::GameObject::Create("Stage");
    game = root->AddComponent<Game>();
    normal =
        engine::GameObject::Create("BrickController", root->transform())->AddComponent<BrickController>();
    boss = engine::GameObject::Create("BrickBossController", root->transform())
               ->AddComponent<BrickBossController>();
    engine::GameObject* playerObject = engine::GameObject::Create("Player", root->transform());
    player = playerObject->AddComponent<Player>();
    player->trajectories = engine::GameObject::Create("Trajectories", playerObject->transform());
    engine::GameObject* hud = engine::GameObject::Create("HUD", root->transform());
    // The HUD stays inactive while its parts are attached; Game's Show turns it on once everything
    // is wired.
    hud->SetActive(false);
    ui = hud->AddComponent<GameUI>();
    ui->inGameTreasureBox =
        engine::GameObject::Create("TreasureBox", hud->transform())->AddComponent<InGameTreasureBox>();
    ui->stageProgessBar =
        engine::GameObject::Create("ProgressBar", hud->transform())->AddComponent<StageProgessBar>();
    ui->buttonPause =
        engine::GameObject::Create("ButtonPause", hud->transform())->AddComponent<engine::Button>();
    ui->transHP = engine::GameObject::Create("HPBar", hud->transform())->transform();
    ui->textHP = engine::GameObject::Create("HPText", hud->transform())->AddComponent<engine::Text>();
    // The order fixes the indices in arrInGameSkill, and tests use them: 0 is THUNDER and 3 is
    // STOP.
    for (SkillManager::E_Skill s : {SkillManager::E_Skill::THUNDER, SkillManager::E_Skill::FIRE_RANDOM,
                                    SkillManager::E_Skill::ROCK, SkillManager::E_Skill::STOP}) {
      engine::GameObject* button = engine::GameObject::Create("Skill", hud->transform());
      InGameSkill* skill = button->AddComponent<InGameSkill>();
      skill->eSkill = s;
      skill->goUnlockEffect = engine::GameObject::Create("UnlockEffect", button->transform());
      ui->arrInGameSkill.push_back(skill);
    }
    // Game reaches its parts through these pointers, so they have to be set before the first Show
    // or ReadyGame.
    game->brickController = normal;
    game->brickBossController = boss;
    game->gameUI = ui;
    game->player = player;
  }

  // What the lobby does before it readies normal stage n (it offers no stage
  // past the furthest one).
  void StartNormal(int stage) {
    Vellmora::UserInfoManager& user = Vellmora::UserInfoManager::Instance();
    // Only ever raises the furthest stage: with 6 reached, StartNormal(2) leaves it at 6.
    if (user.currentStage() < stage) user.set_currentStage(stage);
    user.set_playStage(stage);
    game->Show();
    game->ReadyGame(Vellmora::Game::E_GameMode::NORMAL);
  }
  // What the boss-dungeon list does before it readies boss stage n.
  void StartBoss(int stage) {
    // The boss stage has to be set before ReadyGame, which picks the dungeon by it.
    Vellmora::UserInfoManager::Instance().set_currentBossStage(stage);
    game->Show();
    game->ReadyGame(Vellmora::Game::E_GameMode::BOSS_DUNGEON);
  }

  Vellmora::PopupManager* popups() { return Vellmora::PopupManager::Instance(); }
  bool Shown(Vellmora::E_Resource e) { return popups()->IsShow(e); }
  // Hiding a popup also sets off what follows its close, such as play after the ready popup.
  void HidePopup(Vellmora::E_Resource e) { popups()->Hide(e); }
  Vellmora::E_BGM Music() { return Vellmora::SoundManager::Instance()->bgm()->nowPlaying(); }

  engine::TweenSystem tweens;
  // These point to components of engine objects; the fixture does not delete them.
  Vellmora::GameManager* gm = nullptr;
  Vellmora::Game* game = nullptr;
  Vellmora::BrickController* normal = nullptr;
  Vellmora::BrickBossController* boss = nullptr;
  Vellmora::Player* player = nullptr;
  Vellmora::GameUI* ui = nullptr;
};

}  // namespace gametest
