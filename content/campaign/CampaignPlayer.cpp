/*
 * Plays the campaign as a person would, choosing what to press from the popups, lessons and prices
 * on screen. ToLobby is the common ground: it repeats PressStray until nothing covers the lobby,
 * and most visits begin and end with it. Stages run from the ready popup through PlayFromReady,
 * where a bot throws while this class handles lessons, continues and rewards. Amounts read off the
 * screen are booked in the ledger as they are won or spent. wantedCoins_, continuePrice_ and
 * cheapestPack_ carry prices from one visit to the next.
 */
#include "content/campaign/CampaignPlayer.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <vector>

#include "content/campaign/CampaignGame.h"
#include "content/campaign/CampaignHands.h"
#include "content/campaign/CampaignLedger.h"
#include "content/script/ObjectPath.h"
#include "content/stage/StageBot.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/E_Resource.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/TutorialManager.h"
#include "game/merge/AbilitySlot.h"
#include "game/merge/MergeInventory.h"
#include "game/merge/MergeObject.h"
#include "game/merge/PopupMerge.h"
#include "game/save/SkillManager.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameUI.h"
#include "game/stage/StageProgessBar.h"
#include "game/ui/AbstractPopup.h"
#include "game/ui/PopupManager.h"

namespace Vellmora::content {

namespace {

// The index doubles as E_Ability and as the PerKind slot, and the name is part of object paths, so
// neither order nor spelling can change alone.
constexpr std::array<const char*, 4> kKinds = {"Power", "Speed", "RateOfFire", "HP"};
constexpr std::array<const char*, 4> kSkillRows = {"SkillRowThunder", "SkillRowFireRandom", "SkillRowRock",
                                                   "SkillRowStop"};
// The buttons that close a popup, in the order a player would try them.
// Home first: the pause menu's close button resumes the stage. Cancel before
// apply: a question's apply may be "quit the game".
constexpr std::array<const char*, 7> kCloseButtons = {
    "ButtonHome", "ButtonClose", "ButtonX", "ButtonCancel", "ButtonOne", "ButtonResume", "ButtonApply"};

bool IsShown(E_Resource e) {
  PopupManager* host = PopupManager::singletonInstance();
  return host != nullptr && host->IsShow(e);
}

// A disabled button of the right name is passed over and the search goes on, so the result can be
// pressed.
engine::Button* ButtonNamed(engine::GameObject& root, const char* name) {
  for (engine::Button* b : root.GetComponentsInChildren<engine::Button>()) {
    if (b->gameObject()->name() == name && b->interactable()) return b;
  }
  return nullptr;
}

// A single measure of strength, used to decide whether a lost dungeon is worth another try.
int LevelSum() {
  const UserInfoManager& u = UserInfoManager::Instance();
  return u.powerLevel() + u.speedLevel() + u.rateOfFireLevel() + u.hpLevel();
}

}  // namespace

// Seeds a generator of its own, so the player's choices do not use up draws of a caller started
// from the same seed.
CampaignPlayer::CampaignPlayer(CampaignGame& game, CampaignHands& hands, CampaignReport& report,
                               CampaignLedger& ledger, std::uint32_t seed, std::FILE* log)
    : game_(game), hands_(hands), report_(report), ledger_(ledger), rng_(seed), log_(log) {}

void CampaignPlayer::Log(const char* format, ...) const {
  if (log_ == nullptr) return;
  std::fprintf(log_, "[%7.3f h] ", game_.playedSeconds() / 3600.0);
  va_list args;
  va_start(args, format);
  std::vfprintf(log_, format, args);
  va_end(args);
  std::fputc('\n', log_);
}

CampaignReport::Snapshot CampaignPlayer::Snapshot() const {
  CampaignReport::Snapshot s;
  UserInfoManager& u = UserInfoManager::Instance();
  // Hours of game time, not of the clock on the wall.
  s.hours = game_.playedSeconds() / 3600.0;
  s.stage = u.currentStage();
  s.bosses = u.clearedBossStage();
  // Same order as PerKind: power, speed, rate of fire, hp.
  s.levels[0] = u.powerLevel();
  s.levels[1] = u.speedLevel();
  s.levels[2] = u.rateOfFireLevel();
  s.levels[3] = u.hpLevel();
  for (int i = 0; i < 4; ++i)
    s.skills[i] = SkillManager::Instance().GetLevel(static_cast<SkillManager::E_Skill>(i));
  s.coins = u.coin();
  s.jewels = u.jewel();
  return s;
}

// The lobby must be active and free: no current popup, no advert and no input cover. An open
// lesson does not count against it, so callers that need a clear lobby also ask LessonShown.
bool CampaignPlayer::AtLobby() {
  Lobby* lobby = Lobby::singletonInstance();
  if (lobby == nullptr || !lobby->gameObject()->activeInHierarchy()) return false;
  PopupManager* host = PopupManager::singletonInstance();
  if (host != nullptr && host->currentPopup() != nullptr) return false;
  return CampaignHands::Shown("SampleAdvert") == nullptr &&
         CampaignHands::Shown("CanvasCoverManager/Dim") == nullptr;
}

// The part about the lobby is added in either case, so the result is never empty. Popup, advert
// and cover come before it when present.
std::string CampaignPlayer::DescribeScreen() {
  std::string what;
  PopupManager* host = PopupManager::singletonInstance();
  if (AbstractPopup* top = host != nullptr ? host->currentPopup() : nullptr)
    what += "popup " + top->gameObject()->name();
  if (CampaignHands::Shown("SampleAdvert") != nullptr)
    what += std::string(what.empty() ? "" : ", ") + "an advert";
  if (CampaignHands::Shown("CanvasCoverManager/Dim") != nullptr)
    what += std::string(what.empty() ? "" : ", ") + "the input cover";
  Lobby* lobby = Lobby::singletonInstance();
  what += std::string(what.empty() ? "" : ", ") +
          (lobby != nullptr && lobby->gameObject()->activeInHierarchy() ? "the lobby" : "no lobby");
  if (Game* game = Game::singletonInstance()) {
    what += ", stage state " + std::to_string(static_cast<int>(game->eState())) +
            (game->IsShow() ? " shown" : " hidden");
  }
  return what;
}

// The limit is game time, so a pass that steps no frame would bring the end no closer. That is why
// an empty answer from PressStray steps one here.
bool CampaignPlayer::ToLobby(double maxSeconds) {
  const double until = game_.playedSeconds() + maxSeconds;
  while (game_.playedSeconds() < until) {
    if (AtLobby()) return true;
    const std::string did = PressStray();
    if (did.empty()) {
      hands_.Frames(1);
    } else if (did != "waited") {
      Log("on the way to the lobby: %s", did.c_str());
    }
  }
  Log("the lobby did not come back within %.0f s: %s", maxSeconds, DescribeScreen().c_str());
  // The last action may have reached the lobby just as the time ran out.
  return AtLobby();
}

// Does one thing towards the lobby and says what. "waited" means a frame went by with nothing
// worth logging, and an empty string means nothing needed pressing and no frame was stepped. The
// order matters: popups that pay or start something are handled by their own code before the
// general closing at the end, which would lose the booking.
std::string CampaignPlayer::PressStray() {
  if (CampaignHands::Shown("SampleAdvert") != nullptr ||
      CampaignHands::Shown("CanvasCoverManager/Dim") != nullptr) {
    hands_.Frames(1);
    return "waited";
  }
  PopupManager* popups = PopupManager::singletonInstance();
  const AbstractPopup* shownOnTop = popups != nullptr ? popups->currentPopup() : nullptr;
  // A message over the clear popup (an advert that could not be shown) is closed first.
  const bool clearOnTop =
      shownOnTop != nullptr && shownOnTop->gameObject()->name() == E_ResourceName(E_Resource::PopupGameClear);
  // The clear popup can be shown without being on top, so its being shown is not enough; a message
  // above it falls through to the closing below.
  if (IsShown(E_Resource::PopupGameClear) && clearOnTop) {
    TakeClearRewards();
    return "took the rewards of a clear";
  }
  if (IsShown(E_Resource::PopupEpisodeGift)) {
    WatchGift();
    return "took the episode gift";
  }
  if (IsShown(E_Resource::PopupGameReady)) {
    // It hides itself and starts the stage; the pause menu leads home from there.
    hands_.Frames(1);
    return "waited";
  }
  if (LessonShown()) {
    // The name is taken first, because following the lesson moves the phase on.
    const std::string name = TutorialManager::PhaseName(TutorialManager::singletonInstance()->ePhase());
    return FollowLesson() ? "followed the lesson " + name : "could not follow the lesson " + name;
  }
  if (InLessons()) {
    // An automatic merge of a lesson runs; the next lesson follows it.
    hands_.Frames(1);
    return "waited";
  }
  PopupManager* host = PopupManager::singletonInstance();
  AbstractPopup* top = host != nullptr ? host->currentPopup() : nullptr;
  if (top == nullptr) {
    // A stage in play: the back key pauses it, and the pause menu goes home.
    if (Game::IsStagePlaying()) {
      ++strays_;
      hands_.Back();
      hands_.Frames(6);
      if (!IsShown(E_Resource::PopupGamePause)) {
        // The first stage cannot be paused: the player plays it out rather
        // than stand by while the bricks come down.
        game_.bot().set_enabled(true);
        // Bounded by the same limit as a normal stage, so a bot that cannot finish does not hold
        // the player for good.
        hands_.Until([] { return !Game::IsStagePlaying(); }, habits.stageLimitSeconds);
        game_.bot().set_enabled(false);
        return "played out a stage that cannot be paused";
      }
      // Off here too, so the bot does not go on throwing behind the pause menu.
      game_.bot().set_enabled(false);
      return "paused a stage in play";
    }
    return "";
  }
  ++strays_;
  // Copied before any tap, since the popup may be gone by the time the answer is put together.
  const std::string popup = top->gameObject()->name();
  for (const char* name : kCloseButtons) {
    if (engine::Button* b = ButtonNamed(*top->gameObject(), name)) {
      // A button that is covered or off the screen does not end the search; the next name is
      // tried, and the back key is the last resort.
      if (hands_.Tap(*b->gameObject())) {
        hands_.Frames(6);
        return "pressed " + popup + "'s " + name;
      }
    }
  }
  hands_.Back();
  hands_.Frames(6);
  return "pressed the back key on " + popup;
}

void CampaignPlayer::WatchGift() {
  hands_.UntilUncovered();
  // Read while the popup is still up, as it closes itself after paying.
  const long long jewels = CampaignHands::NumberAt("PopupEpisodeGift/Frame/Count/Amount", 0);
  // It pays once its animation ends and closes itself.
  hands_.Until([] { return !IsShown(E_Resource::PopupEpisodeGift); }, 15.0);
  ledger_.Earn("gift", 0, jewels);
  Log("episode gift: %lld jewels", jewels);
}

void CampaignPlayer::VisitLobby() {
  // Chest and shop come before the skills, so their coins can be spent in the same visit. What
  // UpgradeSkills finds too dear is remembered for the shop of the next one.
  ToLobby();
  Tutorial();
  OpenChest();
  Shop();
  UpgradeSkills();
  ToLobby();
}

// True only while a lesson is on screen with a phase to follow. InLessons also covers the gaps
// between lessons, such as an automatic merge, when there is nothing to tap.
bool CampaignPlayer::LessonShown() {
  TutorialManager* lessons = TutorialManager::singletonInstance();
  return lessons != nullptr && lessons->gameObject()->activeInHierarchy() &&
         lessons->ePhase() != TutorialManager::E_Phase::NONE;
}

bool CampaignPlayer::InLessons() {
  return TutorialManager::singletonInstance() != nullptr && TutorialManager::isPlaying();
}

// Returns true only when the lesson's tap or drag was made. Once a lesson is up, the failing paths
// step a frame, so a caller looping on game time still moves forward.
bool CampaignPlayer::FollowLesson() {
  TutorialManager* lessons = TutorialManager::singletonInstance();
  if (!LessonShown()) return false;
  const TutorialManager::E_Phase phase = lessons->ePhase();
  const std::string name = TutorialManager::PhaseName(phase);
  // A tap inside the lesson's lock is lost: the player waits until it is over.
  hands_.Until([lessons] { return !lessons->preventClose(); }, 3.0);
  // Built from the phase name, so each phase needs an object of that name with a button under
  // "Tutorial".
  const std::string button = "Tutorial/" + name + "/Button";
  // The drag lesson has no button while two equal pieces lie on the board: it ends with their merge.
  if (phase == TutorialManager::E_Phase::DRAG_MERGE && CampaignHands::Shown(button) == nullptr) {
    if (!DragPair()) {
      hands_.Frames(1);
      return false;
    }
  } else if (!hands_.Tap(button)) {
    Log("lesson %s: not tapped (%s)", name.c_str(), hands_.miss().c_str());
    hands_.Frames(1);
    return false;
  }
  hands_.Frames(2);
  ++lessons_;
  Log("lesson %s: done", name.c_str());
  return true;
}

// Works on the board of the selected tab and drags the first pair that can merge. Returns false
// when the screen, its tiles or a pair is missing, or when the drag could not be aimed.
bool CampaignPlayer::DragPair() {
  PopupManager* host = PopupManager::singletonInstance();
  auto* popup = host != nullptr && host->IsShow(E_Resource::PopupMerge)
                    ? host->Get<PopupMerge>(E_Resource::PopupMerge)
                    : nullptr;
  MergeInventory* board =
      popup != nullptr ? popup->GetMergeInventory(static_cast<E_Ability>(popup->selectIndex())) : nullptr;
  if (board == nullptr || !hands_.Until([board] { return board->isCreateTiles(); }, 3.0)) return false;
  hands_.UntilUncovered();
  for (int32_t column = 0; column < MergeInventory::MERGE_VERT_TILE_COUNT; ++column) {
    for (int32_t row = 0; row < MergeInventory::MERGE_HORI_TILE_COUNT; ++row) {
      MergeObject* a = board->GetObjectAt(row, column);
      if (a == nullptr) continue;
      for (int32_t c2 = column; c2 < MergeInventory::MERGE_VERT_TILE_COUNT; ++c2) {
        // Starts just after the first piece, so each pair is looked at once and no piece is paired
        // with itself. From column 0, row 2 it goes on at row 3, then takes column 1 from row 0.
        for (int32_t r2 = (c2 == column ? row + 1 : 0); r2 < MergeInventory::MERGE_HORI_TILE_COUNT; ++r2) {
          MergeObject* b = board->GetObjectAt(r2, c2);
          if (b == nullptr || !board->IsAvailableMerge(a, b)) continue;
          // Read before the drag, because the merge may change or remove the piece.
          const int level = a->level();
          if (!hands_.Drag(*a->gameObject(), *b->gameObject())) {
            Log("lesson DRAG_MERGE: the drag missed (%s)", hands_.miss().c_str());
            return false;
          }
          Log("lesson DRAG_MERGE: dragged two level-%d pieces together", level);
          return true;
        }
      }
    }
  }
  Log("lesson DRAG_MERGE: no two equal pieces on the board");
  return false;
}

void CampaignPlayer::Tutorial() {
  // Three minutes of game time for the whole chain, so a lesson that cannot be followed does not
  // loop for ever.
  const double until = game_.playedSeconds() + 180.0;
  while (InLessons() && game_.playedSeconds() < until) {
    TutorialManager* lessons = TutorialManager::singletonInstance();
    // The first stage's lesson points at the stage button: playing it is PlayStage's.
    if (LessonShown() && lessons->ePhase() == TutorialManager::E_Phase::PLAY_CLICK) return;
    // A lesson that was followed has stepped its own frames; otherwise one goes by here, so that
    // the game and the limit move on.
    if (!LessonShown() || !FollowLesson()) hands_.Frames(1);
  }
  if (InLessons()) Log("lessons: still under way after 180 s: %s", DescribeScreen().c_str());
  // The lessons leave the merge screen (after its automatic merges) or the skill screen open.
  if (IsShown(E_Resource::PopupMerge)) {
    hands_.UntilUncovered();
    // Called directly because the screen is already open: Merge would want the lobby, and during
    // lessons it would come straight back here.
    MergeBoards();
  } else if (IsShown(E_Resource::PopupSkill)) {
    UpgradeSkills();
  }
}

void CampaignPlayer::Shop() {
  if (!AtLobby() || LessonShown() || !PopupManager::HasTemplate(E_Resource::PopupShop)) return;
  // wantedCoins_ holds the skill price plus the continue reserve. With 900 wanted and 650 held
  // this is 250; zero or less means nothing is missing.
  const long long shortCoins = wantedCoins_ - CampaignLedger::HeldCoins();
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  const bool free = chance(rng_) < habits.freePackShare;
  // Once the prices are known, the shop is not opened without the jewels for the cheapest pack.
  const bool buy = shortCoins > 0 && CampaignLedger::HeldJewels() >= std::max(1LL, cheapestPack_);
  if (!buy && !free) return;
  if (!hands_.Tap("Lobby/Bottom/ButtonShop") || !hands_.UntilShown("PopupShop/Frame", 3.0)) return;
  hands_.UntilUncovered();
  if (buy || free) {
    hands_.Tap("PopupShop/Frame/Tabs/TabCoin");
    hands_.Frames(6);
  }
  if (buy) BuyCoinPack(shortCoins);
  // An even draw between the coin pack and the jewel pack.
  if (free) TakeFreePack(chance(rng_) < 0.5);
  hands_.Tap("PopupShop/Frame/ButtonClose");
  hands_.Until([] { return !IsShown(E_Resource::PopupShop); }, 5.0);
  ToLobby();
}

bool CampaignPlayer::BuyCoinPack(long long shortCoins) {
  // The cheapest pack the jewels pay for that covers what is short.
  std::string best;
  long long bestPrice = 0, bestCoins = 0;
  for (int pack = 1; pack <= 8; ++pack) {
    const std::string at = "PopupShop/Frame/Contents/Coin/Pack" + std::to_string(pack);
    // Packs are taken to be numbered without gaps, so the first one not shown ends the list.
    if (CampaignHands::Shown(at) == nullptr) break;
    const long long price = CampaignHands::NumberAt(at + "/ButtonBuy/Price");
    const long long coins = CampaignHands::NumberAt(at + "/Goods");
    // Noted even when the pack is too dear or too small, because Shop uses it to decide whether
    // opening the screen is worthwhile.
    if (price > 0 && (cheapestPack_ == 0 || price < cheapestPack_)) cheapestPack_ = price;
    // A price that cannot be read comes back as -1 and is skipped here. If 250 coins are short, a
    // pack of 200 is passed over even when it is the cheapest.
    if (price <= 0 || coins < shortCoins || price > CampaignLedger::HeldJewels()) continue;
    if (best.empty() || price < bestPrice) {
      best = at;
      bestPrice = price;
      bestCoins = coins;
    }
  }
  if (best.empty()) {
    Log("shop: %lld coins short, no pack the %lld jewels pay covers it", shortCoins,
        CampaignLedger::HeldJewels());
    return false;
  }
  if (!hands_.Tap(best + "/ButtonBuy")) {
    Log("shop: %s not bought (%s)", best.c_str(), hands_.miss().c_str());
    return false;
  }
  // The jewels go at once; the coins fly to the bar and count when they land.
  hands_.Wait(3.0);
  // Booked only after the wait, when both the jewels spent and the coins bought should show in
  // what the game holds.
  ledger_.Pay("shop", 0, bestPrice);
  ledger_.Earn("shop", bestCoins, 0);
  ++packsBought_;
  // Cleared so that the next visit does not buy for the same need; UpgradeSkills sets it again if
  // coins are still short.
  wantedCoins_ = 0;
  Log("shop: %lld coins for %lld jewels (%lld short)", bestCoins, bestPrice, shortCoins);
  return true;
}

// True only after an advert has run and the amount is booked. A failed tap or a missing advert
// books nothing.
bool CampaignPlayer::TakeFreePack(bool coins) {
  const std::string tab = coins ? "Coin" : "Jewel";
  const std::string pack =
      std::string("PopupShop/Frame/Contents/") + (coins ? "Coin/PackFree" : "Jewel/Packs/PackFree");
  if (!coins) {
    hands_.Tap("PopupShop/Frame/Tabs/TabJewel");
    // The jewel tab waits for the store before it shows its packs.
    hands_.UntilShown(pack + "/ButtonBuy", 5.0);
  }
  // Read before the tap, while the pack still shows what it offers.
  const long long amount = CampaignHands::NumberAt(pack + "/Goods", 0);
  if (!hands_.Tap(pack + "/ButtonBuy")) {
    Log("shop: the free %s pack not pressed (%s)", tab.c_str(), hands_.miss().c_str());
    return false;
  }
  if (!hands_.UntilShown("SampleAdvert", 3.0)) {
    // No advert loaded: a message says so and nothing is paid.
    Log("shop: no advert for the free %s pack", tab.c_str());
    hands_.Until([] { return IsShown(E_Resource::PopupCommon); }, 2.0);
    // PressStray closes the message, which would otherwise cover the shop's close button.
    if (IsShown(E_Resource::PopupCommon)) PressStray();
    return false;
  }
  hands_.Until([] { return CampaignHands::Shown("SampleAdvert") == nullptr; }, 15.0);
  hands_.UntilUncovered();
  hands_.Wait(3.0);
  ledger_.Earn("shop", coins ? amount : 0, coins ? 0 : amount);
  ++freePacks_;
  Log("shop: the free %s pack paid %lld", tab.c_str(), amount);
  return true;
}

void CampaignPlayer::OpenChest() {
  // Without the treasure button on screen there is no chest to open, and the visit passes over it.
  if (!AtLobby() || LessonShown() || CampaignHands::Shown("Lobby/Bottom/ButtonTreasure") == nullptr) return;
  if (!hands_.Tap("Lobby/Bottom/ButtonTreasure")) return;
  if (!hands_.UntilShown("PopupTreasure/Frame/ButtonOpen", 3.0) ||
      !hands_.Tap("PopupTreasure/Frame/ButtonOpen")) {
    Log("chest: no open button (%s)", hands_.miss().c_str());
    ToLobby();
    return;
  }
  // The advert runs, then the chest shakes and opens.
  if (!hands_.UntilShown("PopupTreasure/Frame/ButtonClose", 20.0)) {
    Log("chest: the advert did not open it");
    ToLobby();
    return;
  }
  hands_.UntilUncovered();
  hands_.Wait(2.0);
  CampaignLedger::PerKind items{};
  for (std::size_t k = 0; k < kKinds.size(); ++k) {
    // A kind the chest did not give may have no count on screen; it then reads as 0.
    items[k] = CampaignHands::NumberAt(std::string("PopupTreasure/Frame/Acquire/") + kKinds[k] + "/Count", 0);
  }
  const long long coins = CampaignHands::NumberAt("PopupTreasure/Frame/Acquire/Coin/Amount", 0);
  const long long jewels = CampaignHands::NumberAt("PopupTreasure/Frame/Acquire/Jewel/Amount", 0);
  // Booked before the popup is closed, from the amounts it shows.
  ledger_.Earn("chest", coins, jewels);
  ledger_.GainItems("chest", items);
  ++chests_;
  Log("chest: %lld coins, %lld jewels, %lld/%lld/%lld/%lld items", coins, jewels, items[0], items[1],
      items[2], items[3]);
  hands_.Tap("PopupTreasure/Frame/ButtonClose");
  hands_.Until([] { return !IsShown(E_Resource::PopupTreasure); }, 5.0);
  ToLobby();
}

void CampaignPlayer::UpgradeSkills() {
  // The skill lesson opens the screen itself.
  if (!IsShown(E_Resource::PopupSkill)) {
    if (!AtLobby() || LessonShown() || !hands_.Tap("Lobby/Bottom/ButtonSkill")) return;
  }
  if (!hands_.UntilShown("PopupSkill/Frame", 3.0)) return;
  hands_.UntilUncovered();
  // Forgets an earlier wish, so only a shortfall found on this visit sends the player to the shop.
  wantedCoins_ = 0;
  // An upper bound for one visit; normally it ends when no row is open or the coins run short.
  for (int upgrades = 0; upgrades < 40; ++upgrades) {
    // The cheapest open skill the coins allow, keeping enough back for a continue.
    std::string best;
    long long bestPrice = 0;
    for (const char* row : kSkillRows) {
      const std::string at = std::string("PopupSkill/Frame/") + row;
      // A row that is missing or still shows its lock is left out of the choice.
      if (CampaignHands::Shown(at) == nullptr || CampaignHands::Shown(at + "/Lock") != nullptr) continue;
      const long long price = CampaignHands::NumberAt(at + "/ButtonUpgrade/TextCoin");
      if (price <= 0) continue;
      // Strictly lower, so on equal prices the earlier row in kSkillRows wins.
      if (best.empty() || price < bestPrice) {
        best = at;
        bestPrice = price;
      }
    }
    if (best.empty()) break;
    // With 350 coins, a price of 300 and a reserve of 100, buying would leave 50, so it stops and
    // 400 are wanted. The reserve is 0 until a continue price has been read.
    if (CampaignLedger::HeldCoins() - bestPrice < continuePrice_) {
      // Short: the shop may cover it next time in the lobby.
      wantedCoins_ = bestPrice + continuePrice_;
      break;
    }
    const std::string before = CampaignHands::TextAt(best + "/TextLevel");
    if (!hands_.Tap(best + "/ButtonUpgrade")) break;
    hands_.Wait(0.5);
    const std::string after = CampaignHands::TextAt(best + "/TextLevel");
    // The level text is the proof of purchase: if it did not change, nothing is booked, and
    // stopping keeps the same tap from being repeated.
    if (after == before) {
      Log("skill: %s did not go up from %s", best.c_str(), before.c_str());
      break;
    }
    ledger_.Pay("skill", bestPrice, 0);
    // 17 is the length of "PopupSkill/Frame/", so the log shows just the row's name. It must
    // follow any change to that path.
    Log("skill: %s %s for %lld coins", best.c_str() + 17, after.c_str(), bestPrice);
  }
  hands_.Tap("PopupSkill/Frame/ButtonClose");
  hands_.Until([] { return !IsShown(E_Resource::PopupSkill); }, 5.0);
  ToLobby();
}

void CampaignPlayer::Merge() {
  // The merge lessons open the screen and lead through it first.
  if (InLessons()) {
    Tutorial();
    // Tutorial already runs MergeBoards if it ends with the merge screen open, so nothing is left
    // to do here.
    return;
  }
  if (!AtLobby() || !hands_.Tap("Lobby/Bottom/ButtonMerge")) return;
  if (!hands_.UntilShown("PopupMerge", 3.0)) return;
  hands_.UntilUncovered();
  MergeBoards();
}

// For each kind in turn: open its tab, merge what can be merged, then equip the best piece if it
// is better. The screen must already be open; without it the loop is skipped and only the closing
// and the return to the lobby remain.
void CampaignPlayer::MergeBoards() {
  engine::GameObject* screen = CampaignHands::Shown("PopupMerge");
  auto* popup = screen != nullptr ? screen->GetComponent<PopupMerge>() : nullptr;
  for (std::size_t k = 0; popup != nullptr && k < kKinds.size(); ++k) {
    MergeInventory* board = popup->GetMergeInventory(static_cast<E_Ability>(k));
    if (board == nullptr) continue;
    if (popup->selectIndex() != static_cast<int32_t>(k))
      hands_.Tap(std::string("PopupMerge/Tab") + kKinds[k]);
    // A board whose tiles are not ready in time is passed over; the other kinds are still handled.
    if (!hands_.Until([board] { return board->isCreateTiles() && board->gameObject()->activeInHierarchy(); },
                      5.0))
      continue;
    // Lets the tab finish sliding, so the pieces stand still when they are aimed at.
    hands_.Wait(PopupMerge::TAB_MOVE_TIME + 0.1);
    // An empty board has no highest piece, and the merge button is left alone.
    if (board->GetHighestMergeObject() != nullptr && hands_.Tap("PopupMerge/ButtonAutoMerge")) {
      hands_.Frames(2);
      hands_.Until([] { return !MergeInventory::isAutoMerging(); }, 120.0);
      hands_.Wait(0.3);
    }
    // The best item on the board goes into the slot when it beats the one there.
    MergeObject* best = board->GetHighestMergeObject();
    MergeObject* equipped = board->abilitySlot ? board->abilitySlot->GetMergeObject() : nullptr;
    engine::GameObject* slot = CampaignHands::Shown(std::string("PopupMerge/Slots/Slot") + kKinds[k]);
    // Strictly higher, so an equal piece stays on the board. An empty slot takes any piece.
    if (best != nullptr && slot != nullptr && (equipped == nullptr || best->level() > equipped->level())) {
      const int level = best->level();
      if (hands_.Drag(*best->gameObject(), *slot)) {
        hands_.Wait(0.5);
        Log("merge: equipped %s level %d", kKinds[k], level);
      }
    }
  }
  hands_.Tap("PopupMerge/ButtonClose");
  hands_.Until([] { return !IsShown(E_Resource::PopupMerge); }, 5.0);
  ToLobby();
}

CampaignPlayer::Result CampaignPlayer::PlayStage() {
  if (!ToLobby()) return Result::NotStarted;
  // Lessons over the lobby come first (the first stage's is this stage's start).
  Tutorial();
  if (!ToLobby()) return Result::NotStarted;
  const int last = StageSession::stageCount();
  const int next = UserInfoManager::Instance().currentStage();
  // With 100 stages and progress at 101, play goes on at stage 100.
  int stage = std::min(next, last);
  TutorialManager* lessons = TutorialManager::singletonInstance();
  if (LessonShown() && lessons->ePhase() == TutorialManager::E_Phase::PLAY_CLICK) {
    // The lesson's button lies over the stage's own.
    if (!FollowLesson()) return Result::NotStarted;
  } else {
    // Once every stage is won the list shows what comes after them: the player
    // plays the furthest stage the list shows.
    while (stage >= 1 && stage >= std::min(next, last) - 20 &&
           !hands_.Tap("Items/Stage" + std::to_string(stage))) {
      // Below the end only the next stage will do, so one failed tap gives up. Past the end the
      // loop steps down instead: from 100 it tries as far as 80.
      if (next <= last) {
        Log("stage %d: its button was not pressed (%s)", stage, hands_.miss().c_str());
        return Result::NotStarted;
      }
      --stage;
    }
    // The same lower bound as the loop: falling below it means none of the buttons could be
    // pressed.
    if (stage < 1 || stage < std::min(next, last) - 20) {
      Log("no stage button near stage %d could be pressed", last);
      return Result::NotStarted;
    }
  }
  // The stage that opens a skill shows its lessons before the ready popup.
  hands_.Until([] { return IsShown(E_Resource::PopupGameReady) || LessonShown(); }, 5.0);
  // Lessons shown first can use up time, so the ready popup gets a fresh wait below.
  if (InLessons()) Tutorial();
  if (!hands_.Until([] { return IsShown(E_Resource::PopupGameReady); }, 5.0)) {
    Log("stage %d: no ready popup", stage);
    return Result::NotStarted;
  }
  return PlayFromReady(stage, false);
}

CampaignPlayer::Result CampaignPlayer::PlayBossIfReady() {
  if (!ToLobby()) return Result::NotStarted;
  const int next = UserInfoManager::Instance().clearedBossStage() + 1;
  if (next > StageSession::bossDungeonCount()) return Result::NotStarted;
  // After a loss the dungeon is left until the level sum has grown by bossLevelsGain. Lost at 40
  // with a gain of 3, it is tried again from 43.
  if (auto lost = bossLostAt_.find(next);
      lost != bossLostAt_.end() && LevelSum() < lost->second + habits.bossLevelsGain)
    return Result::NotStarted;
  if (!hands_.Tap("Lobby/Bottom/ButtonBossDungeon")) return Result::NotStarted;
  const std::string cell = "PopupBossDungeon/Frame/List/Content/Dungeon" + std::to_string(next);
  if (!hands_.UntilShown(cell, 3.0)) {
    Log("dungeon %d: not in the list", next);
    ToLobby();
    return Result::NotStarted;
  }
  hands_.UntilUncovered();
  // A shown "Unlock" marks the dungeon as not yet open.
  if (CampaignHands::Shown(cell + "/Unlock") != nullptr || !hands_.Tap(cell + "/ButtonPlay")) {
    hands_.Tap("PopupBossDungeon/Frame/ButtonClose");
    ToLobby();
    return Result::NotStarted;
  }
  if (!hands_.Until([] { return IsShown(E_Resource::PopupGameReady); }, 5.0)) {
    Log("dungeon %d: no ready popup", next);
    ToLobby();
    return Result::NotStarted;
  }
  const Result result = PlayFromReady(next, true);
  // Stores the present strength, overwriting an earlier loss. Running out of time also comes back
  // as Failed and counts here.
  if (result == Result::Failed) bossLostAt_[next] = LevelSum();
  return result;
}

// Expects the ready popup on screen, from which the stage starts by itself. Each pass steps a
// frame and reads the outcome, until the stage is cleared, is lost for good or uses up its time.
// The rewards or the way home follow, and then the try is reported.
CampaignPlayer::Result CampaignPlayer::PlayFromReady(int number, bool boss) {
  StageSession& session = game_.session();
  const double start = game_.playedSeconds();
  game_.bot().set_enabled(true);
  StageSession::Outcome outcome = StageSession::Outcome::Playing;
  while (game_.playedSeconds() - start < habits.stageLimitSeconds) {
    hands_.Frames(1);
    // The aiming lesson holds the first start until it is tapped.
    if (LessonShown()) FollowLesson();
    outcome = session.outcome();
    if (outcome == StageSession::Outcome::Cleared) break;
    if (outcome != StageSession::Outcome::Failed) continue;
    // The bot rests while the fail popup is up, and starts again only if a continue was paid.
    game_.bot().set_enabled(false);
    hands_.Until(
        [] { return IsShown(E_Resource::PopupGameFail) || IsShown(E_Resource::PopupDungeonGameFail); }, 10.0);
    // Dungeons are not continued. Leaving the loop here keeps the outcome at Failed, which selects
    // the home button below.
    if (boss || !TryContinue(number, boss)) break;
    game_.bot().set_enabled(true);
  }
  game_.bot().set_enabled(false);
  // Taken before the popups, so the reported time leaves out rewards and the way home.
  const double seconds = game_.playedSeconds() - start;
  const bool cleared = outcome == StageSession::Outcome::Cleared;
  if (cleared) {
    hands_.Until([] { return IsShown(E_Resource::PopupGameClear); }, 30.0);
    TakeClearRewards();
  } else if (outcome == StageSession::Outcome::Failed) {
    const char* popup = boss ? "PopupDungeonGameFail/Frame/ButtonHome" : "PopupGameFail/Frame/ButtonHome";
    if (!hands_.Tap(popup))
      Log("%s %d: home not pressed (%s)", boss ? "dungeon" : "stage", number, hands_.miss().c_str());
  } else {
    // The stage is still in play here; ToLobby below pauses and leaves it.
    Log("%s %d: given up after %.0f s", boss ? "dungeon" : "stage", number, seconds);
  }
  ToLobby();
  // The snapshot is taken after the way home, so it includes the rewards just collected.
  report_.Try(number, boss, seconds, cleared, Snapshot());
  Log("%s %d: %s after %.0f s, %d balls thrown", boss ? "dungeon" : "stage", number,
      cleared ? "cleared" : "lost", seconds, session.ballsThrown());
  // A stage given up for time counts as Failed, the same as a lost one.
  return cleared ? Result::Cleared : Result::Failed;
}

// Pays to go on after a loss when enough of the stage is done and the coins suffice. True means
// that the stage is running again and the price is booked.
bool CampaignPlayer::TryContinue(int number, bool boss) {
  const long long price = CampaignHands::NumberAt("PopupGameFail/Frame/ButtonContinueCoin/Price");
  // Remembered even when no continue follows, because UpgradeSkills holds this much back.
  if (price > 0) continuePrice_ = price;
  Game* game = Game::singletonInstance();
  const StageProgessBar* bar =
      game != nullptr && game->gameUI ? game->gameUI->stageProgessBar.get() : nullptr;
  // The share of the stage done: 30 of 40 gives 0.75. A missing or empty bar counts as 0, which
  // keeps the division defined.
  const double done =
      bar != nullptr && bar->total() > 0 ? static_cast<double>(bar->current()) / bar->total() : 0.0;
  if (done < habits.continueFrom || price <= 0 || CampaignLedger::HeldCoins() < price) return false;
  if (!hands_.Tap("PopupGameFail/Frame/ButtonContinueCoin")) return false;
  if (!hands_.Until([] { return !IsShown(E_Resource::PopupGameFail) && Game::IsStagePlaying(); }, 10.0)) {
    Log("stage %d: the continue did not resume the stage", number);
    return false;
  }
  // Booked only once the stage is seen to run again.
  ledger_.Pay("continue", price, 0);
  report_.Continued(number, boss);
  ++continues_;
  Log("stage %d: continued for %lld coins at %.0f%%", number, price, done * 100.0);
  return true;
}

// Reads the rewards off the clear popup, may watch the advert that doubles the coins, books the
// result and closes the popup. If the close button does not appear in time, nothing is booked.
void CampaignPlayer::TakeClearRewards() {
  if (!hands_.UntilShown("PopupGameClear/Frame/ButtonClose", 30.0)) return;
  hands_.UntilUncovered();
  hands_.Wait(1.5);
  // The first clear's lesson comes once the chest has opened and holds the popup until tapped.
  if (InLessons()) {
    Tutorial();
    hands_.UntilUncovered();
  }
  CampaignLedger::PerKind items{};
  if (CampaignHands::Shown("PopupGameClear/Frame/Acquire") != nullptr) {
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
      // A kind that was not won is hidden and stays at 0.
      if (CampaignHands::Shown(std::string("PopupGameClear/Frame/Acquire/") + kKinds[k]) == nullptr) continue;
      items[k] =
          CampaignHands::NumberAt(std::string("PopupGameClear/Frame/Acquire/") + kKinds[k] + "/Count", 0);
    }
  }
  // Asked again after the advert, since the shown amount changes while the popup is open.
  auto coins = [] {
    return CampaignHands::Shown("PopupGameClear/Frame/Acquire/Coin") != nullptr
               ? CampaignHands::NumberAt("PopupGameClear/Frame/Acquire/Coin/Amount", 0)
               : 0;
  };
  long long coin = coins();
  const long long jewel = CampaignHands::Shown("PopupGameClear/Frame/Acquire/Jewel") != nullptr
                              ? CampaignHands::NumberAt("PopupGameClear/Frame/Acquire/Jewel/Amount", 0)
                              : 0;
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  // The draw comes first, so it is used up whether or not the advert button is on screen.
  if (chance(rng_) < habits.doubleCoinsShare &&
      CampaignHands::Shown("PopupGameClear/Frame/ButtonCoinAD") != nullptr &&
      hands_.Tap("PopupGameClear/Frame/ButtonCoinAD")) {
    hands_.UntilShown("SampleAdvert", 3.0);
    hands_.Until([] { return CampaignHands::Shown("SampleAdvert") == nullptr; }, 15.0);
    // The button going away is taken as the sign that the advert has been dealt with.
    hands_.Until([] { return CampaignHands::Shown("PopupGameClear/Frame/ButtonCoinAD") == nullptr; }, 5.0);
    hands_.UntilUncovered();
    // The amount counts up to the doubled coins once the advert has paid.
    const long long once = coin;
    // With 80 coins it waits until 160 are shown; with 0 the condition holds at once.
    hands_.Until([&coins, once] { return coins() >= 2 * once; }, 5.0);
    const long long doubledCoins = coins();
    // Only a higher reading replaces the amount, so an advert that paid nothing leaves the first
    // figure and is not counted.
    if (doubledCoins > coin) {
      ++doubled_;
      coin = doubledCoins;
    }
    Log("clear: the advert doubled the coins to %lld", coin);
  }
  // One booking with the final figure: 80 doubled is booked as 160, not as 80 and then 160.
  ledger_.Earn("clear", coin, jewel);
  ledger_.GainItems("clear", items);
  Log("clear: %lld coins, %lld jewels, %lld/%lld/%lld/%lld items (held %lld)", coin, jewel, items[0],
      items[1], items[2], items[3], CampaignLedger::HeldCoins());
  hands_.Tap("PopupGameClear/Frame/ButtonClose");
  hands_.Until([] { return !IsShown(E_Resource::PopupGameClear); }, 10.0);
}

}  // namespace Vellmora::content
