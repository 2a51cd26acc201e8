#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/save/PrefsManager.h"
#include "game/save/SkillManager.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AdvertManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/framework/support/LogCapture.h"
#include "game/framework/support/RecordingAnalyticsKit.h"
#include "game/stage/GameBalance.h"
#include "game/stage/GameBalanceLoader.h"
#include "support/RuntimeFixture.h"

namespace gametest {

// A fresh runtime per test with the game's process-wide state put back: the
// user id set as at start-up, fresh plain singletons, a recording analytics kit.
class GameFixture : public testsupport::RuntimeFixture {
 protected:
  void SetUp() override {
    testsupport::RuntimeFixture::SetUp();
    Vellmora::PrefsManager::SetUID("uid");
    Vellmora::UserInfoManager::Instance().NewInstance();
    Vellmora::SkillManager::Instance().NewInstance();
    Vellmora::AdvertManager::Instance().NewInstance();
    Vellmora::AnalyticsKit::Set(&analytics_);
  }
  void TearDown() override {
    testsupport::RuntimeFixture::TearDown();
    Vellmora::AnalyticsKit::Reset();
    Vellmora::PrefsManager::Reset();
  }

  static std::string ShippedBalancePath() { return std::string(FENNRICK_ASSETS_DIR) + "/balancing/game_manager.json"; }

  // The balance the game ships with; the test fails if it does not load.
  static Vellmora::GameBalance ShippedBalance() {
    Vellmora::GameBalance b;
    Vellmora::BalanceLoadResult r = Vellmora::GameBalanceLoader::LoadFile(ShippedBalancePath(), 200, b);
    EXPECT_TRUE(r.ok) << r.message;
    return b;
  }

  RecordingAnalyticsKit analytics_;
};

}  // namespace gametest
