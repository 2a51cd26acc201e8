#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "content/campaign/CampaignLedger.h"
#include "content/campaign/CampaignReport.h"

namespace Vellmora::content {

// The whole game played end to end by a campaign player, from a fresh data
// folder: a few sessions a day, the game closed between them while the wall
// clock moves on, each session a round of lobby screens, a boss dungeon when
// ready, the next stage and the merge screen. The ledger is checked in the
// lobby after every stage and after every relaunch.
//
// The soak plays a given number of stages in one process with a relaunch
// every few stages and watches memory, live objects, pools and save files:
// flat after warm-up, progress never back, the ledger balanced.
class CampaignBot {
 public:
  struct Options {
    // Empty: a temporary folder, removed at the end.
    std::string dataDir;
    std::string assetsDir;
    std::uint32_t seed = 1;
    // Stop after this many hours played (0: no limit).
    double hours = 0.0;
    // Stop once the first this many stages are cleared (0: no limit; all stages and dungeons end it anyway).
    int stages = 0;
    // Soak: this many stage plays, a relaunch after every relaunchEvery.
    int soak = 0;
    int relaunchEvery = 5;
    // A day: this many sessions of about sessionMinutes of play.
    int sessionsPerDay = 3;
    double sessionMinutes = 25.0;
    // Every action of the player; null for none.
    std::FILE* log = nullptr;
  };

  // One figure of the soak, taken in the lobby before a relaunch.
  struct Sample {
    int plays = 0;
    // A boss dungeon was fought in this launch: its boss and escorts stay made until the next.
    bool dungeon = false;
    long long rssKiB = 0;
    long long objects = 0;
    long long ballPool = 0;
    long long brickPool = 0;
    long long saveBytes = 0;
    // The desktop stand-ins' call logs and the crash reporter's notes, which grow by design.
    long long logBytes = 0;
  };

  explicit CampaignBot(Options options);

  // 0 when the run held together, 1 on a fault (ledger, progress, growth, a
  // stuck screen), 2 when the game did not start.
  int Run();

  const CampaignReport& report() const { return report_; }
  const CampaignLedger& ledger() const { return ledger_; }
  const std::vector<Sample>& samples() const { return samples_; }
  const std::vector<std::string>& faults() const { return faults_; }
  int plays() const { return plays_; }
  int relaunches() const { return relaunches_; }
  long long frames() const { return frames_; }
  int strays() const { return strays_; }
  int lessons() const { return lessons_; }
  int packsBought() const { return packsBought_; }
  int freePacks() const { return freePacks_; }
  int chests() const { return chests_; }
  int doubled() const { return doubled_; }
  int continues() const { return continues_; }

  // Prints the soak's figures and whether they stayed flat.
  void PrintSoak(std::FILE* out) const;
  // The resident memory of this process in KiB; 0 where unknown.
  static long long ResidentKiB();
  // Bytes of the files under the folder: the logs (*.jsonl, *.log) or everything else.
  static long long FolderBytes(const std::string& dir, bool logs);
  // Game objects in every loaded scene, active or not.
  static long long LiveObjects();

 private:
  bool Done() const;
  void Fault(const std::string& what);
  // The saved progress as read back now; a fault when it went back.
  void CheckProgress(const char* when);
  void CheckLedger(const char* when);
  // The soak's flatness over the samples; faults for what grew.
  void CheckFlat();

  Options options_;
  CampaignReport report_;
  CampaignLedger ledger_;
  std::vector<Sample> samples_;
  std::vector<std::string> faults_;
  double playedHours_ = 0.0;
  int plays_ = 0;
  int relaunches_ = 0;
  int reinstalls_ = 0;
  long long frames_ = 0;
  int strays_ = 0;
  int lessons_ = 0;
  int packsBought_ = 0;
  int freePacks_ = 0;
  int chests_ = 0;
  int doubled_ = 0;
  int continues_ = 0;
  int bestStage_ = 0;
  int bestBoss_ = 0;
  bool dungeonThisLaunch_ = false;
};

}  // namespace Vellmora::content
