#include <gtest/gtest.h>

#include <vector>

#include "content/stage/GameFlowFixture.h"
#include "game/framework/E_Ability.h"
#include "game/framework/support/RecordingAnalyticsKit.h"
#include "game/lobby/CoverManager.h"
#include "game/lobby/Lobby.h"
#include "game/merge/MergeInventory.h"
#include "game/merge/PopupMerge.h"
#include "game/save/MergeData.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AnalyticsKit.h"
#include "game/ui/PopupManager.h"

// What the merge screen tells the analytics kit, with the player's taps in
// the whole game: one "Lobby" / "merge" event per sort, automatic merge and
// trip to the shop, and nothing for the presses the screen ignores while an
// automatic merge runs.
namespace {

using namespace Vellmora;
using gametest::LoggedEvent;

class MergeScreenAnalyticsTest : public stagetest::GameFlowFixture {
 protected:
  MergeScreenAnalyticsTest() : GameFlowFixture(808u, /*lessons=*/false) {}

  void SetUp() override {
    GameFlowFixture::SetUp();
    AnalyticsKit::Set(&recording_);
    ASSERT_TRUE(Until([] {
      return Lobby::singletonInstance() != nullptr && !CoverManager::Instance()->IsShowInHierarchy();
    }));
    // Pieces that an automatic merge has work with.
    UserInfoManager::Instance().mergeData()->AddMergeObjects(E_Ability::POWER, 1, 8, true);
    Tap(Lobby::Instance()->buttonMerge.get());
    merge_ = popups()->Get<PopupMerge>(E_Resource::PopupMerge);
    ASSERT_NE(merge_, nullptr);
    ASSERT_TRUE(Shown(E_Resource::PopupMerge));
    ASSERT_TRUE(Until([] { return !CoverManager::Instance()->IsShowInHierarchy(); }));
    recording_.events.clear();
  }

  // The merge screen's own events, in order.
  std::vector<std::string> MergeEvents() const {
    std::vector<std::string> values;
    for (const LoggedEvent& e : recording_.events) {
      if (e.name == "Lobby" && e.parameterName == "merge") values.push_back(e.parameterValue);
    }
    return values;
  }

  gametest::RecordingAnalyticsKit recording_;
  PopupMerge* merge_ = nullptr;
};

TEST_F(MergeScreenAnalyticsTest, SortAutomaticMergeAndShopEachLogOnce) {
  Tap(merge_->buttonSort.get());
  EXPECT_EQ(MergeEvents(), (std::vector<std::string>{"sort"}));

  Tap(merge_->buttonAutoMerge.get());
  EXPECT_EQ(MergeEvents(), (std::vector<std::string>{"sort", "automerge"}));
  ASSERT_TRUE(MergeInventory::isAutoMerging());
  // Ignored while the pieces merge: no work done, nothing logged.
  merge_->OnClickSort();
  merge_->OnClickAutoMerge();
  merge_->OnClickShop();
  EXPECT_EQ(MergeEvents(), (std::vector<std::string>{"sort", "automerge"}));
  EXPECT_TRUE(Shown(E_Resource::PopupMerge));
  ASSERT_TRUE(Until([] { return !MergeInventory::isAutoMerging(); }, 60.0));
  ASSERT_TRUE(Until([] { return !CoverManager::Instance()->IsShowInHierarchy(); }));

  Tap(merge_->buttonShop.get());
  EXPECT_EQ(MergeEvents(), (std::vector<std::string>{"sort", "automerge", "shop"}));
  EXPECT_TRUE(Until([] { return !Shown(E_Resource::PopupMerge); }));
}

}  // namespace
