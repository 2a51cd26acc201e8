#pragma once
#include <cstdint>
#include <string>

#include "content/stage/StageSession.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace stagetest {

using Vellmora::content::StageSession;

struct BotResult {
  bool booted = false;
  std::string error;
  StageSession::Outcome outcome = StageSession::Outcome::Playing;
  double seconds = 0.0;
  int32_t balls = 0;
  float hp = 0.0f;
};

// A headless stage world in English on the shipped assets, from a fixed seed.
inline StageSession::Options TestOptions(const std::string& dataDir, std::uint32_t seed) {
  StageSession::Options o;
  o.host.runtime.dataDir = dataDir;
  o.host.runtime.assetsDir = FENNRICK_ASSETS_DIR;
  o.host.runtime.language = "en";
  o.host.runtime.seed = seed;
  return o;
}

// The bot plays one normal stage headless, in a fresh data folder, from a
// fixed seed and with the given levels equipped, until the stage ends.
inline BotResult PlayWithBot(int32_t stage, std::uint32_t seed, const StageSession::Levels& levels = {},
                             double maxSeconds = 900.0) {
  testsupport::TempDir data;
  StageSession::Options o = TestOptions(data.str(), seed);
  BotResult r;
  StageSession session(o);
  r.booted = session.Boot();
  r.error = session.error();
  if (!r.booted) return r;
  StageSession::Equip(levels);
  session.StartNormal(stage);
  session.AttachBot();
  r.outcome = session.PlayToEnd(maxSeconds);
  r.seconds = session.playSeconds();
  r.balls = session.ballsThrown();
  r.hp = session.hitPointsLeft();
  return r;
}

}  // namespace stagetest
