#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace Vellmora::content {

// What a campaign showed: each stage's and dungeon's tries and play time, and
// the player at each hour played. Prints the progression table and draws it.
class CampaignReport {
 public:
  // The player as the campaign last saw them.
  struct Snapshot {
    double hours = 0.0;
    int stage = 1;   // the stage to play next
    int bosses = 0;  // boss dungeons cleared
    int levels[4] = {1, 1, 1, 1};
    int skills[4] = {1, 1, 1, 1};
    long long coins = 0;
    long long jewels = 0;
  };
  struct Stage {
    int number = 0;
    bool boss = false;
    int tries = 0;
    int continues = 0;
    double playSeconds = 0.0;  // in the stage itself, all tries
    bool cleared = false;
    Snapshot atClear;
  };

  // One try of a normal stage or dungeon: its play seconds and whether it was won.
  void Try(int number, bool boss, double playSeconds, bool cleared, const Snapshot& now);
  void Continued(int number, bool boss);
  // The player now; an hour row is written for each hour passed since the last.
  void Observe(const Snapshot& now);

  const std::vector<Stage>& stages() const { return stages_; }
  const std::vector<Stage>& bosses() const { return bosses_; }
  const std::vector<Snapshot>& hours() const { return hours_; }
  const Snapshot& last() const { return last_; }
  // The normal stages cleared, from 1 without a gap.
  int stagesCleared() const;
  int bossesCleared() const;
  int mostTries() const;

  // The progression table: per hour, then per band of stages, then the dungeons.
  void Print(std::FILE* out, int band = 10) const;
  // Stage reached against hours played above, tries per stage below; false with the reason.
  bool Plot(const std::string& path, std::string* error) const;

 private:
  Stage& Entry(int number, bool boss);

  std::vector<Stage> stages_;
  std::vector<Stage> bosses_;
  std::vector<Snapshot> hours_;
  Snapshot last_;
};

}  // namespace Vellmora::content
