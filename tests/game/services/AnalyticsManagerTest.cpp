/*
 * Runs the start-up version check of AnalyticsManager against a fake kit and looks at what
 * follows: the popup, the saved MARKET_UPDATE value and the opened links. Start() makes the
 * manager fetch from RemoteKit, which answers inside the call; the frames after it let the prompt
 * appear, and Prompt() hands it to the test to press. The kit is reached through the global
 * AnalyticsKit slot, so it has to be set before Start() and taken back before the fixture goes
 * away.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/framework/EngineThread.h"
#include "game/framework/support/RecordingAnalyticsKit.h"
#include "game/lobby/LobbyFixture.h"
#include "game/save/PrefsManager.h"
#include "game/services/AnalyticsManager.h"

namespace {

using namespace Vellmora;

// A kit whose remote configuration holds the given version code (none: the
// fetch fails) and whose answers come at once.
class RemoteKit : public gametest::RecordingAnalyticsKit {
 public:
  std::optional<int64_t> remoteVersion;
  int fetches = 0;
  std::vector<std::pair<std::string, std::string>> properties;
  std::string userId;

  void FetchRemoteConfig(const std::map<std::string, int64_t>& defaults,
                         std::function<void(bool)> done) override {
    ++fetches;
    // Starting again from the defaults drops the version of an earlier fetch, so after a failed
    // fetch GetRemoteInt sees the defaults alone.
    active = defaults;
    if (remoteVersion) active["version_code"] = *remoteVersion;
    done(remoteVersion.has_value());
  }
  int64_t GetRemoteInt(const std::string& key, int64_t defaultValue) override {
    auto it = active.find(key);
    return it == active.end() ? defaultValue : it->second;
  }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    properties.emplace_back(name, value);
  }
  void SetUserId(const std::string& id) override { userId = id; }
  std::map<std::string, int64_t> active;
};

class AnalyticsManagerTest : public gametest::LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    engine::GameObject::Create("EngineThread")->AddComponent<EngineThread>();
    AnalyticsKit::Set(&kit);
  }
  void TearDown() override {
    // The slot holds the address of a member, so it is emptied while kit still exists.
    AnalyticsKit::Reset();
    LobbyFixture::TearDown();
  }
  PopupCommon* Prompt() {
    return Shown(E_Resource::PopupCommon) ? popups()->Get<PopupCommon>(E_Resource::PopupCommon) : nullptr;
  }
  static int32_t MarketUp() { return PrefsManager::GetInt(PrefsManager::MARKET_UPDATE, 0); }
  // The callback writes to a local captured by reference, so it has to come within these five
  // frames.
  void Start() {
    bool done = false;
    AnalyticsManager::Initialize([&] { done = true; });
    Frames(5);
    EXPECT_TRUE(done) << "the start-up callback runs whatever the check found";
  }

  RemoteKit kit;
};

TEST_F(AnalyticsManagerTest, RemoteVersionDecidesThePromptAndOnlyDecliningSwitchesTheCheckOff) {
  struct Case {
    const char* name;
    std::optional<int64_t> remote;
    bool prompt;
  };
  // The versions are literals around a build number of 12: 13 prompts, 12 and 11 do not. They have
  // to move along with the build number.
  const Case cases[] = {
      {"newer", 13, true}, {"same", 12, false}, {"older", 11, false}, {"fetch fails", {}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrefsManager::DeleteKey(PrefsManager::MARKET_UPDATE);
    // The prompt of the case before must be gone, or Prompt() would find it and the "same" case
    // would fail after "newer".
    PopupManager::Instance()->HideAll();
    Frames(30);
    kit.remoteVersion = c.remote;
    Start();
    EXPECT_EQ(Prompt() != nullptr, c.prompt);
    // No answer from the player yet: the check stays on, so a later build is still announced.
    EXPECT_EQ(MarketUp(), 0);
  }
}

TEST_F(AnalyticsManagerTest, OkOpensTheStoreAndAsksAgainNextStartCancelNeverAgain) {
  kit.remoteVersion = 13;
  Start();
  ASSERT_NE(Prompt(), nullptr);
  EXPECT_EQ(Prompt()->eButtonCurrent(), PopupCommon::E_Button::CANCEL_OK);
  Prompt()->OnRightButton();
  Frames(30);
  ASSERT_EQ(links.links.size(), 1u);
  EXPECT_EQ(links.links[0], AnalyticsManager::StoreURL());
  EXPECT_EQ(links.links[0], "market://details?id=" + std::string(AnalyticsManager::STORE_PACKAGE_ID));
  EXPECT_EQ(MarketUp(), 0);

  PopupManager::Instance()->HideAll();
  Frames(30);
  Start();  // the next start
  ASSERT_NE(Prompt(), nullptr);
  Prompt()->OnLeftButton();
  Frames(30);
  // Declining stores the build number itself, while OK above left the value at 0 and so kept the
  // check on.
  EXPECT_EQ(MarketUp(), AnalyticsManager::BUILD_NUMBER);

  // The kit counts over the whole test, so the third start is measured against the count reached
  // by the first two.
  const int fetches = kit.fetches;
  Start();
  EXPECT_EQ(kit.fetches, fetches) << "declined for this build: no more checks";
  EXPECT_EQ(Prompt(), nullptr);
}

TEST_F(AnalyticsManagerTest, TagsThePlayerAndLogsTheCatalogueForms) {
  AnalyticsManager::SetUserId("device-1");
  AnalyticsManager::SetUserProperty("episode", 3);
  AnalyticsManager::AnalyticsLogEvent("StageClear", "cleared_normal", 41);
  EXPECT_EQ(kit.userId, "device-1");
  ASSERT_EQ(kit.properties.size(), 1u);
  EXPECT_EQ(kit.properties[0], (std::pair<std::string, std::string>{"episode", "3"}));
  ASSERT_EQ(kit.events.size(), 1u);
  EXPECT_EQ(kit.events[0], (gametest::LoggedEvent{"StageClear", "cleared_normal", "41"}));
}

}  // namespace
