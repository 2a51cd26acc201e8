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
// fixes the four levels instead.
//
//   fennrick-bot [--stages A-B] [--seeds N] [--lag N] [--levels P,S,R,H] [--assets DIR]
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/stage/StageSession.h"
#include "engine/core/Log.h"
#include "game/stage/GameManager.h"

namespace {

using Vellmora::content::StageSession;

struct Options {
  int first = 1;
  int last = 20;
  int seeds = 4;
  int lag = 0;
  bool fixedLevels = false;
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

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const std::string v = i + 1 < argc ? argv[i + 1] : "";
    if (a == "--stages" && Range(v, o.first, o.last) && o.first >= 1) {
      ++i;
    } else if (a == "--seeds" && Number(v, o.seeds) && o.seeds >= 1) {
      ++i;
    } else if (a == "--lag" && Number(v, o.lag) && o.lag >= 0) {
      ++i;
    } else if (a == "--levels" && Levels(v, o.levels)) {
      o.fixedLevels = true;
      ++i;
    } else if (a == "--assets" && !v.empty()) {
      o.assets = v;
      ++i;
    } else {
      o.error = "cannot use '" + a + (v.empty() ? "" : " " + v) + "'";
      break;
    }
  }
  return o;
}

// Items of one ability won before stage s, and the best level they merge into.
int PlausibleLevel(const Vellmora::GameManager& gm, int stage) {
  double items = 0.0;
  for (int s = 1; s < stage; ++s) {
    items += std::min(gm.initBrickCount + gm.brickIncreaseCountPerStage * (s - 1), gm.brickMaxCount) / 4.0;
  }
  return items < 1.0 ? 1 : std::min(30, static_cast<int>(std::floor(std::log2(items))) + 1);
}

struct Tally {
  int cleared = 0;
  int runs = 0;
  double seconds = 0.0;
  double balls = 0.0;
  double hpLeft = 0.0;
  double hits = 0.0;
};

std::string TempDir(int stage, int seed) {
  return (std::filesystem::temp_directory_path() /
          ("fennrick-bot-" + std::to_string(stage) + "-" + std::to_string(seed)))
      .string();
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  if (!o.error.empty()) {
    std::fprintf(stderr,
                 "fennrick-bot: %s\nusage: fennrick-bot [--stages A-B] [--seeds N] [--lag N] [--levels P,S,R,H] [--assets DIR]\n",
                 o.error.c_str());
    return 2;
  }
  engine::Log::SetConsoleLevel(engine::Log::Level::Error);
  std::printf("stage  levels  cleared   time(s)  balls  hits/ball  hp left/of\n");
  int stagesCleared = 0, stagesTried = 0;
  double allHits = 0.0, allBalls = 0.0;
  for (int stage = o.first; stage <= o.last; ++stage) {
    Tally t;
    StageSession::Levels levels = o.levels;
    for (int seed = 1; seed <= o.seeds; ++seed) {
      const std::string dir = TempDir(stage, seed);
      StageSession::Options so;
      so.host.runtime.dataDir = dir;
      so.host.runtime.assetsDir = o.assets;
      so.host.runtime.seed = static_cast<std::uint32_t>(seed * 7919 + stage);
      {
        StageSession session(so);
        if (!session.Boot()) {
          std::fprintf(stderr, "fennrick-bot: %s\n", session.error().c_str());
          return 1;
        }
        if (stage > StageSession::stageCount()) {
          std::fprintf(stderr, "fennrick-bot: the game has stages 1 to %d\n", StageSession::stageCount());
          return 2;
        }
        if (!o.fixedLevels) {
          const int l = std::max(1, PlausibleLevel(*Vellmora::GameManager::Instance(), stage) - o.lag);
          levels = {l, l, l, l};
        }
        StageSession::Equip(levels);
        session.StartNormal(stage);
        session.AttachBot();
        const StageSession::Outcome outcome = session.PlayToEnd(1800.0);
        ++t.runs;
        t.cleared += outcome == StageSession::Outcome::Cleared ? 1 : 0;
        t.seconds += session.playSeconds();
        t.balls += session.ballsThrown();
        t.hpLeft += session.hitPointsLeft();
        t.hits += session.damageDealt() / levels.power;
      }
      std::filesystem::remove_all(dir);
    }
    ++stagesTried;
    allHits += t.hits;
    allBalls += t.balls;
    stagesCleared += t.cleared == t.runs ? 1 : 0;
    std::printf("%5d  %d/%d/%d/%d  %3d/%-3d  %8.1f  %5.0f  %9.2f  %5.1f/%d\n", stage, levels.power, levels.speed,
                levels.rateOfFire, levels.hp, t.cleared, t.runs, t.seconds / t.runs, t.balls / t.runs,
                t.balls > 0.0 ? t.hits / t.balls : 0.0, t.hpLeft / t.runs, levels.hp);
    std::fflush(stdout);
  }
  std::printf("%d of %d stages cleared in every run; a ball hit %.2f bricks on average\n", stagesCleared, stagesTried,
              allBalls > 0.0 ? allHits / allBalls : 0.0);
  return 0;
}
