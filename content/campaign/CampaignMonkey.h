#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Vellmora::content {

// Random input on the whole game from a seed: taps, drags and back keys over
// whatever screen is up, the services' modes switched at random and the game
// closed and started again now and then. Each second of game time it checks
// that coins and jewels are never negative, the saved progress never goes
// back and no popup is shown twice; every so often it stops and must get back
// to the lobby by back keys and taps on what is shown, within a bounded time.
// The same seed plays the same run.
class CampaignMonkey {
 public:
  struct Options {
    // Empty: a temporary folder, removed at the end.
    std::string dataDir;
    std::string assetsDir;
    std::uint32_t seed = 1;
    // Random inputs to make.
    int inputs = 1000;
    // The modes a service may be switched to, as "service:mode"; empty switches none.
    std::vector<std::string> serviceModes;
    // A player who has come some way: the stage and coins to start from (0: a new player).
    int startStage = 0;
    std::FILE* log = nullptr;
  };

  explicit CampaignMonkey(Options options);

  // 0 when no invariant broke, 1 on a fault, 2 when the game did not start.
  int Run();

  const std::vector<std::string>& faults() const { return faults_; }
  // One line of what the run did, then a "FAULT: ..." line per fault.
  std::string Summary() const;
  int taps() const { return taps_; }
  int drags() const { return drags_; }
  int backs() const { return backs_; }
  int relaunches() const { return relaunches_; }
  int switches() const { return switches_; }
  int recoveries() const { return recoveries_; }
  long long frames() const { return frames_; }

 private:
  void Fault(const std::string& what);
  // The invariants of one moment.
  void Check();

  Options options_;
  std::vector<std::string> faults_;
  int taps_ = 0;
  int drags_ = 0;
  int backs_ = 0;
  int relaunches_ = 0;
  int switches_ = 0;
  int recoveries_ = 0;
  long long frames_ = 0;
  int bestStage_ = 0;
  int bestBoss_ = 0;
  int input_ = 0;
};

}  // namespace Vellmora::content
