#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/campaign/CampaignLedger.h"
#include "content/stage/GameFlowFixture.h"
#include "engine/ui/Graphic.h"
#include "game/save/MergeAbilityData.h"
#include "game/save/MergeData.h"
#include "game/save/MergeObjectData.h"
#include "game/save/UserInfoManager.h"

namespace {

using namespace Vellmora;
using Vellmora::content::CampaignLedger;

constexpr std::uint32_t kSeed = 20261226u;

// The ledger over the whole game as booted for a player: what the game holds
// is read back from its coins, jewels and merge boards.
class CampaignLedgerTest : public stagetest::GameFlowFixture {
 protected:
  CampaignLedgerTest() : GameFlowFixture(kSeed) {}

  static UserInfoManager& user() { return UserInfoManager::Instance(); }
  static MergeData& merge() { return *user().mergeData(); }
  static MergeAbilityData& power() { return *merge().GetrMergeAbilityData(E_Ability::POWER); }

  // Two level-n items of the power board become one of level n+1, as a merge does.
  static void MergeTwo(int level) {
    const MergeObjectData* pair[2] = {};
    int found = 0;
    for (const auto& item : power().mergeObjectDataList) {
      if (found < 2 && item && item->level == level) pair[found++] = item.get();
    }
    ASSERT_EQ(found, 2);
    merge().RemoveMergeData(pair[0], false);
    merge().RemoveMergeData(pair[1], false);
    merge().AddMergeObject(E_Ability::POWER, level + 1, false);
  }
};

TEST_F(CampaignLedgerTest, WhatTheScreensShowedBalancesTheGameAndMergingKeepsTheWorth) {
  CampaignLedger ledger;
  ledger.Open();
  EXPECT_EQ(ledger.Check(), "");
  // A clear showed 130 coins and four power items; the game has them.
  user().set_coin(user().coin() + 130);
  merge().AddMergeObjects(E_Ability::POWER, 1, 4, false);
  ledger.Earn("clear", 130, 0);
  ledger.GainItems("clear", {4, 0, 0, 0});
  EXPECT_EQ(ledger.Check(), "");
  // Four level 1 become two level 2 and then one level 3: worth 4 all along.
  MergeTwo(1);
  MergeTwo(1);
  MergeTwo(2);
  EXPECT_EQ(CampaignLedger::HeldItems()[0], 1);
  EXPECT_EQ(CampaignLedger::HeldWorth()[0], 4);
  EXPECT_EQ(ledger.Check(), "");
  // A skill for 100 coins the ledger was told of, and jewels it was not.
  user().set_coin(user().coin() - 100);
  ledger.Pay("skill", 100, 0);
  user().set_jewel(user().jewel() + 5);
  EXPECT_EQ(ledger.Check().rfind("jewels: the game holds", 0), 0u) << ledger.Check();
}

TEST_F(CampaignLedgerTest, ShopPacksBalanceAndPrintOnTheShopsLines) {
  CampaignLedger ledger;
  ledger.Open();
  // A 1000-coin pack for 10 jewels, then the free jewel pack.
  user().set_jewel(user().jewel() - 10);
  user().set_coin(user().coin() + 1000);
  ledger.Pay("shop", 0, 10);
  ledger.Earn("shop", 1000, 0);
  user().set_jewel(user().jewel() + 5);
  ledger.Earn("shop", 0, 5);
  EXPECT_EQ(ledger.Check(), "");
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  ASSERT_NE(out, nullptr);
  ledger.Print(out);
  std::fclose(out);
  const std::string printed(text, size);
  std::free(text);
  EXPECT_NE(printed.find("+ 1000 shop +"), std::string::npos) << printed;
  EXPECT_NE(printed.find("+ 5 shop +"), std::string::npos) << printed;
  EXPECT_NE(printed.find("- 10 in the shop - 0 other"), std::string::npos) << printed;
  // Coins the screens showed but the game never paid are a difference.
  ledger.Earn("shop", 200, 0);
  EXPECT_EQ(ledger.Check().rfind("coins: the game holds", 0), 0u) << ledger.Check();
}

TEST_F(CampaignLedgerTest, AnItemThatVanishesUnaccountedIsNamedByItsKind) {
  merge().AddMergeObjects(E_Ability::HP, 1, 3, false);
  CampaignLedger ledger;
  ledger.Open();
  const MergeAbilityData& hp = *merge().GetrMergeAbilityData(E_Ability::HP);
  merge().RemoveMergeData(hp.mergeObjectDataList[0].get(), false);
  EXPECT_NE(ledger.Check().find("hp items: worth 2 level-1 items held, 3 gained"), std::string::npos)
      << ledger.Check();
}

}  // namespace
