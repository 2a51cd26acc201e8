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
    // Share of shop visits (one a round in the lobby) that take a free advert pack.
    double freePackShare = 0.15;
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
  // The lessons of a new player, followed as one does: the button each points
  // at tapped once its lock is over, the drag lesson's two equal pieces dragged
  // together, the automatic merges waited out; the screen the lessons leave
  // open (merge, skills) used and closed. The first stage's lesson is the
  // stage's start and is left to PlayStage.
  void Tutorial();
  // Coins bought with jewels when a skill upgrade is short and a pack covers
  // it, now and then a free advert pack; every price and payout booked.
  void Shop();
  void UpgradeSkills();
  void Merge();
  // The next normal stage from its button (the last one again once all are
  // cleared), to its end and back to the lobby.
  Result PlayStage();
  // The next boss dungeon when it is open and the player looks ready; NotStarted otherwise.
  Result PlayBossIfReady();

  // A lesson's overlay is up; the lessons are under way (shown, or an automatic
  // merge running before the next one shows).
  static bool LessonShown();
  static bool InLessons();
  // One step of the lesson shown: its button tapped or its merge dragged; whether it did.
  bool FollowLesson();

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
  int lessons() const { return lessons_; }
  int packsBought() const { return packsBought_; }
  int freePacks() const { return freePacks_; }

 private:
  // From the ready popup to the stage's end; the clear rewards taken.
  Result PlayFromReady(int number, bool boss);
  // On the fail popup: continues when nearly won and affordable; whether it did.
  bool TryContinue(int number, bool boss);
  void TakeClearRewards();
  void WatchGift();
  // The merge screen's work once it is open: automatic merges, best items into the slots; then closed.
  void MergeBoards();
  // Two equal pieces of the shown board dragged one onto the other; whether a pair was found.
  bool DragPair();
  // On the open shop: a coin pack for jewels covering what is short; whether one was bought.
  bool BuyCoinPack(long long shortCoins);
  // On the open shop: the free advert pack of the tab ("Coin" or "Jewel"); whether it paid.
  bool TakeFreePack(bool coins);
  void Log(const char* format, ...) const;

  CampaignGame& game_;
  CampaignHands& hands_;
  CampaignReport& report_;
  CampaignLedger& ledger_;
  std::mt19937 rng_;
  std::FILE* log_;
  // The continue price last seen on the fail popup; coins kept back for one.
  long long continuePrice_ = 0;
  // Coins the cheapest skill upgrade wanted (a continue kept back) when last short of them; 0 when not short.
  long long wantedCoins_ = 0;
  // The jewels of the cheapest coin pack, once the shop has been seen; 0 before.
  long long cheapestPack_ = 0;
  // Per dungeon, the level sum of the last lost try.
  std::map<int, int> bossLostAt_;
  int strays_ = 0;
  int doubled_ = 0;
  int continues_ = 0;
  int chests_ = 0;
  int lessons_ = 0;
  int packsBought_ = 0;
  int freePacks_ = 0;
};

}  // namespace Vellmora::content
