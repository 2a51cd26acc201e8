#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "content/campaign/CampaignReport.h"

namespace Vellmora::content {

class CampaignGame;
class CampaignHands;
class CampaignLedger;

// A plausible free player on the real screens: plays the next stage from the
// lobby with the bot aiming, takes the clear popup's rewards (now and then
// doubled by the advert), merges after each stage, upgrades skills it can
// afford, opens the chest whenever it is ready, fights boss dungeons once its
// levels suggest it can win, and buys a continue with coins when a stage is
// nearly won. Every reward and price it sees goes into the ledger, every try
// into the report. A popup it did not expect is closed by its button (by
// name) or the back key, and logged.
class CampaignPlayer {
 public:
  enum class Result { Cleared, Failed, NotStarted };

  struct Habits {
    // Share of stage clears whose coins the player doubles with the advert.
    double doubleCoinsShare = 0.35;
    // Share of the stage's bricks destroyed from which a failed stage is continued.
    double continueFrom = 0.8;
    // A try given up after this much game time (the bot cannot lose by waiting).
    double stageLimitSeconds = 1800.0;
    // Sum of the four levels gained since the last lost try before a dungeon is fought again.
    int bossLevelsGain = 2;
  };

  CampaignPlayer(CampaignGame& game, CampaignHands& hands, CampaignReport& report, CampaignLedger& ledger,
                 std::uint32_t seed, std::FILE* log);

  Habits habits;

  // Closes whatever is up (rewards taken, stray popups pressed) until the
  // lobby shows with nothing over it; false when it did not within the time.
  bool ToLobby(double maxSeconds = 120.0);
  // The lobby's screens between stages, in a player's order.
  void VisitLobby();
  void OpenChest();
  // The tutorial's lessons: nothing while the root scene passes them itself.
  void Tutorial();
  // Coins bought with jewels when they help: nothing while the shop has no screen.
  void Shop();
  void UpgradeSkills();
  void Merge();
  // The next normal stage from its button (the last one again once all are
  // cleared), to its end and back to the lobby.
  Result PlayStage();
  // The next boss dungeon when it is open and the player looks ready; NotStarted otherwise.
  Result PlayBossIfReady();

  // Presses a button (by name) of the popup or lesson on top, or the back key;
  // what it did, empty when nothing was up.
  std::string PressStray();
  // The lobby shows and no popup is over it.
  static bool AtLobby();
  // What is up now, for a message: the popup on top, an advert, the cover, the stage.
  static std::string DescribeScreen();

  CampaignReport::Snapshot Snapshot() const;
  int strays() const { return strays_; }
  int doubled() const { return doubled_; }
  int continues() const { return continues_; }
  int chests() const { return chests_; }

 private:
  // From the ready popup to the stage's end; the clear rewards taken.
  Result PlayFromReady(int number, bool boss);
  // On the fail popup: continues when nearly won and affordable; whether it did.
  bool TryContinue(int number, bool boss);
  void TakeClearRewards();
  void WatchGift();
  void Log(const char* format, ...) const;

  CampaignGame& game_;
  CampaignHands& hands_;
  CampaignReport& report_;
  CampaignLedger& ledger_;
  std::mt19937 rng_;
  std::FILE* log_;
  // The continue price last seen on the fail popup; coins kept back for one.
  long long continuePrice_ = 0;
  // Per dungeon, the level sum of the last lost try.
  std::map<int, int> bossLostAt_;
  int strays_ = 0;
  int doubled_ = 0;
  int continues_ = 0;
  int chests_ = 0;
};

}  // namespace Vellmora::content
