/*
 * Drives the game with seeded random input and watches that a few rules hold. Run launches a game
 * on its data folder, then draws one action per input: tap, drag, back key, wait, service switch
 * or relaunch. The frame watcher calls Check between and during those actions, and at intervals a
 * CampaignPlayer must find the way back to the lobby. Broken rules go through Fault into one list,
 * which ends the run at 20 entries and sets the exit status.
 */
#include "content/campaign/CampaignMonkey.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <system_error>

#include "content/campaign/CampaignGame.h"
#include "content/campaign/CampaignHands.h"
#include "content/campaign/CampaignLedger.h"
#include "content/campaign/CampaignPlayer.h"
#include "content/campaign/CampaignReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "game/save/UserInfoManager.h"
#include "game/services/ServiceModes.h"
#include "game/ui/PopupManager.h"

namespace Vellmora::content {

namespace {

// Inputs between two stops where the way back to the lobby is tried.
constexpr int kRecoverEvery = 40;
// The way back may take this long: a stage in play is paused and left, a
// reward popup waits for its flights, an advert runs out.
constexpr double kRecoverSeconds = 120.0;

}  // namespace

CampaignMonkey::CampaignMonkey(Options options) : options_(std::move(options)) {}

void CampaignMonkey::Fault(const std::string& what) {
  const std::string at =
      "input " + std::to_string(input_) + " (seed " + std::to_string(options_.seed) + "): ";
  // The list stops at 20, which is also where Run ends its loop; the log still gets later ones.
  if (faults_.size() < 20) faults_.push_back(at + what);
  if (options_.log != nullptr) std::fprintf(options_.log, "FAULT: %s%s\n", at.c_str(), what.c_str());
}

// Compares the save with the highest stage and dungeon seen so far. Those marks only rise, so
// progress that fell is reported again at each check until it recovers.
void CampaignMonkey::Check() {
  UserInfoManager& u = UserInfoManager::Instance();
  if (u.coin() < 0) Fault("coins went negative: " + std::to_string(u.coin()));
  if (u.jewel() < 0) Fault("jewels went negative: " + std::to_string(u.jewel()));
  if (u.currentStage() < bestStage_)
    Fault("the stage went back from " + std::to_string(bestStage_) + " to " +
          std::to_string(u.currentStage()));
  if (u.clearedBossStage() < bestBoss_)
    Fault("the dungeons cleared went back from " + std::to_string(bestBoss_) + " to " +
          std::to_string(u.clearedBossStage()));
  bestStage_ = std::max(bestStage_, u.currentStage());
  bestBoss_ = std::max(bestBoss_, u.clearedBossStage());
  PopupManager* host = PopupManager::singletonInstance();
  if (host == nullptr) return;
  std::map<std::string, int> shown;
  engine::Transform* t = host->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* child = t->GetChild(i)->gameObject();
    // Reported when the count reaches exactly 2, so three copies of one popup give a single fault
    // per check.
    if (child->activeInHierarchy() && ++shown[child->name()] == 2)
      Fault("two of " + child->name() + " are shown");
  }
}

int CampaignMonkey::Run() {
  const bool temporary = options_.dataDir.empty();
  CampaignGame::Options go;
  // The random number keeps two runs with the same seed out of each other's folder; it does not
  // feed the run's own draws.
  go.dataDir =
      temporary
          ? (std::filesystem::temp_directory_path() / ("fennrick-monkey-" + std::to_string(options_.seed) +
                                                       "-" + std::to_string(std::random_device{}())))
                .string()
          : options_.dataDir;
  go.assetsDir = options_.assetsDir;
  go.seed = options_.seed;
  int status = 0;
  {
    // These live in an inner scope so that the game is gone before its data folder is deleted
    // below.
    CampaignGame game(go);
    CampaignHands hands(game);
    CampaignReport report;
    CampaignLedger ledger;
    CampaignPlayer player(game, hands, report, ledger, options_.seed, options_.log);
    std::mt19937 rng(options_.seed);
    // The taps, drags, waits and choices all draw from this one generator, so adding, removing or
    // reordering a draw changes the rest of the run for a given seed.
    auto uniform = [&rng](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    int frame = 0;
    hands.watcher = [&] {
      ++frames_;
      // Every 60th frame, counted over the whole run, including frames stepped inside a tap or by
      // the player.
      if (++frame % 60 == 0) Check();
    };
    if (!game.Launch()) {
      Fault("the game did not start: " + game.error());
      status = 2;
    } else {
      hands.Until([] { return CampaignPlayer::AtLobby(); }, 30.0);
      if (options_.startStage > 1) {
        UserInfoManager::Instance().set_currentStage(options_.startStage);
        UserInfoManager::Instance().set_coin(5000);
      }
      // input_ is a member so that Fault can name the input during which a check failed.
      for (input_ = 1; input_ <= options_.inputs && faults_.size() < 20; ++input_) {
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        const engine::Vector2 at{static_cast<float>(uniform(0.0, w)), static_cast<float>(uniform(0.0, h))};
        // One draw picks the action by thresholds: 62% taps, 15% drags, 10% back keys, 8% waits,
        // 3% service switches and 2% relaunches. A pick of 0.80, for example, is a back key.
        const double pick = uniform(0.0, 1.0);
        if (options_.log != nullptr)
          std::fprintf(options_.log, "input %d: %.2f at (%.0f, %.0f) on %s\n", input_, pick,
                       static_cast<double>(at.x), static_cast<double>(at.y),
                       CampaignPlayer::DescribeScreen().c_str());
        if (pick < 0.62) {
          hands.TapAt(at);
          ++taps_;
        } else if (pick < 0.77) {
          const engine::Vector2 to{static_cast<float>(uniform(0.0, w)), static_cast<float>(uniform(0.0, h))};
          hands.DragAt(at, to, uniform(0.05, 1.0));
          ++drags_;
        } else if (pick < 0.87) {
          hands.Back();
          ++backs_;
        } else if (pick < 0.95) {
          hands.Wait(uniform(0.1, 3.0));
        } else if (pick < 0.98) {
          if (!options_.serviceModes.empty()) {
            const std::string& choice = options_.serviceModes[std::uniform_int_distribution<std::size_t>(
                0, options_.serviceModes.size() - 1)(rng)];
            // A choice without a colon is passed over, and only a switch that Set accepts is
            // counted.
            const std::size_t colon = choice.find(':');
            std::string why;
            if (colon != std::string::npos &&
                ServiceModes::Set(choice.substr(0, colon), choice.substr(colon + 1), &why)) {
              ++switches_;
              if (options_.log != nullptr)
                std::fprintf(options_.log, "input %d: service %s\n", input_, choice.c_str());
            }
          }
        } else {
          // The game stays closed for up to two hours, drawn in seconds.
          const double closed = uniform(0.0, 7200.0);
          if (options_.log != nullptr)
            std::fprintf(options_.log, "input %d: relaunch after %.0f s\n", input_, closed);
          if (!game.Relaunch(closed)) {
            Fault("the relaunched game did not start: " + game.error());
            status = 2;
            break;
          }
          ++relaunches_;
          hands.Until([] { return CampaignPlayer::AtLobby(); }, 30.0);
          // Checked right after the relaunch, so progress lost between saving and loading is tied
          // to this input.
          Check();
        }
        // A quit asked for by a tap: the player starts the game again.
        if (game.session().host().runtime().quitRequested()) {
          if (!game.Relaunch(1.0)) {
            Fault("the relaunched game did not start: " + game.error());
            status = 2;
            break;
          }
          ++relaunches_;
        }
        // With 1000 inputs this comes 25 times. The attempt is counted before it is made, so
        // recoveries include the failed ones.
        if (input_ % kRecoverEvery == 0) {
          ++recoveries_;
          if (!player.ToLobby(kRecoverSeconds))
            Fault("the lobby did not come back within " + std::to_string(static_cast<int>(kRecoverSeconds)) +
                  " s: " + CampaignPlayer::DescribeScreen() + " (adverts " + ServiceModes::Get("adverts") +
                  ")");
        }
      }
      // Skipped after a fault, since the run has already failed and the lobby may be out of reach.
      if (faults_.empty() && !player.ToLobby(kRecoverSeconds))
        Fault("the lobby did not come back at the end: " + CampaignPlayer::DescribeScreen());
    }
    // The watcher refers to locals of this block, so it is dropped before they go.
    hands.watcher = nullptr;
  }
  // A run that switched nothing leaves the service modes as it found them.
  if (switches_ > 0) ServiceModes::ResetAll();
  if (temporary) {
    // With an error code the removal does not throw, so a leftover folder cannot change the
    // result.
    std::error_code ignored;
    std::filesystem::remove_all(go.dataDir, ignored);
  }
  // A failed start keeps its 2; recorded faults only raise a 0 to 1.
  if (status == 0 && !faults_.empty()) status = 1;
  return status;
}

std::string CampaignMonkey::Summary() const {
  char line[256];
  std::snprintf(
      line, sizeof line,
      "monkey (seed %u): %d taps, %d drags, %d back keys, %d service switches, %d relaunches, %d returns to"
      " the lobby, %lld frames; %zu faults\n",
      options_.seed, taps_, drags_, backs_, switches_, relaunches_, recoveries_, frames_, faults_.size());
  // Faults are appended outside the fixed buffer, so their length is not cut.
  std::string text = line;
  for (const std::string& fault : faults_) text += "FAULT: " + fault + "\n";
  return text;
}

}  // namespace Vellmora::content
