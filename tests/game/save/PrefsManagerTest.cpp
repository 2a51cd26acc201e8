/*
 * Checks that settings are stored per user: each name gets the current user id and an underscore
 * in front before it reaches the engine's PlayerPrefs. Most tests write on one of the two sides
 * and read on the other, so the real stored key is visible. The user id is state shared by all
 * calls, and SetUID has to come before any access, or the value goes under a key with an empty id
 * and an error is logged. The fixture supplies the id "uid" that the expected keys start with.
 */
#include <gtest/gtest.h>

#include "engine/core/PlayerPrefs.h"
#include "game/save/PrefsManager.h"
#include "game/framework/support/GameTestSupport.h"

namespace {

using namespace Vellmora;

class PrefsManagerTest : public gametest::GameFixture {};

// The error that PrefsManager logs when no user id is set; it tells the caller to use SetUID
// first. The tests count it in the log, so the two texts must stay the same.
constexpr const char* kNoUid = "_strUID가 설정되지 않았습니다. SetUID()를 통해 uid를 설정한 후에 사용하세요.";

struct KeyCase {
  const char* constant;
  const char* key;
};

TEST_F(PrefsManagerTest, KeyTableSpellsEveryKeyExactly) {
  // Players' values are already stored under these strings. A changed spelling would compile and
  // run, but the old value would no longer be found and the default would be read in its place.
  const KeyCase keys[] = {
      {PrefsManager::LOCAL_LANG, "localLang"},
      {PrefsManager::PURCHASE_ERROR_MARKET, "shop_errMarket"},
      {PrefsManager::APP_VERSION, "appVersion"},
      {PrefsManager::LIFE, "life_count"},
      {PrefsManager::SOUND_SFX, "sound_sfx"},
      {PrefsManager::SOUND_BGM, "sound_bgm"},
      {PrefsManager::COIN, "coin"},
      {PrefsManager::JEWEL, "jewel"},
      {PrefsManager::STAGE, "stage"},
      {PrefsManager::BOSS_STAGE, "boss_stage"},
      {PrefsManager::POWER_LV, "power_lv"},
      {PrefsManager::SPEED_LV, "speed_lv"},
      {PrefsManager::RATEOFFIRE_LV, "rateoffire_lv"},
      {PrefsManager::HP_LV, "hp_lv"},
      {PrefsManager::SKILL1_LEVEL, "skill1level"},
      {PrefsManager::SKILL2_LEVEL, "skill2level"},
      {PrefsManager::SKILL3_LEVEL, "skill3level"},
      {PrefsManager::SKILL4_LEVEL, "skill4level"},
      {PrefsManager::REVIEW, "review"},
      {PrefsManager::TUTORIAL_ROTATE_PLAYER, "tuto_rot_player"},
      {PrefsManager::TUTORIAL_DRAG_MERGE_SLOT, "tuto_drag_merge_slot"},
      {PrefsManager::UNLOCK_ANI_STAGE, "unlock_ani_stage"},
      {PrefsManager::SKILL_LEVELUP, "skill_levelup"},
      {PrefsManager::CONTINUE_AD, "continue_ad"},
      {PrefsManager::MARKET_UPDATE, "market_up"},
      {PrefsManager::AUTO_SKILL, "autoskill"},
  };
  for (const KeyCase& k : keys) {
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare
    // addresses.
    EXPECT_STREQ(k.constant, k.key);
    EXPECT_EQ(PrefsManager::GetKeyByUID(k.key), std::string("uid_") + k.key);
  }
}

TEST_F(PrefsManagerTest, ValuesGoUnderThePrefixedKey) {
  PrefsManager::SetInt("coin", 5);
  // The default of -1 differs from the stored 5, so a value missing under the prefixed key could
  // not pass unnoticed.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("uid_coin", -1), 5);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("coin"));
  EXPECT_EQ(PrefsManager::GetInt("coin", 0), 5);
  PrefsManager::SetFloat("f", 2.5f);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("uid_f"), 2.5f);
  PrefsManager::SetString("s", "hello");
  EXPECT_EQ(engine::PlayerPrefs::GetString("uid_s"), "hello");
  EXPECT_TRUE(PrefsManager::HasKey("s"));
  PrefsManager::DeleteKey("s");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("uid_s"));
}

TEST_F(PrefsManagerTest, MissingKeysReadAsTheCallersDefault) {
  // Without a default from the caller, a missing key reads as 0, 0.0 or an empty string. Reading
  // does not create the key, as the last check shows.
  EXPECT_EQ(PrefsManager::GetInt("x"), 0);
  EXPECT_EQ(PrefsManager::GetInt("x", -999), -999);
  EXPECT_EQ(PrefsManager::GetFloat("x"), 0.0f);
  EXPECT_EQ(PrefsManager::GetFloat("x", 1.5f), 1.5f);
  EXPECT_EQ(PrefsManager::GetString("x"), "");
  EXPECT_EQ(PrefsManager::GetString("x", "0.0.0"), "0.0.0");
  EXPECT_FALSE(PrefsManager::HasKey("x"));
}

TEST_F(PrefsManagerTest, WithoutAUserIdEveryAccessLogsAndUsesTheBarePrefix) {
  PrefsManager::Reset();
  // Written past PrefsManager under the key an empty id produces: nothing, then the underscore,
  // then the name. The reads below find it there.
  engine::PlayerPrefs::SetInt("_stage", 4);
  gametest::LogCapture log;
  EXPECT_EQ(PrefsManager::GetInt("stage", 1), 4);
  EXPECT_EQ(PrefsManager::GetInt("stage", 1), 4);
  // Each access logs, not only the first, so two reads make two entries.
  EXPECT_EQ(log.Count(kNoUid), 2);
  PrefsManager::SetUID("uid");
  // With an id set, the key is uid_stage, which does not exist, so the default 1 comes back and
  // not the 4 stored under the bare prefix. The log count stays at 2.
  EXPECT_EQ(PrefsManager::GetInt("stage", 1), 1);
  EXPECT_EQ(log.Count(kNoUid), 2);
  PrefsManager::Reset();
  PrefsManager::SetInt("coin", 1);
  EXPECT_EQ(log.Count(kNoUid), 3);
  // Writes without an id are not refused; they land under the bare prefix too.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("_coin"), 1);
}

TEST_F(PrefsManagerTest, TwoUsersKeepTheirOwnValues) {
  PrefsManager::SetUID("a");
  PrefsManager::SetInt("coin", 10);
  PrefsManager::SetUID("b");
  PrefsManager::SetInt("coin", 20);
  EXPECT_EQ(PrefsManager::GetInt("coin"), 20);
  // Switching back finds the 10 again, because the values lie under a_coin and b_coin and do not
  // overwrite each other.
  PrefsManager::SetUID("a");
  EXPECT_EQ(PrefsManager::GetInt("coin"), 10);
}

TEST_F(PrefsManagerTest, ValuesSurviveARestart) {
  PrefsManager::SetInt("stage", 12);
  Restart();
  // The default 1 differs from 12, so the value must have come from storage.
  EXPECT_EQ(PrefsManager::GetInt("stage", 1), 12);
}

}  // namespace
