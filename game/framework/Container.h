#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/SingletonForSceneObject.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Vellmora {

// The root of the game's one scene, "Container": runs the start-up sequence,
// owns the cameras, the start-up screen and the letterbox, answers the back
// key for the whole game, and restarts the game in place through the almost
// empty scene "Reconnect".
//
// Start-up: the start-up screen shows at creation; one frame later the user id
// is set on the stores and the framework loads the language, fonts and tables;
// once they are in, the scene's resources are bound and the balancing applied
// (onTablesLoaded), the player's progress loaded, sound, skills and the
// currency bar initialised, the lobby shown and the stage hidden; the start-up
// screen goes 0.2 s later. A table or data file that cannot be loaded stops
// the sequence there and hands the reason to onStartupFailed.
class Container : public SingletonForSceneObject<Container> {
 public:
  static constexpr const char* SCENE_NAME = "Container";
  static constexpr const char* RECONNECT_SCENE_NAME = "Reconnect";
  // Screens this tall or taller than wide (the float nearest 404/225) show the letterbox.
  static constexpr float DESIRED_RATIO = 1.7955556f;
  static constexpr int32_t QUIT_QUESTION_STRING_ID = 130002;
  static constexpr float INIT_SCREEN_SECONDS = 0.2f;
  // The first lesson waits this long for the analytics service's answer, then starts anyway.
  static constexpr float FIRST_LESSON_WAIT_SECONDS = 3.0f;

  // Set in the scene; the scene owns them.
  engine::Ref<engine::GameObject> goLetterBox;
  engine::Ref<engine::GameObject> goContainerBindingList;
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::GameObject> goInitScreen;

  // Set by the scene's builder. Runs once the tables are loaded, before
  // anything reads pictures or balancing; a non-empty answer is why the game
  // cannot start.
  std::function<std::string()> onTablesLoaded;
  // Shows why the game cannot start; nothing else starts.
  std::function<void(const std::string& reason)> onStartupFailed;

  void VellmoraAwake() override;
  void Update() override;

  // Height / width below the letterbox threshold.
  static bool IsDesiredRatio();
  static bool IsDesiredRatio(int width, int height);
  // Runs the sequenced notice service; no start-up path calls it.
  void OnInitLobby();
  void OnSequenceNotice() {}
  // Restarts the game in place; what is saved in files and settings survives.
  void Reconnect();

  // The start-up through; false while it runs or after it failed.
  bool isStarted() const { return _bStarted; }
  const std::string& failure() const { return _strFailure; }
  // The steps of the start-up as they ran, for tests and the log.
  const std::vector<std::string>& startupSteps() const { return _listStep; }

 private:
  engine::Routine VellmoraAwakeRoutine();
  void OnVellmoraInitialize();
  engine::Routine DestroyInitScreenRoutine();
  engine::Routine FirstLessonRoutine();
  void OnInitializeAnalytics();
  void CheckFirstLesson();
  engine::Routine ReconnectRoutine();
  void BackKey();
  void ShowQuitQuestion();
  void Fail(const std::string& reason_);
  void Step(const char* name_) { _listStep.emplace_back(name_); }

  bool _bStarted = false;
  bool _bFirstLessonChecked = false;
  std::string _strFailure;
  std::vector<std::string> _listStep;
};

}  // namespace Vellmora
