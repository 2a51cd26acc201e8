#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "content/stage/StageSession.h"

namespace Vellmora::content {

class StageBot;

// The whole game for a campaign run: one data folder, launched, shut down and
// launched again as a player's phone would, with the wall clock moving with
// the frames played and jumping over the hours the game stays closed.
// Ownership: the game owns its session; anything holding the session or its
// objects lets go before Relaunch.
class CampaignGame {
 public:
  static constexpr double FRAME_SECONDS = 1.0 / 60.0;

  struct Options {
    std::string dataDir;
    std::string assetsDir;
    std::uint32_t seed = 1;
  };

  explicit CampaignGame(Options options);
  // Puts the wall clock back as it was before the run.
  ~CampaignGame();
  CampaignGame(const CampaignGame&) = delete;
  CampaignGame& operator=(const CampaignGame&) = delete;

  // The first launch; false with the reason in error().
  bool Launch();
  // Shuts the game down, lets the seconds pass on the wall clock and starts it
  // again on the same data; false with the reason in error().
  bool Relaunch(double closedSeconds);
  // As Relaunch, on an emptied data folder: the app installed anew.
  bool Reinstall(double closedSeconds);
  // One frame of play (the wall clock moves with it).
  void Step();

  StageSession& session() { return *session_; }
  // The bot of this launch: made with it, switched off until asked.
  StageBot& bot() { return *bot_; }
  // Game seconds stepped over all launches: the hours a player has played.
  double playedSeconds() const { return playedSeconds_; }
  // Launches so far, the first included.
  int launches() const { return launches_; }
  const std::string& error() const { return error_; }
  const std::string& dataDir() const { return options_.dataDir; }

 private:
  bool Boot();

  Options options_;
  std::unique_ptr<StageSession> session_;
  StageBot* bot_ = nullptr;
  double playedSeconds_ = 0.0;
  double clockStart_ = 0.0;
  double clockOffsetBefore_ = 0.0;
  int launches_ = 0;
  std::string error_;
};

}  // namespace Vellmora::content
