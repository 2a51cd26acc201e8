/*
 * Plays purchases of merge pieces through the result popup in a running game and checks what
 * reaches the inventory, the files and the screen. A test shows the popup, calls TakeMergeObject,
 * waits for the reveal and then taps a way out. The groups of the last purchase sit in a static
 * list, which the tests read directly and compare with the cards on screen. The closing callback
 * is static too, so it has to be cleared between tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/stage/GameFlowFixture.h"
#include "content/ui/PurchaseMergeResultTemplate.h"
#include "content/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/framework/E_Ability.h"
#include "game/framework/ResourceManager.h"
#include "game/lobby/CoverManager.h"
#include "game/lobby/Lobby.h"
#include "game/merge/PopupMerge.h"
#include "game/merge/PopupPurchaseMergeResult.h"
#include "game/merge/PurchaseMergeListItem.h"
#include "game/merge/PurchaseMergeListItemElement.h"
#include "game/merge/PurchaseMergeScrollView.h"
#include "game/save/LocalDataManager.h"
#include "game/save/MergeAbilityData.h"
#include "game/save/MergeData.h"
#include "game/save/UserInfoManager.h"
#include "game/ui/PopupManager.h"

// The bought-items popup in the whole game, shown the way the shop shows it:
// the roll goes into the inventory and the files, the drum roll holds the
// popup open, then the list shows the groups and leads to the merge screen.
namespace {

using namespace Vellmora;
using Result = PopupPurchaseMergeResult;

// Passed to the fixture for the run. The checks on random rolls use ranges, sums and order, not
// particular levels, so they do not depend on this number.
constexpr std::uint32_t kSeed = 5150u;

class PurchaseMergeResultTest : public stagetest::GameFlowFixture {
 protected:
  PurchaseMergeResultTest() : GameFlowFixture(kSeed, /*lessons=*/false) {}

  // The cover has to be gone as well as the lobby present before the tests start tapping.
  void SetUp() override {
    GameFlowFixture::SetUp();
    ASSERT_TRUE(Until([] {
      return Lobby::singletonInstance() != nullptr && !CoverManager::Instance()->IsShowInHierarchy();
    }));
  }
  void TearDown() override {
    // The callback is static and one test gives it a lambda that refers to a local counter. It is
    // cleared before the base class tears the game down, so closing popups there cannot call into
    // a dead variable.
    Result::onClosedOverShop = nullptr;
    GameFlowFixture::TearDown();
  }

  static MergeData& Merge() { return *UserInfoManager::Instance().mergeData(); }
  static int32_t Count(E_Ability kind) { return Merge().GetrMergeAbilityData(kind)->Count(); }
  // The kind as its file holds it now; -1 when there is no readable file.
  static int32_t CountInFile(E_Ability kind) {
    // Reads through the store and not through the live data, so a kind changed in memory but not
    // saved gives a different number from Count.
    LocalDataManager& store = LocalDataManager::Instance();
    std::optional<MergeAbilityData> read;
    return store.Open(store.GetPath(MergeData::FileName(kind)), read) ? read->Count() : -1;
  }

  // As the shop does it: show, then take the items at once.
  Result* Show() { return popups()->Show<Result>(E_Resource::PopupPurchaseMergeResult); }
  // The limit is well above the drum roll, which is still going at about 1.6 s. A popup that is
  // not revealed in time fails here instead of hanging the test.
  void WaitForReveal(Result* p) {
    ASSERT_TRUE(Until([p] { return p->isRevealed(); }, 4.0));
  }

  // Adds up pieces, not groups: levels 2, 4 and 2 of one kind make two groups but a total of 3.
  static int32_t TotalQuantity() {
    int32_t n = 0;
    for (const PurchaseMergeInfo& info : Result::purchaseMergeInfoList) n += info.quantity;
    return n;
  }
  // Asks for strictly less than zero between neighbours, so two groups that compare as equal fail
  // as well as two in the wrong order.
  static void ExpectSorted() {
    const auto& list = Result::purchaseMergeInfoList;
    for (std::size_t i = 1; i < list.size(); ++i) {
      EXPECT_LT(Result::SortList(list[i - 1], list[i]), 0) << "groups " << i - 1 << " and " << i;
    }
  }
};

TEST_F(PurchaseMergeResultTest, OneKindIsRolledGroupedAndRevealedAfterTheDrumRoll) {
  const int32_t before = Count(E_Ability::SPEED);
  Result* p = Show();
  ASSERT_NE(p, nullptr);
  // Three pieces with levels from 2 to 4. The roll decides whether they form one, two or three
  // groups, so the checks below work from the list's own size.
  p->TakeMergeObject(E_Ability::SPEED, 2, 4, 3);
  EXPECT_EQ(SoundManager::Instance()->sfx()->lastPlayed(), E_SFX::drum);
  EXPECT_EQ(Count(E_Ability::SPEED), before + 3);
  EXPECT_EQ(TotalQuantity(), 3);
  for (const PurchaseMergeInfo& info : Result::purchaseMergeInfoList) {
    EXPECT_EQ(info.eAbility, E_Ability::SPEED);
    EXPECT_GE(info.level, 2);
    EXPECT_LE(info.level, 4);
  }
  ExpectSorted();

  // The drum rolls over the chest; nothing closes the popup meanwhile.
  EXPECT_TRUE(p->goLoading->activeInHierarchy());
  EXPECT_FALSE(p->goObjects->activeSelf());
  auto* loading = p->goLoading->GetComponent<engine::Animator>();
  ASSERT_NE(loading, nullptr);
  Frames(30);
  EXPECT_GT(loading->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  // Both ways of closing are tried during the drum roll and must be ignored, or the player would
  // miss the list of what was bought.
  Tap(p->buttonX.get());
  Back();
  EXPECT_TRUE(Shown(E_Resource::PopupPurchaseMergeResult));
  EXPECT_FALSE(p->isRevealed());
  Frames(60);  // about 1.6 s in: still rolling
  EXPECT_FALSE(p->isRevealed());
  WaitForReveal(p);
  EXPECT_FALSE(p->goLoading->activeSelf());

  // Two groups a row, each card its kind's picture, level and count.
  PurchaseMergeScrollView* list = p->scrollView.get();
  const auto groups = static_cast<int32_t>(Result::purchaseMergeInfoList.size());
  ASSERT_EQ(static_cast<int32_t>(list->cellData().size()), PurchaseMergeScrollView::RowCount(groups));
  engine::GameObject* row = list->CellForIndex(0);
  ASSERT_NE(row, nullptr);
  auto* item = row->GetComponent<PurchaseMergeListItem>();
  ASSERT_NE(item, nullptr);
  // Looks at the first row alone. With one group the second card must be hidden; with three groups
  // the third belongs to a later row and is not checked here.
  for (int32_t i = 0; i < PurchaseMergeScrollView::THUMB_COUNT; ++i) {
    PurchaseMergeListItemElement* card = item->elements[static_cast<std::size_t>(i)].get();
    ASSERT_EQ(card->gameObject()->activeSelf(), i < groups) << "card " << i;
    if (i >= groups) continue;
    const PurchaseMergeInfo& info = Result::purchaseMergeInfoList[static_cast<std::size_t>(i)];
    EXPECT_EQ(card->textLevel->text(), "LV." + std::to_string(info.level));
    EXPECT_EQ(card->textQuantity->text(), "x" + std::to_string(info.quantity));
    // The pictures are indexed by the value of E_Ability, so exactly the speed picture may be on.
    // One left active from another kind would be caught here.
    for (std::size_t kind = 0; kind < 4; ++kind) {
      EXPECT_EQ(card->arrGoAbility[kind]->activeSelf(), kind == static_cast<std::size_t>(E_Ability::SPEED));
    }
  }

  Tap(p->buttonClose.get());
  EXPECT_FALSE(Shown(E_Resource::PopupPurchaseMergeResult));
}

TEST_F(PurchaseMergeResultTest, AMixedPackIsSortedByKindThenLevelAndOpensTheMergeScreenOnPower) {
  // The merge screen was last left on another board.
  auto* merge = popups()->Show<PopupMerge>(E_Resource::PopupMerge);
  ASSERT_NE(merge, nullptr);
  // Leaves the merge screen on index 3, so ending on index 0 later proves that the result popup
  // chose the board and that it was not simply the last one used.
  merge->SetData(E_Ability::HP);
  ASSERT_EQ(merge->selectIndex(), 3);
  merge->HideImmediately();

  int32_t before = 0;
  for (E_Ability kind : MergeData::ABILITIES) before += Count(kind);
  Result* p = Show();
  // Without a kind the arguments are lowest level, highest level and number of pieces. The kinds
  // are rolled as well, so the gain is summed over the four kinds.
  p->TakeMergeObject(1, 3, 12);
  int32_t after = 0;
  for (E_Ability kind : MergeData::ABILITIES) after += Count(kind);
  EXPECT_EQ(after, before + 12);
  EXPECT_EQ(TotalQuantity(), 12);
  // A mixed pack has no kind of its own and reports POWER, which is the board the inventory button
  // opens.
  EXPECT_EQ(p->eAbility(), E_Ability::POWER);
  ExpectSorted();
  // No group twice.
  const auto& list = Result::purchaseMergeInfoList;
  for (std::size_t i = 1; i < list.size(); ++i) {
    // Pieces of the same kind and level belong in one group with a higher quantity, not in two
    // entries side by side.
    EXPECT_FALSE(list[i - 1].eAbility == list[i].eAbility && list[i - 1].level == list[i].level);
  }

  WaitForReveal(p);
  Tap(p->buttonInventory.get());
  EXPECT_FALSE(Shown(E_Resource::PopupPurchaseMergeResult));
  ASSERT_TRUE(Shown(E_Resource::PopupMerge));
  EXPECT_EQ(merge->selectIndex(), 0);
}

TEST_F(PurchaseMergeResultTest, TheInventoryButtonOpensTheBoughtKind) {
  Result* p = Show();
  p->TakeMergeObject(E_Ability::RATE_OF_FIRE, 1, 2, 2);
  WaitForReveal(p);
  Tap(p->buttonInventory.get());
  auto* merge = popups()->Get<PopupMerge>(E_Resource::PopupMerge);
  ASSERT_TRUE(Shown(E_Resource::PopupMerge));
  // The tab index equals the enum value, so the merge screen must open on the kind that was
  // bought.
  EXPECT_EQ(merge->selectIndex(), static_cast<int32_t>(E_Ability::RATE_OF_FIRE));
}

TEST_F(PurchaseMergeResultTest, AFullKindStillListsWhatWasBought) {
  // Fills HP to the limit whatever the new game starts with, so the purchase finds no room at all.
  const int32_t room = MergeAbilityData::CAPACITY - Count(E_Ability::HP);
  Merge().AddMergeObjects(E_Ability::HP, 1, room, true);
  ASSERT_TRUE(Merge().IsInventoryFull(E_Ability::HP));
  Result* p = Show();
  // Lowest and highest level are both 6, which makes the roll certain: one group of two. The count
  // must stay at the capacity, yet the group is still listed.
  p->TakeMergeObject(E_Ability::HP, 6, 6, 2);
  EXPECT_EQ(Count(E_Ability::HP), MergeAbilityData::CAPACITY);
  ASSERT_EQ(Result::purchaseMergeInfoList.size(), 1u);
  EXPECT_EQ(Result::purchaseMergeInfoList[0], PurchaseMergeInfo(E_Ability::HP, 6, 2));
  WaitForReveal(p);
  PurchaseMergeListItemElement* card =
      p->scrollView->CellForIndex(0)->GetComponent<PurchaseMergeListItem>()->elements[0].get();
  EXPECT_EQ(card->textHP->text(), "6");
  EXPECT_TRUE(card->arrGoAbility[3]->activeSelf());
}

TEST_F(PurchaseMergeResultTest, OneKindSavesThatKindAndAMixedPackSavesAllFour) {
  // An item not saved yet: only a save of its kind writes it.
  const int32_t powerSaved = CountInFile(E_Ability::POWER);
  ASSERT_TRUE(Merge().AddMergeObject(E_Ability::POWER, 1, false));
  const int32_t power = Count(E_Ability::POWER);

  Result* p = Show();
  p->TakeMergeObject(E_Ability::SPEED, 1, 1, 2);
  EXPECT_EQ(CountInFile(E_Ability::SPEED), Count(E_Ability::SPEED));
  EXPECT_EQ(CountInFile(E_Ability::POWER), powerSaved);
  WaitForReveal(p);
  Tap(p->buttonX.get());
  ASSERT_FALSE(Shown(E_Resource::PopupPurchaseMergeResult));

  p = Show();
  p->TakeMergeObject(1, 1, 4);
  for (E_Ability kind : MergeData::ABILITIES) EXPECT_EQ(CountInFile(kind), Count(kind));
  // At least, not exactly: the pack of four may or may not contain power pieces, but the one that
  // was waiting unsaved has to be in the file.
  EXPECT_GE(CountInFile(E_Ability::POWER), power);

  // What was bought is there after a fresh launch.
  std::vector<int32_t> counts;
  for (E_Ability kind : MergeData::ABILITIES) counts.push_back(Count(kind));
  // Starts the game again, so the counts compared next come from what was saved and not from the
  // old objects.
  Boot();
  for (std::size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(Count(MergeData::ABILITIES[i]), counts[i]);
}

TEST_F(PurchaseMergeResultTest, ClosingTellsTheShopOnlyWhenTheShopIsShowing) {
  int calls = 0;
  // Counts the calls, so a callback that fires twice for one closing fails as well as one that
  // does not fire.
  Result::onClosedOverShop = [&calls] { ++calls; };
  Result* p = Show();
  p->TakeMergeObject(E_Ability::POWER, 1, 1, 1);
  WaitForReveal(p);
  Back();  // the back key closes like the X once the list shows
  EXPECT_FALSE(Shown(E_Resource::PopupPurchaseMergeResult));
  EXPECT_EQ(calls, 0);

  // A stand-in shop under the result, as when it is bought from there.
  ResourceManager::Instance()->arrResouce[static_cast<std::size_t>(E_Resource::PopupShop)] =
      [](engine::GameObject& root) {
        content::UiKit::BeginPopup(root);
        root.AddComponent<AbstractPopup>();
      };
  ASSERT_NE(popups()->Show<AbstractPopup>(E_Resource::PopupShop), nullptr);
  p = Show();
  p->TakeMergeObject(E_Ability::POWER, 1, 1, 1);
  // Ignored during the drum roll, so it must neither close the popup nor call back. The count
  // rises to 1 with the later tap.
  Tap(p->buttonX.get());
  EXPECT_EQ(calls, 0) << "the drum roll still holds the popup";
  WaitForReveal(p);
  Tap(p->buttonClose.get());
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Shown(E_Resource::PopupShop));
}

// The list is static and the popup has already been revealed once, so both have to be reset.
// Without that the three power pieces would still be listed beside the HP piece, or the list would
// show with no drum roll.
TEST_F(PurchaseMergeResultTest, EachPurchaseStartsAFreshListAndDrumRoll) {
  Result* p = Show();
  p->TakeMergeObject(E_Ability::POWER, 1, 1, 3);
  WaitForReveal(p);
  Tap(p->buttonClose.get());
  p = Show();
  p->TakeMergeObject(E_Ability::HP, 2, 2, 1);
  ASSERT_EQ(Result::purchaseMergeInfoList.size(), 1u);
  EXPECT_EQ(Result::purchaseMergeInfoList[0], PurchaseMergeInfo(E_Ability::HP, 2, 1));
  EXPECT_FALSE(p->isRevealed());
  EXPECT_TRUE(p->goLoading->activeSelf());
  WaitForReveal(p);
  EXPECT_EQ(p->scrollView->cellData().size(), 1u);
}

}  // namespace
