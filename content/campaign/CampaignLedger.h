#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace Vellmora::content {

// The campaign's book of every coin, jewel and merge item, kept from what the
// screens showed (rewards, prices) and checked against what the game holds.
// Merging keeps an item's worth: two items of level n make one of level n+1,
// so an item of level n is worth 2^(n-1) level-1 items, and the worth gained
// (every item won is a level-1 item) must equal the worth on the boards and in
// the slots. The items merged away are what that leaves: gained minus held
// (one per merge), printed beside the worth.
class CampaignLedger {
 public:
  // Four ability kinds, in the boards' order.
  using PerKind = std::array<long long, 4>;

  // Opens the book on what the player holds now.
  void Open();

  void Earn(const char* source, long long coins, long long jewels);
  void Pay(const char* what, long long coins, long long jewels);
  void GainItems(const char* source, const PerKind& items);

  // What the game holds now against the book; empty when they agree, else the difference.
  std::string Check() const;
  // Items held now, per kind, and their worth in level-1 items.
  static PerKind HeldItems();
  static PerKind HeldWorth();
  static long long HeldCoins();
  static long long HeldJewels();

  void Print(std::FILE* out) const;

  long long coinsEarned() const { return coinsEarned_; }
  long long coinsPaid() const { return coinsPaid_; }
  long long jewelsEarned() const { return jewelsEarned_; }
  long long jewelsPaid() const { return jewelsPaid_; }
  long long itemsGained() const;
  // How often Check has looked.
  int checks() const { return checks_; }

 private:
  mutable int checks_ = 0;
  long long openCoins_ = 0;
  long long openJewels_ = 0;
  PerKind openWorth_{};
  PerKind openItems_{};
  long long coinsEarned_ = 0;
  long long coinsPaid_ = 0;
  long long jewelsEarned_ = 0;
  long long jewelsPaid_ = 0;
  PerKind gained_{};
  // Per source: stage clears, chests, the shop (packs bought and free), gifts; prices: skills, continues, the
  // shop.
  long long clearCoins_ = 0, chestCoins_ = 0, shopCoins_ = 0, otherCoins_ = 0;
  long long clearJewels_ = 0, chestJewels_ = 0, shopJewels_ = 0, otherJewels_ = 0;
  long long skillCoins_ = 0, continueCoins_ = 0, otherPaid_ = 0, shopJewelsPaid_ = 0;
  long long dropItems_ = 0, chestItems_ = 0, otherItems_ = 0;
};

}  // namespace Vellmora::content
