/*
 * Keeps double entry for a campaign: opening holdings plus what was booked as earned, less what
 * was booked as paid, must match what the save data holds. Open must come first, since the
 * balances start from the holdings it reads. Earn, Pay and GainItems then add to grand totals and
 * to per-source totals; Check compares only the grand totals with the live game, and Print shows
 * the split. Items are compared by worth rather than by count, because merging lowers the count.
 */
#include "content/campaign/CampaignLedger.h"

#include <cstring>

#include "game/save/MergeAbilityData.h"
#include "game/save/MergeData.h"
#include "game/save/MergeObjectData.h"
#include "game/save/UserInfoManager.h"

namespace Vellmora::content {

namespace {

bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

}  // namespace

// Assigning a fresh ledger first clears the totals and the check count, so a book can be reopened
// without old bookings leaking in.
void CampaignLedger::Open() {
  *this = CampaignLedger();
  openCoins_ = HeldCoins();
  openJewels_ = HeldJewels();
  openWorth_ = HeldWorth();
  openItems_ = HeldItems();
}

// An unknown source falls into the "other" bucket, so the four buckets still add up to the grand
// total. A misspelt source shows up there rather than as a mismatch in Check.
void CampaignLedger::Earn(const char* source, long long coins, long long jewels) {
  coinsEarned_ += coins;
  jewelsEarned_ += jewels;
  if (Is(source, "clear")) {
    clearCoins_ += coins;
    clearJewels_ += jewels;
  } else if (Is(source, "chest")) {
    chestCoins_ += coins;
    chestJewels_ += jewels;
  } else if (Is(source, "shop")) {
    shopCoins_ += coins;
    shopJewels_ += jewels;
  } else {
    otherCoins_ += coins;
    otherJewels_ += jewels;
  }
}

void CampaignLedger::Pay(const char* what, long long coins, long long jewels) {
  coinsPaid_ += coins;
  jewelsPaid_ += jewels;
  if (Is(what, "skill")) {
    skillCoins_ += coins;
  } else if (Is(what, "continue")) {
    continueCoins_ += coins;
  } else {
    otherPaid_ += coins;
  }
  // Jewels have a bucket for the shop alone; Print derives the rest as jewelsPaid_ minus this.
  if (Is(what, "shop")) shopJewelsPaid_ += jewels;
}

void CampaignLedger::GainItems(const char* source, const PerKind& items) {
  long long sum = 0;
  for (std::size_t k = 0; k < items.size(); ++k) {
    // Booked twice on purpose: per kind for the worth check, and as one sum per source for the
    // printout.
    gained_[k] += items[k];
    sum += items[k];
  }
  if (Is(source, "clear")) {
    dropItems_ += sum;
  } else if (Is(source, "chest")) {
    chestItems_ += sum;
  } else {
    otherItems_ += sum;
  }
}

long long CampaignLedger::itemsGained() const {
  long long sum = 0;
  for (long long n : gained_) sum += n;
  return sum;
}

CampaignLedger::PerKind CampaignLedger::HeldItems() {
  PerKind held{};
  MergeData* merge = UserInfoManager::Instance().mergeData();
  if (merge == nullptr) return held;
  // The index is the position in ABILITIES, which must match the order of PerKind and of the
  // callers' arrays. A kind without data stays 0.
  for (std::size_t k = 0; k < MergeData::ABILITIES.size(); ++k) {
    if (const MergeAbilityData* kind = merge->GetrMergeAbilityData(MergeData::ABILITIES[k]))
      held[k] = kind->Count();
  }
  return held;
}

CampaignLedger::PerKind CampaignLedger::HeldWorth() {
  PerKind worth{};
  MergeData* merge = UserInfoManager::Instance().mergeData();
  if (merge == nullptr) return worth;
  for (std::size_t k = 0; k < MergeData::ABILITIES.size(); ++k) {
    const MergeAbilityData* kind = merge->GetrMergeAbilityData(MergeData::ABILITIES[k]);
    if (kind == nullptr) continue;
    for (const auto& item : kind->mergeObjectDataList) {
      // Level 1 is worth 1, level 2 is 2 and level 4 is 8. Empty entries and levels outside 1 to
      // 61 add nothing, which keeps the shift within a long long.
      if (item && item->level >= 1 && item->level < 62) worth[k] += 1LL << (item->level - 1);
    }
  }
  return worth;
}

long long CampaignLedger::HeldCoins() { return UserInfoManager::Instance().coin(); }
long long CampaignLedger::HeldJewels() { return UserInfoManager::Instance().jewel(); }

std::string CampaignLedger::Check() const {
  // The counter is mutable so that a const check can still be counted.
  ++checks_;
  std::string why;
  // With 100 at the start, 50 earned and 30 paid, the game must hold 120.
  const long long coins = openCoins_ + coinsEarned_ - coinsPaid_;
  const long long jewels = openJewels_ + jewelsEarned_ - jewelsPaid_;
  if (HeldCoins() != coins) {
    why += "coins: the game holds " + std::to_string(HeldCoins()) + ", the book says " +
           std::to_string(coins) + "; ";
  }
  if (HeldJewels() != jewels) {
    why += "jewels: the game holds " + std::to_string(HeldJewels()) + ", the book says " +
           std::to_string(jewels) + "; ";
  }
  static constexpr const char* kKinds[] = {"power", "speed", "rate of fire", "hp"};
  const PerKind worth = HeldWorth();
  for (std::size_t k = 0; k < worth.size(); ++k) {
    // Each item won adds 1, as it arrives at level 1. Four won and merged into one level-3 item
    // are still worth 4, so merges leave this balance alone.
    const long long expected = openWorth_[k] + gained_[k];
    if (worth[k] != expected) {
      why += std::string(kKinds[k]) + " items: worth " + std::to_string(worth[k]) + " level-1 items held, " +
             std::to_string(expected) + " gained; ";
    }
  }
  // Each mismatch ends in "; ", so two characters come off the last one.
  if (!why.empty()) why.resize(why.size() - 2);
  return why;
}

void CampaignLedger::Print(std::FILE* out) const {
  const PerKind held = HeldItems();
  long long heldSum = 0, openSum = 0;
  for (std::size_t k = 0; k < held.size(); ++k) {
    heldSum += held[k];
    openSum += openItems_[k];
  }
  const long long gained = itemsGained();
  std::fprintf(out, "ledger (%d checks)\n", checks_);
  std::fprintf(out,
               "  coins   %lld at start + %lld stage clears + %lld chests + %lld shop + %lld other - %lld "
               "skills - %lld"
               " continues - %lld other = %lld; held %lld\n",
               openCoins_, clearCoins_, chestCoins_, shopCoins_, otherCoins_, skillCoins_, continueCoins_,
               otherPaid_, openCoins_ + coinsEarned_ - coinsPaid_, HeldCoins());
  // The two minus terms split jewelsPaid_ into the shop's share and the remainder, so the line
  // adds up by construction. Only the held figure at its end can disagree.
  std::fprintf(
      out,
      "  jewels  %lld at start + %lld clears + %lld chests + %lld shop + %lld gifts/other - %lld in the"
      " shop - %lld other = %lld; held %lld\n",
      openJewels_, clearJewels_, chestJewels_, shopJewels_, otherJewels_, shopJewelsPaid_,
      jewelsPaid_ - shopJewelsPaid_, openJewels_ + jewelsEarned_ - jewelsPaid_, HeldJewels());
  // A merge turns two items into one, so the missing count is the number of merges: 3 at the start
  // plus 5 gained with 6 held gives 2 merged away.
  std::fprintf(
      out, "  items   %lld at start + %lld drops + %lld chests + %lld other - %lld merged away = %lld held\n",
      openSum, dropItems_, chestItems_, otherItems_, openSum + gained - heldSum, heldSum);
  const PerKind worth = HeldWorth();
  long long worthSum = 0, openWorthSum = 0;
  for (std::size_t k = 0; k < worth.size(); ++k) {
    worthSum += worth[k];
    openWorthSum += openWorth_[k];
  }
  // Items gained serve as worth gained, each being one level-1 item.
  std::fprintf(out, "  worth   %lld at start + %lld gained = %lld; held %lld (in level-1 items)\n",
               openWorthSum, gained, openWorthSum + gained, worthSum);
}

}  // namespace Vellmora::content
