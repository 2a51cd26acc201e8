/*
 * Drives the game from launch to lobby, answers the back key, and tears the session down for a
 * restart. Waking starts a routine that sets the user ids and starts the services; the SDK's
 * callback then runs OnVellmoraInitialize, which loads the save data, brings up the managers and
 * shows the lobby. Until _bStarted is set, Update watches the table load for an error, and a
 * failure is kept in _strFailure. Reconnect resets the stores and queues the load of the restart
 * scene.
 */
#include "game/framework/Container.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "game/audio/SoundManager.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/JsonManager.h"
#include "game/data/LocalizationManager.h"
#include "game/data/TableManager.h"
#include "game/data/Table_stringtableRow.h"
#include "game/framework/Debug.h"
#include "game/framework/EngineThread.h"
#include "game/framework/TimerManager.h"
#include "game/framework/Utility.h"
#include "game/framework/VellmoraSDK.h"
#include "game/lobby/CoverManager.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/lobby/TutorialManager.h"
#include "game/save/LocalDataManager.h"
#include "game/save/LocalPacketManager.h"
#include "game/save/PrefsManager.h"
#include "game/save/SkillManager.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AdvertManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/InAppPurchaser.h"
#include "game/stage/Game.h"
#include "game/ui/PopupCommon.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

namespace {
constexpr const char* USER_ID = "uid";
}  // namespace

bool Container::IsDesiredRatio(int width, int height) {
  // A screen without a width counts as fitting, which avoids the division by zero and leaves the
  // letter box off.
  if (width <= 0) return true;
  return static_cast<float>(height) / static_cast<float>(width) < DESIRED_RATIO;
}

bool Container::IsDesiredRatio() { return IsDesiredRatio(engine::Screen::width(), engine::Screen::height()); }

void Container::VellmoraAwake() {
  SingletonForSceneObject<Container>::VellmoraAwake();
  // A launch in the same process (a relaunched session) asks the store afresh.
  InAppPurchaser::Clear();
  if (goInitScreen) goInitScreen->SetActive(true);
  // The letter box shows when height divided by width reaches DESIRED_RATIO or more.
  if (goLetterBox) goLetterBox->SetActive(!IsDesiredRatio());
  StartRoutine(VellmoraAwakeRoutine());
}

engine::Routine Container::VellmoraAwakeRoutine() {
  co_await engine::NextFrame{};
  // At the first start there is no restart scene to unload; that is fine.
  if (engine::SceneManager::GetSceneByName(RECONNECT_SCENE_NAME) != nullptr)
    engine::SceneManager::UnloadScene(RECONNECT_SCENE_NAME);
  Step("SetUID");
  // The three stores get their user id before the services start and well before LoadLocalData
  // reads the save.
  LocalPacketManager::Instance().SetUID(USER_ID);
  LocalDataManager::Instance().SetUID(USER_ID);
  PrefsManager::SetUID(USER_ID);
  Step("AdvertManager.Initialize");
  AdvertManager::Instance().Initialize(nullptr);
  Step("VellmoraSDK.Initialize");
  // Startup continues in OnVellmoraInitialize when this callback comes; this routine ends here.
  VellmoraSDK::Instance()->Initialize([this] { OnVellmoraInitialize(); });
}

void Container::Update() {
  // A table that fails stops the load without a callback; the error screen takes over.
  if (!_bStarted && _strFailure.empty()) {
    if (TableManager* tables = TableManager::singletonInstance();
        tables != nullptr && !tables->loadError().empty())
      Fail(tables->loadError());
  }
  BackKey();
}

void Container::OnVellmoraInitialize() {
  Step("tables loaded");
  if (onTablesLoaded) {
    // A non-empty answer is the reason to stop. _bStarted then stays false, so the back key does
    // not offer the quit question.
    if (std::string why = onTablesLoaded(); !why.empty()) {
      Fail(why);
      return;
    }
  }
  Step("UserInfoManager.LoadLocalData");
  // Comes after the tables and before the managers and the lobby; CheckFirstLesson and the
  // analytics properties also run later than this.
  UserInfoManager::Instance().LoadLocalData();
  Step("TimerManager.SetInterval(1)");
  TimerManager::Instance()->SetInterval(1.0f);
  Step("SoundManager.Initialize");
  SoundManager::Instance()->Initialize();
  Step("SkillManager.Initialize");
  SkillManager::Instance().Initialize();
  Step("TopGoodsUI.Initialize");
  if (TopGoodsUI* bar = TopGoodsUI::singletonInstance()) bar->Initialize();
  Step("Lobby.Show");
  if (Lobby* lobby = Lobby::singletonInstance()) lobby->Show();
  Step("Game.Hide");
  if (Game* game = Game::singletonInstance()) game->Hide();
  // Ends the watch for table errors in Update and lets the back key ask about quitting.
  _bStarted = true;
  Step("AnalyticsManager.Initialize");
  AnalyticsManager::Initialize([this] { OnInitializeAnalytics(); });
  StartRoutine(DestroyInitScreenRoutine());
  // The first lesson must not wait on a service that may never answer.
  StartRoutine(FirstLessonRoutine());
}

engine::Routine Container::DestroyInitScreenRoutine() {
  co_await engine::WaitForSeconds{INIT_SCREEN_SECONDS};
  if (goInitScreen) engine::Destroy(goInitScreen.get());
  Step("init screen removed");
}

engine::Routine Container::FirstLessonRoutine() {
  // Whichever comes first, this wait or the analytics callback, runs the check; the other then
  // finds it done.
  co_await engine::WaitForSecondsRealtime{FIRST_LESSON_WAIT_SECONDS};
  CheckFirstLesson();
}

void Container::OnInitializeAnalytics() {
  Step("analytics ready");
  AnalyticsManager::SetUserId(Utility::GetDeviceID());
  AnalyticsManager::SetUserProperty("episode", UserInfoManager::Instance().currentEpisode());
  AnalyticsManager::SetZone();
  CheckFirstLesson();
}

void Container::CheckFirstLesson() {
  if (_bFirstLessonChecked) return;
  // Set before the check, so that a second call arriving from within it returns at once.
  _bFirstLessonChecked = true;
  Step("TutorialManager.Check(PLAY_CLICK)");
  TutorialManager::Check(TutorialManager::E_Phase::PLAY_CLICK);
}

void Container::OnInitLobby() { OnSequenceNotice(); }

void Container::Fail(const std::string& reason_) {
  _strFailure = reason_;
  Debug::LogError("the game cannot start: " + reason_);
  if (onStartupFailed) onStartupFailed(reason_);
}

void Container::BackKey() {
  // The key goes to the first taker in a fixed order: cover, tutorial, top popup, lobby, running
  // game. Each earlier one keeps it from those behind.
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  CoverManager* cover = CoverManager::singletonInstance();
  if (cover != nullptr && cover->IsShowInHierarchy()) return;
  if (TutorialManager::singletonInstance() != nullptr && TutorialManager::isPlaying()) return;
  if (PopupManager* host = PopupManager::singletonInstance()) {
    if (AbstractPopup* top = host->currentPopup(); top != nullptr && top->gameObject()->activeInHierarchy()) {
      // An active popup swallows the key even when it does not react to it, so nothing behind it
      // opens or pauses.
      if (top->isApplyAndroidBackButton()) top->AndroidBackButton();
      return;
    }
  }
  Game* game = Game::singletonInstance();
  // With no game on show the key means leaving the app, but only after startup has finished.
  if (game == nullptr || !game->IsShow()) {
    if (_bStarted) ShowQuitQuestion();
    return;
  }
  // No pausing in the first stage.
  if (game->eState() != Game::E_State::PLAYING || UserInfoManager::Instance().playStage() <= 1) return;
  // The pause popup appears only if the game agreed to pause.
  if (game->Pause()) PopupManager::Instance()->Show(E_Resource::PopupGamePause);
}

void Container::ShowQuitQuestion() {
  auto* popup = PopupManager::Instance()->Show<PopupCommon>(E_Resource::PopupCommon);
  if (popup == nullptr) return;
  const Table_stringtableRow* row = TableManager::Instance()->GetstringtableRow(QUIT_QUESTION_STRING_ID);
  // Without the string row the question still opens, with an empty text, so the player can still
  // quit.
  popup->Set(row != nullptr ? row->GetLocalString() : std::string())
      ->Set(
          PopupCommon::E_Size::SMALL, PopupCommon::E_Button::CANCEL_OK, nullptr,
          [] { engine::Application::Quit(); }, nullptr);
}

void Container::Reconnect() { StartRoutine(ReconnectRoutine()); }

engine::Routine Container::ReconnectRoutine() {
  for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
  if (uiCamera) uiCamera->set_enabled(false);
  // The managers are reached through singletonInstance() with a null check, so a restart also
  // works when one of them does not exist.
  if (PopupManager* host = PopupManager::singletonInstance()) host->HideAll();
  if (SoundManager* sound = SoundManager::singletonInstance(); sound != nullptr && sound->bgm() != nullptr)
    sound->bgm()->Stop();
  if (AssetBundleManager* bundles = AssetBundleManager::singletonInstance()) bundles->UnloadAll();
  // Nothing saved is lost: the stores only forget their user id and reopen at the next start.
  engine::PlayerPrefs::Save();
  // Runs after PlayerPrefs::Save, so pending values are written out before the stores are reset.
  LocalPacketManager::Instance().NewInstance();
  LocalDataManager::Instance().NewInstance();
  PrefsManager::Reset();
  JsonManager::Instance().NewInstance();
  LocalizationManager::Instance().NewInstance();
  InAppPurchaser::Clear();
  // Takes effect at once, not at the end of the frame. From here on the routine uses no member of
  // this object.
  if (goContainerBindingList) engine::DestroyImmediate(goContainerBindingList.get());
  // Loading "Reconnect" alone takes this scene down, this routine's host with
  // it: the main-thread queue, which outlives scene loads, does it next frame.
  EngineThread::Instance();
  // The lambda captures nothing, so it can still run after this object is gone.
  EngineThread::AddThread(
      [] { engine::SceneManager::LoadScene(RECONNECT_SCENE_NAME, engine::LoadSceneMode::Single); });
}

}  // namespace Vellmora
