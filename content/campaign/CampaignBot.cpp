#include "content/campaign/CampaignBot.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "content/campaign/CampaignGame.h"
#include "content/campaign/CampaignHands.h"
#include "content/campaign/CampaignPlayer.h"
#include "content/script/ObjectPath.h"
#include "content/stage/StageSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/lobby/TutorialManager.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/BrickController.h"
#include "game/stage/Player.h"

namespace Vellmora::content {

namespace {

constexpr double kDaySeconds = 24.0 * 3600.0;
// The soak's game stays closed this long between its launches: the chest comes back.
constexpr double kSoakClosedSeconds = 3600.0;
// The address sanitizer keeps freed memory in quarantine: resident memory
// climbs by design there and says nothing of leaks (it reports those itself).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryMeasured = false;
#else
constexpr bool kMemoryMeasured = true;
#endif
// A player who gets nowhere this many rounds in a row is stuck.
constexpr int kStuckRounds = 5;

std::string TempDataDir(std::uint32_t seed) {
  std::random_device entropy;
  return (std::filesystem::temp_directory_path() /
          ("fennrick-campaign-" + std::to_string(seed) + "-" + std::to_string(entropy())))
      .string();
}

}  // namespace

CampaignBot::CampaignBot(Options options) : options_(std::move(options)) {}

long long CampaignBot::ResidentKiB() {
#ifdef __linux__
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = 0;
  if (statm >> size >> resident) return resident * 4;  // pages of 4 KiB
#endif
  return 0;
}

long long CampaignBot::FolderBytes(const std::string& dir, bool logs) {
  std::error_code ec;
  long long bytes = 0;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string ext = it->path().extension().string();
    if ((ext == ".jsonl" || ext == ".log") == logs) bytes += static_cast<long long>(it->file_size(ec));
  }
  return bytes;
}

long long CampaignBot::LiveObjects() {
  long long n = 0;
  ObjectPath::ForEach(
      [&n](engine::GameObject&, int) {
        ++n;
        return true;
      },
      false);
  return n;
}

void CampaignBot::Fault(const std::string& what) {
  if (faults_.size() < 50) faults_.push_back(what);
  if (options_.log != nullptr) std::fprintf(options_.log, "FAULT: %s\n", what.c_str());
}

void CampaignBot::CheckProgress(const char* when) {
  const UserInfoManager& u = UserInfoManager::Instance();
  if (u.currentStage() < bestStage_) {
    Fault(std::string(when) + ": the stage went back from " + std::to_string(bestStage_) + " to " +
          std::to_string(u.currentStage()));
  }
  if (u.clearedBossStage() < bestBoss_) {
    Fault(std::string(when) + ": the dungeons cleared went back from " + std::to_string(bestBoss_) + " to " +
          std::to_string(u.clearedBossStage()));
  }
  bestStage_ = std::max(bestStage_, u.currentStage());
  bestBoss_ = std::max(bestBoss_, u.clearedBossStage());
}

void CampaignBot::CheckLedger(const char* when) {
  if (const std::string why = ledger_.Check(); !why.empty()) Fault(std::string(when) + ": ledger: " + why);
}

bool CampaignBot::Done() const {
  if (options_.soak > 0) return plays_ >= options_.soak;
  if (options_.hours > 0.0 && playedHours_ >= options_.hours) return true;
  const int cleared = report_.stagesCleared();
  if (options_.stages > 0 && cleared >= options_.stages) return true;
  // The whole game done: every stage and every dungeon.
  return cleared >= StageSession::stageCount() && StageSession::stageCount() > 0 &&
         report_.bossesCleared() >= StageSession::bossDungeonCount();
}

int CampaignBot::Run() {
  const bool temporary = options_.dataDir.empty();
  CampaignGame::Options go;
  go.dataDir = temporary ? TempDataDir(options_.seed) : options_.dataDir;
  go.assetsDir = options_.assetsDir;
  go.seed = options_.seed;
  int status = 0;
  {
    CampaignGame game(go);
    CampaignHands hands(game);
    CampaignPlayer player(game, hands, report_, ledger_, options_.seed, options_.log);
    if (!game.Launch()) {
      Fault("the game did not start: " + game.error());
      status = 2;
    } else {
      hands.Until([] { return CampaignPlayer::AtLobby(); }, 30.0);
      // A player looks at the lobby a moment; the adverts load meanwhile.
      hands.Wait(3.0);
      ledger_.Open();
      CheckProgress("start");
      double sessionStart = game.playedSeconds();
      int sessions = 0;
      int idle = 0;
      int sinceRelaunch = 0;
      int playsAtLaunch = 0;
      while (!Done() && faults_.size() < 20) {
        const int stageBefore = UserInfoManager::Instance().currentStage();
        const int bossBefore = UserInfoManager::Instance().clearedBossStage();
        player.VisitLobby();
        const bool soaking = options_.soak > 0;
        // Past the last stage the soak replays it; a campaign has nothing more to win there.
        const bool stagesLeft = soaking || report_.stagesCleared() < StageSession::stageCount();
        CampaignPlayer::Result boss = player.PlayBossIfReady();
        CampaignPlayer::Result stage = CampaignPlayer::Result::NotStarted;
        if (stagesLeft && !Done()) stage = player.PlayStage();
        if (stage != CampaignPlayer::Result::NotStarted) ++plays_;
        if (boss != CampaignPlayer::Result::NotStarted) {
          dungeonThisLaunch_ = true;
          if (soaking) ++plays_;
        }
        player.Merge();
        player.ToLobby();
        // Coins and jewels fly to the bar before they count.
        hands.Wait(2.0);
        CheckLedger("after a stage");
        CheckProgress("after a stage");
        // Every lesson is followed where it comes; only the first stage's waits for its play.
        if (CampaignPlayer::InLessons() && UserInfoManager::Instance().currentStage() > 1) {
          const TutorialManager* lessons = TutorialManager::singletonInstance();
          Fault(std::string("after a stage: a lesson is left under way (") +
                TutorialManager::PhaseName(lessons->ePhase()) + ")");
        }
        report_.Observe(player.Snapshot());
        playedHours_ = game.playedSeconds() / 3600.0;
        const bool moved = UserInfoManager::Instance().currentStage() != stageBefore ||
                           UserInfoManager::Instance().clearedBossStage() != bossBefore;
        const bool played =
            stage != CampaignPlayer::Result::NotStarted || boss != CampaignPlayer::Result::NotStarted;
        idle = played || moved ? 0 : idle + 1;
        if (idle >= kStuckRounds) {
          Fault("stuck: nothing could be played from the lobby " + std::to_string(idle) + " times in a row");
          break;
        }
        // The player closes the game: after a few stages in the soak, at the end of a session otherwise.
        ++sinceRelaunch;
        double closed = -1.0;
        if (soaking) {
          if (sinceRelaunch >= options_.relaunchEvery) closed = kSoakClosedSeconds;
        } else if (game.playedSeconds() - sessionStart >= options_.sessionMinutes * 60.0 ||
                   game.session().host().runtime().quitRequested()) {
          ++sessions;
          const double gap = kDaySeconds / std::max(1, options_.sessionsPerDay);
          closed = std::max(600.0, gap - (game.playedSeconds() - sessionStart));
        }
        // A soak that has won everything starts over as a new install: a won
        // stage cannot be played again from the lobby.
        const bool complete =
            soaking && UserInfoManager::Instance().currentStage() > StageSession::stageCount() &&
            UserInfoManager::Instance().clearedBossStage() >= StageSession::bossDungeonCount();
        if (complete) closed = kSoakClosedSeconds;
        if (closed < 0.0 || Done()) continue;
        // A launch that played nothing (the soak starting over) says nothing of growth.
        const bool sample = soaking && plays_ > playsAtLaunch;
        playsAtLaunch = plays_;
        if (sample) {
          Sample s;
          s.plays = plays_;
          s.dungeon = dungeonThisLaunch_;
          s.rssKiB = ResidentKiB();
          s.objects = LiveObjects();
          const StageScene& scene = game.session().scene();
          s.ballPool = scene.player != nullptr ? static_cast<long long>(scene.player->ballPool().size()) : 0;
          s.brickPool = scene.brickController != nullptr
                            ? static_cast<long long>(scene.brickController->brickPool().size())
                            : 0;
          samples_.push_back(s);
        }
        sinceRelaunch = 0;
        dungeonThisLaunch_ = false;
        if (complete && options_.log != nullptr)
          std::fprintf(options_.log, "all won: the soak starts over\n");
        if (!(complete ? game.Reinstall(closed) : game.Relaunch(closed))) {
          Fault("the relaunched game did not start: " + game.error());
          status = 2;
          break;
        }
        ++relaunches_;
        if (sample) {
          samples_.back().saveBytes = FolderBytes(go.dataDir, false);
          samples_.back().logBytes = FolderBytes(go.dataDir, true);
        }
        hands.Until([] { return CampaignPlayer::AtLobby(); }, 30.0);
        hands.Wait(3.0);
        if (complete) {
          ++reinstalls_;
          bestStage_ = 0;
          bestBoss_ = 0;
          ledger_.Open();
        }
        CheckProgress("after a relaunch");
        CheckLedger("after a relaunch");
        sessionStart = game.playedSeconds();
      }
      (void)sessions;
      playedHours_ = game.playedSeconds() / 3600.0;
      report_.Observe(player.Snapshot());
      frames_ = static_cast<long long>(game.playedSeconds() / CampaignGame::FRAME_SECONDS + 0.5);
      strays_ = player.strays();
      lessons_ = player.lessons();
      packsBought_ = player.packsBought();
      freePacks_ = player.freePacks();
      chests_ = player.chests();
      doubled_ = player.doubled();
      continues_ = player.continues();
    }
  }
  if (options_.soak > 0) CheckFlat();
  if (temporary) {
    std::error_code ignored;
    std::filesystem::remove_all(go.dataDir, ignored);
  }
  if (status == 0 && !faults_.empty()) status = 1;
  return status;
}

void CampaignBot::CheckFlat() {
  // Launches with a dungeon and without are compared among themselves. The
  // first half of each warms up (pools fill, caches load); after it nothing
  // may grow much.
  for (const bool dungeon : {false, true}) {
    std::vector<const Sample*> kind;
    for (const Sample& s : samples_) {
      if (s.dungeon == dungeon) kind.push_back(&s);
    }
    if (kind.size() < 2) continue;
    const std::size_t warm = std::max<std::size_t>(1, kind.size() / 2);
    Sample peak;
    for (std::size_t i = 0; i < warm; ++i) {
      peak.rssKiB = std::max(peak.rssKiB, kind[i]->rssKiB);
      peak.objects = std::max(peak.objects, kind[i]->objects);
      peak.ballPool = std::max(peak.ballPool, kind[i]->ballPool);
      peak.brickPool = std::max(peak.brickPool, kind[i]->brickPool);
      peak.saveBytes = std::max(peak.saveBytes, kind[i]->saveBytes);
    }
    for (std::size_t i = warm; i < kind.size(); ++i) {
      const Sample& s = *kind[i];
      const std::string at = "after " + std::to_string(s.plays) + " plays: ";
      // Memory may wobble with the allocator, never climb: a quarter and 32 MiB over the warm peak.
      if (kMemoryMeasured && peak.rssKiB > 0 && s.rssKiB > peak.rssKiB + peak.rssKiB / 4 + 32 * 1024)
        Fault(at + "memory grew from " + std::to_string(peak.rssKiB) + " KiB to " + std::to_string(s.rssKiB) +
              " KiB");
      // Objects follow what the stages reached bring (skills, brick kinds, the
      // effects they pool): a quarter over the warm peak at most.
      if (s.objects > peak.objects + peak.objects / 4 + 100)
        Fault(at + "live objects grew from " + std::to_string(peak.objects) + " to " +
              std::to_string(s.objects));
      if (s.ballPool > peak.ballPool + peak.ballPool / 10 + 10)
        Fault(at + "the ball pool grew from " + std::to_string(peak.ballPool) + " to " +
              std::to_string(s.ballPool));
      if (s.brickPool > peak.brickPool + peak.brickPool / 10 + 20)
        Fault(at + "the brick pool grew from " + std::to_string(peak.brickPool) + " to " +
              std::to_string(s.brickPool));
      // The boards hold at most their tiles; the other saves stay put.
      if (s.saveBytes > peak.saveBytes * 2 + 64 * 1024)
        Fault(at + "the save files grew from " + std::to_string(peak.saveBytes) + " to " +
              std::to_string(s.saveBytes) + " bytes");
    }
  }
}

void CampaignBot::PrintSoak(std::FILE* out) const {
  std::fprintf(out, "soak: %d plays, %d relaunches (%d of them new installs), %lld frames (%.1f h of play)\n",
               plays_, relaunches_, reinstalls_, frames_, static_cast<double>(frames_) / 60.0 / 3600.0);
  std::fprintf(out,
               "plays  dungeon  memory(KiB)  objects  ball pool  brick pool  saves(bytes)  logs(bytes)\n");
  for (const Sample& s : samples_) {
    std::fprintf(out, "%5d  %7s  %11lld  %7lld  %9lld  %10lld  %12lld  %11lld\n", s.plays,
                 s.dungeon ? "yes" : "no", s.rssKiB, s.objects, s.ballPool, s.brickPool, s.saveBytes,
                 s.logBytes);
  }
  long long peak = 0;
  for (const Sample& s : samples_) peak = std::max(peak, s.rssKiB);
  if (samples_.size() >= 2) {
    std::fprintf(out,
                 "peak memory %lld KiB; from the first sample to the last: memory %+lld KiB, objects %+lld\n",
                 peak, samples_.back().rssKiB - samples_.front().rssKiB,
                 samples_.back().objects - samples_.front().objects);
  }
}

}  // namespace Vellmora::content
