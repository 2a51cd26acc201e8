// The balancing report: the bot plays normal stages headless with the
// abilities a player plausibly has on reaching each stage, from several seeds,
// and prints how often each stage is cleared, how long it takes and what is
// left of the thrower's hit points.
//
// The plausible player has merged every item won so far: each brick of the
// stages before drops one level-1 item of one of the four abilities, two items
// of a level make one of the next, and the best of each ability is equipped.
//
// --lag N takes N levels off that player (a player who merges less), --levels
// fixes the four levels instead. --draw gives each seed a player of its own:
// the abilities of the bricks before are drawn as the game draws them, so the
// four levels differ between abilities and seeds (the levels column then shows
// their means). --bosses A-B plays boss dungeons instead, each with the levels
// of the player who has just reached the stage that opens it. --speeds adds the ball speeds seen in play:
// the speed balls are thrown at, the fastest ball of any frame, the typical one
// (the median over played frames of each frame's fastest ball) and the share
// of frames whose fastest ball beats the throw by more than 5%.
//
//   fennrick-bot [--stages A-B | --bosses A-B] [--seeds N] [--lag N] [--levels P,S,R,H] [--draw] [--speeds]
//   [--assets DIR]
//
// --campaign, --soak and --monkey play the whole game instead (CampaignCommand.cpp).
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "content/stage/StageSession.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/Ball.h"
#include "game/stage/GameManager.h"
#include "game/stage/Player.h"
#include "tools/bot/CampaignCommand.h"

namespace {

using Vellmora::content::StageSession;

constexpr const char* kUsage =
    "usage: fennrick-bot [--stages A-B | --bosses A-B] [--seeds N] [--lag N] [--levels P,S,R,H] [--draw] "
    "[--speeds] "
    "[--assets DIR]\n";
constexpr const char* kHelp =
    "Plays normal stages headless with the abilities a merging player would have and prints\n"
    "how often each is cleared, how long it takes and what is left of the hit points.\n"
    "  --stages A-B      the stages to play (default 1-20); A alone plays one stage\n"
    "  --bosses A-B      play boss dungeons A to B instead, with the levels of the stage opening each\n"
    "  --seeds N         runs per stage, each from its own seed (default 4)\n"
    "  --lag N           take N levels off the plausible player\n"
    "  --levels P,S,R,H  play with these power, speed, rate-of-fire and hit-point levels (1 to 30)\n"
    "  --draw            give each seed a player of its own, abilities drawn as the game drops them\n"
    "  --speeds          add the ball speeds seen in play\n"
    "  --assets DIR      read the game's data files from DIR\n"
    "  --help            show this help\n";

struct Options {
  int first = 1;
  int last = 20;
  int seeds = 4;
  int lag = 0;
  bool fixedLevels = false;
  bool speeds = false;
  bool draw = false;
  bool help = false;
  bool bosses = false;
  StageSession::Levels levels;
  std::string assets;
  std::string error;
};

bool Number(const std::string& text, int& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

bool Range(const std::string& text, int& a, int& b) {
  const auto dash = text.find('-');
  if (dash == std::string::npos) return Number(text, a) && Number(text, b = a);
  return Number(text.substr(0, dash), a) && Number(text.substr(dash + 1), b) && a <= b;
}

bool Levels(const std::string& text, StageSession::Levels& out) {
  int v[4];
  std::size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = i < 3 ? text.find(',', at) : text.size();
    if (comma == std::string::npos || !Number(text.substr(at, comma - at), v[i]) || v[i] < 1 || v[i] > 30) return false;
    at = comma + 1;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool TakesAValue(const std::string& option) {
  return option == "--stages" || option == "--bosses" || option == "--seeds" || option == "--lag" ||
         option == "--levels" || option == "--assets";
}

// Why value is wrong for option, or empty; fills o.
std::string Take(const std::string& option, const std::string& value, Options& o) {
  const std::string given = ", not '" + value + "'";
  if (option == "--stages") {
    return Range(value, o.first, o.last) && o.first >= 1 ? "" : "--stages needs A or A-B from 1" + given;
  }
  if (option == "--bosses") {
    o.bosses = true;
    return Range(value, o.first, o.last) && o.first >= 1 ? "" : "--bosses needs A or A-B from 1" + given;
  }
  if (option == "--seeds") {
    return Number(value, o.seeds) && o.seeds >= 1 ? "" : "--seeds needs a number of runs from 1" + given;
  }
  if (option == "--lag") {
    return Number(value, o.lag) && o.lag >= 0 ? "" : "--lag needs a number of levels from 0" + given;
  }
  if (option == "--levels") {
    o.fixedLevels = true;
    return Levels(value, o.levels) ? "" : "--levels needs four levels from 1 to 30 as P,S,R,H" + given;
  }
  std::error_code ec;
  o.assets = value;
  return std::filesystem::is_directory(value, ec) ? "" : "--assets needs an existing folder" + given;
}

// Checks what it can without the game; CheckAgainstTheGame checks the stages.
Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc && o.error.empty(); ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--draw") {
      o.draw = true;
    } else if (a == "--speeds") {
      o.speeds = true;
    } else if (!TakesAValue(a)) {
      o.error = "unknown option '" + a + "'";
    } else if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) {
      // An option in the value's place is a forgotten value.
      o.error = "option " + a + " needs a value";
    } else {
      o.error = Take(a, argv[++i], o);
    }
  }
  return o;
}

int BrickCount(const Vellmora::GameManager& gm, int stage) {
  return std::min(gm.initBrickCount + gm.brickIncreaseCountPerStage * (stage - 1), gm.brickMaxCount);
}

// The best level n items of level 1 merge into: two of a level make one of the next.
int LevelOf(double items) {
  return items < 1.0 ? 1 : std::min(30, static_cast<int>(std::floor(std::log2(items))) + 1);
}

// Each destroyed brick drops one level-1 item of the ability it carries, a
// quarter of them of each ability; the items of the stages before s merged.
int PlausibleLevel(const Vellmora::GameManager& gm, int stage) {
  double items = 0.0;
  for (int s = 1; s < stage; ++s) items += BrickCount(gm, s) / 4.0;
  return LevelOf(items);
}

// One player's own drops: stage 1 hands its first bricks out in blocks of
// four per ability, later bricks carry a random one, as the game draws them.
StageSession::Levels DrawnLevels(const Vellmora::GameManager& gm, int stage, std::uint32_t seed, int lag) {
  constexpr int kTutorialBlock = 4;
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> ability(0, 3);
  int items[4] = {};
  for (int s = 1; s < stage; ++s) {
    for (int b = 0; b < BrickCount(gm, s); ++b) {
      ++items[s == 1 && b < 4 * kTutorialBlock ? b / kTutorialBlock : ability(rng)];
    }
  }
  auto level = [lag](int n) { return std::max(1, LevelOf(n) - lag); };
  return {level(items[0]), level(items[1]), level(items[2]), level(items[3])};
}

struct Tally {
  int cleared = 0;
  int runs = 0;
  double seconds = 0.0;
  double balls = 0.0;
  double skills = 0.0;
  double hpLeft = 0.0;
  double hits = 0.0;
  double levelSum[4] = {};
  float thrownSpeed = 0.0f;
  float maxSpeed = 0.0f;
  // The fastest ball of every played frame with a ball in flight, over all runs.
  std::vector<float> frameMax;

  float TypicalSpeed() {
    if (frameMax.empty()) return 0.0f;
    auto middle = frameMax.begin() + static_cast<std::ptrdiff_t>(frameMax.size() / 2);
    std::nth_element(frameMax.begin(), middle, frameMax.end());
    return *middle;
  }
  // Share of those frames whose fastest ball beats the throw by more than 5%.
  double FastShare() const {
    if (frameMax.empty()) return 0.0;
    const auto fast = std::count_if(frameMax.begin(), frameMax.end(), [this](float v) { return v > thrownSpeed * 1.05f; });
    return 100.0 * static_cast<double>(fast) / static_cast<double>(frameMax.size());
  }
};

// The fastest ball in flight now, 0 when none is.
float FastestBall(const StageSession& session) {
  float fastest = 0.0f;
  for (const engine::Ref<Vellmora::Ball>& ref : session.scene().player->ballPool()) {
    const Vellmora::Ball* ball = ref.get();
    if (ball == nullptr || !ball->gameObject()->activeInHierarchy()) continue;
    if (const engine::Rigidbody2D* body = ball->rigidBody()) fastest = std::max(fastest, body->velocity().magnitude());
  }
  return fastest;
}

// Plays as PlayToEnd does, one frame at a time, watching the balls when asked.
StageSession::Outcome Play(StageSession& session, bool watchSpeeds, Tally& t) {
  constexpr double kMaxSeconds = 1800.0;
  constexpr double kFrame = 1.0 / 60.0;
  while (session.outcome() == StageSession::Outcome::Playing && session.playSeconds() < kMaxSeconds) {
    session.host().Step(kFrame);
    if (!watchSpeeds || session.outcome() != StageSession::Outcome::Playing) continue;
    const float fastest = FastestBall(session);
    if (fastest <= 0.0f) continue;
    t.frameMax.push_back(fastest);
    t.maxSpeed = std::max(t.maxSpeed, fastest);
  }
  return session.outcome();
}

// Named by the process too, so reports run side by side never share a folder.
std::string TempDir(int stage, int seed) {
  return (std::filesystem::temp_directory_path() / ("fennrick-bot-" + std::to_string(getpid()) + "-" +
                                                    std::to_string(stage) + "-" + std::to_string(seed)))
      .string();
}

StageSession::Levels ChooseLevels(const Options& o, int stage, int seed) {
  const Vellmora::GameManager& gm = *Vellmora::GameManager::Instance();
  if (o.fixedLevels) return o.levels;
  if (o.draw) return DrawnLevels(gm, stage, static_cast<std::uint32_t>(seed), o.lag);
  const int l = std::max(1, PlausibleLevel(gm, stage) - o.lag);
  return {l, l, l, l};
}

// One run of one stage from one seed; false when the game cannot be played.
bool PlayOnce(const Options& o, int stage, int seed, Tally& t) {
  const std::string dir = TempDir(stage, seed);
  StageSession::Options so;
  so.host.runtime.dataDir = dir;
  so.host.runtime.assetsDir = o.assets;
  so.host.runtime.seed = static_cast<std::uint32_t>(seed * 7919 + stage);
  bool ok = true;
  {
    StageSession session(so);
    if (!session.Boot()) {
      std::fprintf(stderr, "fennrick-bot: %s\n", session.error().c_str());
      ok = false;
    } else {
      // A dungeon is played by the player who has just reached the stage opening it.
      const Vellmora::GameManager& gm = *Vellmora::GameManager::Instance();
      const int reached =
          o.bosses ? std::max(1, gm.bossDungeonList[static_cast<std::size_t>(stage - 1)].unlockStage) : stage;
      const StageSession::Levels levels = ChooseLevels(o, reached, seed);
      StageSession::Equip(levels);
      if (o.bosses) {
        session.StartBoss(stage);
      } else {
        session.StartNormal(stage);
      }
      session.AttachBot();
      t.thrownSpeed = Vellmora::UserInfoManager::Instance().GetSpeed();
      const StageSession::Outcome outcome = Play(session, o.speeds, t);
      ++t.runs;
      t.cleared += outcome == StageSession::Outcome::Cleared ? 1 : 0;
      t.seconds += session.playSeconds();
      t.balls += session.ballsThrown();
      t.skills += session.skillsFired();
      t.hpLeft += session.hitPointsLeft();
      // Every blow of a ball takes exactly the power level off a brick.
      t.hits += session.damageDealt() / levels.power;
      const int each[4] = {levels.power, levels.speed, levels.rateOfFire, levels.hp};
      for (int i = 0; i < 4; ++i) t.levelSum[i] += each[i];
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return ok;
}

// Boots the game once before any row is printed: its data must load and the stages
// asked for must exist. The reason when not, else empty.
std::string CheckAgainstTheGame(const Options& o) {
  const std::string dir = TempDir(0, 0);
  StageSession::Options so;
  so.host.runtime.dataDir = dir;
  so.host.runtime.assetsDir = o.assets;
  std::string error;
  {
    StageSession session(so);
    if (!session.Boot()) {
      error = session.error();
    } else if (o.bosses && o.last > StageSession::bossDungeonCount()) {
      const std::string asked =
          std::to_string(o.first) + (o.first == o.last ? "" : "-" + std::to_string(o.last));
      error = "--bosses " + asked + ": the game has boss dungeons 1 to " +
              std::to_string(StageSession::bossDungeonCount());
    } else if (!o.bosses && o.last > StageSession::stageCount()) {
      const std::string asked =
          std::to_string(o.first) + (o.first == o.last ? "" : "-" + std::to_string(o.last));
      error =
          "--stages " + asked + ": the game has stages 1 to " + std::to_string(StageSession::stageCount());
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return error;
}

void PrintRow(const Options& o, int stage, Tally& t) {
  const double n = t.runs;
  if (o.draw) {
    std::printf("%5d  %.1f/%.1f/%.1f/%.1f", stage, t.levelSum[0] / n, t.levelSum[1] / n, t.levelSum[2] / n,
                t.levelSum[3] / n);
  } else {
    std::printf("%5d  %.0f/%.0f/%.0f/%.0f", stage, t.levelSum[0] / n, t.levelSum[1] / n, t.levelSum[2] / n,
                t.levelSum[3] / n);
  }
  std::printf("  %3d/%-3d  %8.1f  %5.0f  %6.1f  %9.2f  %5.1f/%.*f", t.cleared, t.runs, t.seconds / n, t.balls / n,
              t.skills / n, t.balls > 0.0 ? t.hits / t.balls : 0.0, t.hpLeft / n, o.draw ? 1 : 0,
              t.levelSum[3] / n);
  if (o.speeds) {
    const double share = t.FastShare();
    std::printf("    %6.0f  %7.0f  %7.0f  %4.1f%%", t.thrownSpeed, t.maxSpeed, t.TypicalSpeed(), share);
  }
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  // Real time from here, the game's data loading included.
  const auto started = std::chrono::steady_clock::now();
  if (fennrick::bot::IsCampaignCommand(argc, argv)) return fennrick::bot::RunCampaignCommand(argc, argv);
  const Options o = Parse(argc, argv);
  if (!o.error.empty()) {
    std::fprintf(stderr, "fennrick-bot: %s\n%s", o.error.c_str(), kUsage);
    return 2;
  }
  if (o.help) {
    std::printf("%s%s", kUsage, kHelp);
    return 0;
  }
  engine::Log::SetConsoleLevel(engine::Log::Level::Error);
  // Every run writes into a temporary folder deleted after it: no save here needs the disk.
  engine::AtomicFile::SetDurable(false);
  if (const std::string error = CheckAgainstTheGame(o); !error.empty()) {
    std::fprintf(stderr, "fennrick-bot: %s\n", error.c_str());
    return 2;
  }
  std::printf("%s  levels  cleared   time(s)  balls  skills  hits/ball  hp left/of%s\n", o.bosses ? " boss" : "stage",
              o.speeds ? "  thrown  fastest  typical  >5%" : "");
  int stagesCleared = 0, stagesTried = 0;
  double allHits = 0.0, allBalls = 0.0, allSeconds = 0.0;
  for (int stage = o.first; stage <= o.last; ++stage) {
    Tally t;
    for (int seed = 1; seed <= o.seeds; ++seed) {
      if (!PlayOnce(o, stage, seed, t)) return 1;
    }
    ++stagesTried;
    allHits += t.hits;
    allBalls += t.balls;
    allSeconds += t.seconds;
    stagesCleared += t.cleared == t.runs ? 1 : 0;
    PrintRow(o, stage, t);
  }
  std::printf("%d of %d %s cleared in every run; a ball hit %.2f bricks on average\n", stagesCleared,
              stagesTried, o.bosses ? "boss dungeons" : "stages", allBalls > 0.0 ? allHits / allBalls : 0.0);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%.1f s of play in %.2f s of real time, start-up included: %.0f x real time\n", allSeconds,
              wall, wall > 0.0 ? allSeconds / wall : 0.0);
  return 0;
}
