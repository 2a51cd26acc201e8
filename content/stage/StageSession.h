#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "content/stage/StageScene.h"
#include "engine/host/EngineHost.h"

namespace Vellmora {
struct GameBalance;
}  // namespace Vellmora

namespace Vellmora::content {

class ArtSet;
class GameBoot;
class StageBot;

// One world that plays the game, for the game itself, the bot, the tools, the
// tests and the benchmark: boots the engine and either the whole game through
// its root scene (start-up, lobby, popups: the game as a player meets it) or
// only the stage screen on the game's tables, pictures and balancing, where a
// stage starts at once (as the ready popup's closing would) and stays at its
// clear or fail.
class StageSession {
 public:
  enum class Outcome { Playing, Cleared, Failed };

  // The four equipped ability levels.
  struct Levels {
    int32_t power = 1;
    int32_t speed = 1;
    int32_t rateOfFire = 1;
    int32_t hp = 1;
  };

  struct Options {
    engine::EngineHost::Options host;
    // Loads or synthesizes the sound set on a worker and binds it once ready
    // (sounds play nothing until then; silent runs skip it).
    bool sound = false;
    // False: effects without their pictures and particles (see StageSceneBuilder).
    bool effectTemplates = true;
    // Runs before the balancing is applied, with the tables loaded: fills the
    // shared pictures. Unset: the game's art set (BindSharedArt).
    std::function<void()> bindResources;
    // The whole game: the root scene's start-up, the lobby, the stage flow
    // through its popups (ready, pause, clear, fail), rewards paid through the
    // currency bar, and back to the lobby. False: the bare stage screen, as the
    // bot, the tools and outcome() expect.
    bool popups = false;
    // With popups: false makes a player past every lesson (tests of other
    // parts of the whole game). The bare stage never has lessons.
    bool lessons = true;
  };

  explicit StageSession(Options options);
  ~StageSession();
  StageSession(const StageSession&) = delete;
  StageSession& operator=(const StageSession&) = delete;

  // Loads everything and builds the stage; false with the reason in error().
  bool Boot(int maxFrames = 600);
  // Readies normal stage n. Without popups it starts at once (the bare stage
  // has no lessons); with them it is started from the lobby, the ready popup
  // shows and play begins when it closes (or the first-start lesson shows).
  void StartNormal(int32_t nStage_);
  // Readies boss dungeon n (1-based) the same ways, whatever the player's
  // progress (a developer's shortcut, as StartNormal is for stages).
  void StartBoss(int32_t nDungeon_);
  // Equips the levels as the ability slots would (written to the player's settings).
  static void Equip(const Levels& levels);
  // A bot takes the finger from now on.
  StageBot* AttachBot();
  // A banner over the board at clear and fail; a tap then plays the stage again.
  // For runs without popups.
  void AttachResultBanner();
  // The normal stage last started.
  int32_t stage() const { return stage_; }

  // Normal stages with a table in the balancing: 1 to stageCount().
  static int32_t stageCount();
  // Boss dungeons in the balancing: 1 to bossDungeonCount().
  static int32_t bossDungeonCount();
  // The boss dungeon last started; 0 after a normal stage.
  int32_t boss() const { return boss_; }

  Outcome outcome() const;
  static const char* OutcomeName(Outcome outcome);
  // Seconds of game time since the stage started.
  double playSeconds() const;
  int32_t ballsThrown() const;
  // Skills fired in this stage, by tap or automatically, all four together.
  int32_t skillsFired() const;
  float hitPointsLeft() const;
  // Hit points taken off the bricks of this stage so far (the last blow counted whole).
  double damageDealt() const;

  // Plays until the stage ends or maxSeconds of game time pass, in fixed frames.
  Outcome PlayToEnd(double maxSeconds, double frameSeconds = 1.0 / 60.0);

  // Draw order of the popups' canvas: above the world, the HUD and the result banner.
  static constexpr int POPUP_SORTING_ORDER = 200;

  engine::EngineHost& host() { return *host_; }
  const StageScene& scene() const { return scene_; }
  const std::string& error() const { return error_; }

  // The game's art set, loaded from the art cache (or drawn) once per process and kept.
  static const ArtSet& SharedArt();
  // Fills the shared picture registry and the stage's pictures from it.
  static void BindSharedArt();

  // Keeps only the episodes whose stages the balancing has tables for.
  static void FitEpisodeArtToBalance(const GameBalance& balance);
  // The popup templates, the canvas with the popup host, the currency bar
  // among the popups, the flying goods above them and the input cover on top.
  static void BuildPopupLayer();

  // Puts the game's process-wide state back as at start-up (fresh plain
  // singletons, the fixed user id); sessions made one after another call it.
  static void ResetProcessState();

 private:
  // The whole game through its root scene: start-up, lobby, popups.
  bool BootGame(int maxFrames);
  static void CancelLobbyLesson();

  Options options_;
  std::unique_ptr<engine::EngineHost> host_;
  StageScene scene_;
  std::string error_;
  double startTime_ = 0.0;
  int32_t stage_ = 1;
  int32_t boss_ = 0;
};

}  // namespace Vellmora::content
