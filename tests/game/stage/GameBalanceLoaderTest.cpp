/*
 * Feeds the shipped balance JSON to GameBalanceLoader, intact or spoiled by an edit, and checks
 * that it is accepted whole or refused with a message naming the field and the rule. The rules are
 * covered by a table of small edits: the parameterised test parses a fresh copy of the file,
 * applies one edit, turns the result back into text and loads it. The remaining tests cover the
 * shipped contents, unreadable input, the byte order mark, long problem lists and the hand-over to
 * a GameManager. Expected paths and sums rest on the shipped numbers, so a change to that file can
 * require changes here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/GameObject.h"
#include "game/stage/GameBalanceLoader.h"
#include "game/stage/GameManager.h"
#include "game/framework/support/GameTestSupport.h"

namespace {

using namespace Vellmora;
using nlohmann::json;

// The number of normal stages the loader is asked to vouch for. The shipped file holds exactly
// this many stage tables, so erasing a single one already leaves it short.
constexpr int kPlayable = 200;

std::string ReadShipped() {
  // Binary mode keeps the bytes as they are on disk. If the file can't be opened the result is an
  // empty string, which json::parse then rejects with an exception.
  std::ifstream in(std::string(FENNRICK_ASSETS_DIR) + "/balancing/game_manager.json", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The JSON goes back to text so that the loader's own parsing is exercised too. The name given
// here is the prefix that the refusal messages are searched for.
BalanceLoadResult Load(const json& j, GameBalance& out) { return GameBalanceLoader::LoadText("test.json", j.dump(), kPlayable, out); }

// Turns a stage number, counted from 1, into an array index counted from 0, so stage 30 is the
// table reported as arrStageBalancing[29]. The stage must be at least 1 and have a table. The
// result refers into j, so assigning to it edits the document.
json& StageTable(json& j, int stage) { return j["stageGameInfo"]["arrStageBalancing"][static_cast<std::size_t>(stage - 1)]["arrBalancingInfo"]; }

// Removes the first record of the given kind and stops there, since erasing shifts the later
// indices. With no such record the document stays as it was, and a case relying on the removal
// would then fail because the load succeeds.
void RemoveEnemy(json& j, const char* kind) {
  json& arr = j["enemyTypeInfo"]["arrEnemyInfo"];
  for (std::size_t i = 0; i < arr.size(); ++i) {
    if (arr[i]["eType"] == kind) {
      arr.erase(i);
      return;
    }
  }
}

// Finds a skill record by name and returns a reference for editing in place. An unknown name falls
// back to the first record, so a misspelt name in a case would spoil that record instead, and the
// expected index would not match.
json& Skill(json& j, const char* name) {
  for (json& s : j["arrSkillValue"]) {
    if (s["eSkill"] == name) return s;
  }
  return j["arrSkillValue"][0];
}

// One broken variant per rule; the message must name the field and the rule.
struct Broken {
  // Also becomes the test's name once its spaces and signs are replaced, so it must stay unique
  // after that replacement.
  const char* name;
  // Receives a freshly parsed copy of the shipped document, so an edit can't affect another row.
  std::function<void(json&)> breakIt;
  // The full path as the message prints it, with array indices counted from 0. It is matched
  // whole, so a path that stops at the array does not match a complaint about one of its elements.
  const char* field;
  // A fragment is enough; it may occur anywhere in the message.
  const char* rule;
};

// Several edits sit just past a limit, such as 101 for a maximum of 100, so that a bound off by
// one is noticed. The overflow rows name the first stage that fails. From 3 hit points, adding
// 2000000000 a stage gives 2000000003 at stage 2, which fits, and 4000000003 at stage 3. Adding
// 10800000 gives 2138400003 at stage 199 and 2149200003 at stage 200. For the coins, stage 39 has
// 54 bricks: 2 * (50 + 54 * 20000000) = 2160000100, while 53 bricks would give 2120000100 and
// still fit.
const Broken kBroken[] = {
    // Reading
    {"missing member", [](json& j) { j.erase("continueCoin"); }, "continueCoin", "is missing"},
    {"missing nested member", [](json& j) { j["bossDungeonList"][2].erase("reward"); }, "bossDungeonList[2].reward", "is missing"},
    {"text for a number", [](json& j) { j["brickMoveSpeed"] = "fast"; }, "brickMoveSpeed", "must be a number"},
    {"fraction for a whole number", [](json& j) { j["brickInitHP"] = 2.5; }, "brickInitHP", "must be a whole number"},
    {"beyond 32 bits", [](json& j) { j["initJewel"] = 5000000000LL; }, "initJewel", "out of the 32-bit range"},
    {"unknown brick kind", [](json& j) { StageTable(j, 30)[1]["eType"] = "DRAGON"; },
     "stageGameInfo.arrStageBalancing[29].arrBalancingInfo[1].eType", "\"DRAGON\" is not a brick kind"},
    {"unknown skill", [](json& j) { j["arrSkillValue"][1]["eSkill"] = "LASER"; }, "arrSkillValue[1].eSkill", "is not a skill"},
    {"object for an array", [](json& j) { j["arrMergePrice"] = json::object(); }, "arrMergePrice", "must be an array"},
    {"number for a record", [](json& j) { j["treasureCoin"] = 5; }, "treasureCoin", "must be an object"},
    // Bricks
    {"row range upside down", [](json& j) { j["brickCountInRow"] = {{"min", 4}, {"max", 3}}; }, "brickCountInRow.min", "must not exceed brickCountInRow.max"},
    {"no column", [](json& j) { j["brickCountInRow"] = {{"min", 0}, {"max", 0}}; }, "brickCountInRow.max", "must be at least 1"},
    {"percent over 100", [](json& j) { j["brickCountInRowMaxPercent"] = 101; }, "brickCountInRowMaxPercent", "must be at most 100"},
    {"bricks without hit points", [](json& j) { j["brickInitHP"] = 0; }, "brickInitHP", "must be at least 1"},
    {"hit points falling", [](json& j) { j["brickIncreaseHPPerStage"] = -1; }, "brickIncreaseHPPerStage", "must be at least 0"},
    {"empty first stage", [](json& j) { j["initBrickCount"] = 0; }, "initBrickCount", "must be at least 1"},
    {"zero cap", [](json& j) { j["brickMaxCount"] = 0; }, "brickMaxCount", "must be at least 1"},
    {"counts falling", [](json& j) { j["brickIncreaseCountPerStage"] = -2; }, "brickIncreaseCountPerStage", "must be at least 0"},
    {"field standing still", [](json& j) { j["brickMoveSpeed"] = 0.0; }, "brickMoveSpeed", "must be greater than 0"},
    {"entry slower than play", [](json& j) { j["brickAppearSpeed"] = 0.5; }, "brickAppearSpeed", "must be at least 1"},
    {"random speed upside down", [](json& j) { j["brickRandomSpeed"] = {{"min", 5.0}, {"max", 1.0}}; }, "brickRandomSpeed.min", "must not exceed brickRandomSpeed.max"},
    {"boss entry slower than play", [](json& j) { j["brickBossAppearSpeed"] = 0.0; }, "brickBossAppearSpeed", "must be at least 1"},
    {"boss field standing", [](json& j) { j["brickBossMoveSpeedMultiple"] = 0.0; }, "brickBossMoveSpeedMultiple", "must be greater than 0"},
    {"boss pushed down", [](json& j) { j["brickBossOppositeMultiple"] = -0.1; }, "brickBossOppositeMultiple", "must be at least 0"},
    // Thrower
    {"no throws at level 1", [](json& j) { j["initBallRateOfFire"] = -j["increaseateOfFire"].get<double>(); }, "initBallRateOfFire", "plus increaseateOfFire must be greater than 0"},
    {"rate falling per level", [](json& j) { j["increaseateOfFire"] = -0.1; }, "increaseateOfFire", "must be at least 0"},
    {"balls standing still", [](json& j) { j["ballSpeed"] = -25.0; }, "ballSpeed", "plus ballSpeedPerLevel must be greater than 0"},
    {"speed falling per level", [](json& j) { j["ballSpeedPerLevel"] = -1.0; }, "ballSpeedPerLevel", "must be at least 0"},
    {"rock standing still", [](json& j) { j["skillRockMoveSpeed"] = 0.0; }, "skillRockMoveSpeed", "must be greater than 0"},
    // Economy
    {"negative price", [](json& j) { j["continueCoin"] = -1; }, "continueCoin", "must be at least 0"},
    {"interstitial before stage 1", [](json& j) { j["interstitialShowADStage"] = 0; }, "interstitialShowADStage", "must be at least 1"},
    {"margin beyond the board", [](json& j) { j["inventoryAlmostFullRemain"] = 142; }, "inventoryAlmostFullRemain", "must be at most 141"},
    {"chest range upside down", [](json& j) { j["treasureJewel"] = {{"min", 6}, {"max", 2}}; }, "treasureJewel.min", "must not exceed treasureJewel.max"},
    {"negative chest count", [](json& j) { j["treasureMergeObjectCount"] = {{"min", -1}, {"max", 2}}; }, "treasureMergeObjectCount.min", "must be at least 0"},
    {"chest items beyond the almost-full margin", [](json& j) { j["treasureMergeObjectCount"] = {{"min", 1}, {"max", 11}}; }, "treasureMergeObjectCount.max", "must be at most 10"},
    {"chest without cool-down", [](json& j) { j["treasureSeconds"] = 0.0; }, "treasureSeconds", "must be greater than 0"},
    // Shop
    {"three mixed packs", [](json& j) { j["arrMergePrice"].erase(3); }, "arrMergePrice", "must hold exactly 4 mixed packs"},
    {"merge level beyond the top", [](json& j) { j["mergePriceFixed"]["levelMax"] = 31; }, "mergePriceFixed.levelMax", "must be at most 30"},
    {"merge levels upside down", [](json& j) { j["arrMergePrice"][1]["levelMin"] = 9; }, "arrMergePrice[1].levelMin", "must not exceed arrMergePrice[1].levelMax"},
    {"empty pack", [](json& j) { j["arrMergePrice"][0]["quantity"] = 0; }, "arrMergePrice[0].quantity", "must be at least 1"},
    {"only the free coin pack", [](json& j) { j["arrCoinPrice"] = json::array({j["arrCoinPrice"][0]}); }, "arrCoinPrice", "at least one pack for jewels"},
    {"jewel rows short of the products", [](json& j) { j["arrJewelQuantity"].erase(6); }, "arrJewelQuantity", "six store products"},
    {"free coins shown unlike paid", [](json& j) { j["goodsFreeCoin"] = 250; }, "arrCoinPrice[0].quantity", "must equal goodsFreeCoin"},
    {"free jewels shown unlike paid", [](json& j) { j["arrJewelQuantity"][0]["quantity"] = 6; }, "arrJewelQuantity[0].quantity", "must equal goodsFreeJewel"},
    {"negative bonus", [](json& j) { j["arrCoinPrice"][2]["bonus"] = -5; }, "arrCoinPrice[2].bonus", "must be at least 0"},
    // Boss dungeons
    {"no boss stage", [](json& j) { j["bossDungeonList"] = json::array(); }, "bossDungeonList", "must hold a record for every boss stage"},
    {"boss opened by stage 0", [](json& j) { j["bossDungeonList"][0]["unlockStage"] = 0; }, "bossDungeonList[0].unlockStage", "must be at least 1"},
    {"boss beyond the stages", [](json& j) { j["bossDungeonList"][19]["unlockStage"] = 201; }, "bossDungeonList[19].unlockStage", "must be a stage with a brick table"},
    {"boss weaker than a brick", [](json& j) { j["bossDungeonList"][4]["bossMultiple"] = 0; }, "bossDungeonList[4].bossMultiple", "must be at least 1"},
    // Skills
    {"skill twice", [](json& j) { Skill(j, "ROCK")["eSkill"] = "THUNDER"; }, "arrSkillValue[2].eSkill", "must name each skill once"},
    {"skill missing", [](json& j) { j["arrSkillValue"].erase(3); }, "arrSkillValue", "must hold a record for the skill STOP"},
    {"gauge never fills", [](json& j) { Skill(j, "STOP")["fillSeconds"] = 0.0; }, "arrSkillValue[3].fillSeconds", "must be greater than 0"},
    {"skill without value", [](json& j) { Skill(j, "ROCK")["initSkillValue"] = 0.0; }, "arrSkillValue[2].initSkillValue", "must be greater than 0"},
    {"skill weakening", [](json& j) { Skill(j, "ROCK")["skillValuePerLevelUp"] = -1.0; }, "arrSkillValue[2].skillValuePerLevelUp", "must be at least 0"},
    {"skill unlocked at stage 0", [](json& j) { Skill(j, "FIRE_RANDOM")["unlockStage"] = 0; }, "arrSkillValue[1].unlockStage", "must be at least 1"},
    // Stage tables
    {"stages without tables", [](json& j) { j["stageGameInfo"]["arrStageBalancing"].erase(199); }, "stageGameInfo.arrStageBalancing", "must hold a table for every playable normal stage (200 needed, 199 given)"},
    {"empty stage table", [](json& j) { StageTable(j, 12) = json::array(); }, "stageGameInfo.arrStageBalancing[11].arrBalancingInfo", "must hold at least one brick kind"},
    {"negative weight", [](json& j) { StageTable(j, 50)[0]["probability"] = -1.0; }, "stageGameInfo.arrStageBalancing[49].arrBalancingInfo[0].probability", "must be at least 0"},
    {"negative limit", [](json& j) { StageTable(j, 50)[1]["minAppearCount"] = -1; }, "stageGameInfo.arrStageBalancing[49].arrBalancingInfo[1].minAppearCount", "must be at least 0"},
    // Formulas that the game works out in 32-bit ints, over every stage
    {"hit points beyond 32 bits", [](json& j) { j["brickIncreaseHPPerStage"] = 2000000000; }, "brickIncreaseHPPerStage",
     "brick hit points must stay within 2147483647 (stage 3 would have 4000000003)"},
    {"hit points beyond 32 bits in the last stage only", [](json& j) { j["brickIncreaseHPPerStage"] = 10800000; },
     "brickIncreaseHPPerStage", "brick hit points must stay within 2147483647 (stage 200 would have 2149200003)"},
    {"boss hit points beyond 32 bits", [](json& j) { j["bossDungeonList"][19]["bossMultiple"] = 20000000; },
     "bossDungeonList[19].bossMultiple", "boss hit points must stay within 2147483647 (boss stage 20 would have 4040000000)"},
    {"brick count beyond 32 bits before its cap", [](json& j) { j["brickIncreaseCountPerStage"] = 2000000000; },
     "brickIncreaseCountPerStage", "the brick count before its cap must stay within 2147483647 (stage 3 would count 4000000016)"},
    {"doubled clear coins beyond 32 bits", [](json& j) { j["clearCoinPerBrick"] = 20000000; }, "clearCoinPerBrick",
     "the clear coins, doubled by the coin advert, must stay within 2147483647 (stage 39 would pay 2160000100)"},
    // Brick kinds
    {"choosable kind without a record", [](json& j) { RemoveEnemy(j, "HEAL"); }, "enemyTypeInfo.arrEnemyInfo", "brick kind HEAL, which a stage table can choose"},
    {"fallback kind without a record", [](json& j) { RemoveEnemy(j, "NORMAL"); }, "enemyTypeInfo.arrEnemyInfo", "brick kind NORMAL"},
    {"strong without its factor", [](json& j) {
       // The record is looked up by kind, but the expected path has index 2 written in. Moving
       // STRONG within the shipped list means changing the path in this row and the next.
       for (json& e : j["enemyTypeInfo"]["arrEnemyInfo"]) if (e["eType"] == "STRONG") e["arrValues"] = json::array();
     }, "enemyTypeInfo.arrEnemyInfo[2].arrValues", "must hold the STRONG hit-point factor"},
    {"strong factor of zero", [](json& j) {
       // Here the factor is present but zero, so the value rule is reached instead of the rule
       // about a missing entry. The message therefore points at arrValues[0].value and not at the
       // array.
       for (json& e : j["enemyTypeInfo"]["arrEnemyInfo"]) if (e["eType"] == "STRONG") e["arrValues"][0]["value"] = 0.0;
     }, "enemyTypeInfo.arrEnemyInfo[2].arrValues[0].value", "must be greater than 0"},
};

class BrokenBalanceTest : public gametest::GameFixture, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenBalanceTest, IsRefusedNamingTheFieldAndTheRule) {
  const Broken& c = GetParam();
  // Parsed anew for each row, so every case starts from the shipped numbers with just its own
  // edit.
  json j = json::parse(ReadShipped());
  c.breakIt(j);
  GameBalance out;
  // A marker unlike the shipped value of 3. If the loader wrote to the target before refusing the
  // file, the last check would see the marker gone.
  out.brickInitHP = 12345;
  BalanceLoadResult r = Load(j, out);
  // Stops the case here when the load succeeds, as the message checks below only make sense for a
  // refusal.
  ASSERT_FALSE(r.ok) << c.name;
  // The file name in front and the colon behind pin the path at both ends. Other problems may be
  // listed as well, since one edit can break more than one rule.
  EXPECT_NE(r.message.find(std::string("test.json: ") + c.field + ": "), std::string::npos) << c.name << "\n" << r.message;
  EXPECT_NE(r.message.find(c.rule), std::string::npos) << c.name << "\n" << r.message;
  EXPECT_EQ(out.brickInitHP, 12345) << "a refused file must not touch the target";
}

INSTANTIATE_TEST_SUITE_P(Rules, BrokenBalanceTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<Broken>& p) {
                           // GoogleTest accepts only letters, digits and underscores in parameter
                           // names, so "percent over 100" becomes "percent_over_100".
                           std::string n = p.param.name;
                           // The cast matters because isalnum is undefined for negative values,
                           // which a plain char can hold.
                           for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

class BalanceFileTest : public gametest::GameFixture {};

TEST_F(BalanceFileTest, TheShippedFileLoadsWhole) {
  GameBalance b = ShippedBalance();
  // Stages and dungeons may grow beyond these minimums. The skills are exact because the loader
  // wants one record for each of the four, no more and no fewer.
  EXPECT_GE(b.stageGameInfo.arrStageBalancing.size(), 200u);
  EXPECT_GE(b.bossDungeonList.size(), 20u);
  EXPECT_EQ(b.arrSkillValue.size(), 4u);
  EXPECT_EQ(b.enemyTypeInfo.arrEnemyInfo.size(), 15u);
}

TEST_F(BalanceFileTest, TheShippedFileStartsTheTutorialStageWithItsDefaultTable) {
  GameBalance b = ShippedBalance();
  // Index 0 is stage 1. The reference points into b, which has to outlive it.
  const auto& first = b.stageGameInfo.arrStageBalancing[0].arrBalancingInfo;
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].eType, Brick::E_Type::NORMAL);
  // Sixteen bricks: the four blocks of four abilities the tutorial hands out.
  EXPECT_EQ(b.initBrickCount, 16);
}

TEST_F(BalanceFileTest, MissingOrUnreadableFilesAreNamed) {
  GameBalance out;
  // Nothing has created this file in the test's directory. The message carries the whole path, so
  // only its end is compared, whereas the LoadText calls below choose their own short name and can
  // compare the full message.
  BalanceLoadResult missing = GameBalanceLoader::LoadFile((dir_.path() / "none.json").string(), kPlayable, out);
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.message.find("none.json: cannot be read"), std::string::npos) << missing.message;
  BalanceLoadResult garbage = GameBalanceLoader::LoadText("g.json", "{ not json", kPlayable, out);
  EXPECT_EQ(garbage.message, "g.json: the text is not valid JSON");
  // An empty array is valid JSON, so this gets past the parser and reaches the separate check on
  // the top level.
  BalanceLoadResult array = GameBalanceLoader::LoadText("a.json", "[]", kPlayable, out);
  EXPECT_EQ(array.message, "a.json: the top level must be an object");
}

TEST_F(BalanceFileTest, AByteOrderMarkIsSkipped) {
  GameBalance out;
  // These three bytes are the UTF-8 byte order mark, which some editors put in front of a text.
  // The rest is the shipped file unchanged, so a refusal here could only come from the mark.
  BalanceLoadResult r = GameBalanceLoader::LoadText("bom.json", "\xEF\xBB\xBF" + ReadShipped(), kPlayable, out);
  EXPECT_TRUE(r.ok) << r.message;
}

TEST_F(BalanceFileTest, ManyProblemsAreListedOnePerLineAndCut) {
  json j = json::parse(ReadShipped());
  // One negative weight in each of the 200 tables makes 200 problems. Twelve are written out and
  // the other 188 are only counted, which is where both numbers below come from.
  for (json& table : j["stageGameInfo"]["arrStageBalancing"]) table["arrBalancingInfo"][0]["probability"] = -1.0;
  GameBalance out;
  BalanceLoadResult r = Load(j, out);
  ASSERT_FALSE(r.ok);
  // Twelve line breaks separate the twelve listed problems and the line with the count.
  EXPECT_EQ(std::count(r.message.begin(), r.message.end(), '\n'), 12);
  EXPECT_NE(r.message.find("(188 more)"), std::string::npos) << r.message;
}

TEST_F(BalanceFileTest, ApplyHandsTheNumbersToTheManagerOnlyWhenTheyPass) {
  GameManager* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  BalanceLoadResult ok = GameBalanceLoader::Apply(*gm, ShippedBalancePath(), kPlayable);
  ASSERT_TRUE(ok.ok) << ok.message;
  // This is also the starting value behind the hit-point sums in kBroken, so those messages change
  // along with it.
  EXPECT_EQ(gm->brickInitHP, 3);
  // Looking up a skill and a brick kind through the manager shows that the record lists arrived as
  // well, not just the plain numbers.
  ASSERT_NE(gm->GetSkillValue(SkillManager::E_Skill::THUNDER), nullptr);
  EXPECT_NE(gm->enemyTypeInfo.GetEnemy(Brick::E_Type::STRONG), nullptr);
  // Asking for more stages than the file holds is refused, and the manager keeps its numbers.
  BalanceLoadResult refused = GameBalanceLoader::Apply(*gm, ShippedBalancePath(), 400);
  // The file has 200 tables and 400 were asked for, so the same file that passed above now breaks
  // the rule on stage tables.
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(gm->brickInitHP, 3);
  // An exact count, unlike the minimum in TheShippedFileLoadsWhole, so adding stages to the
  // shipped file means raising it here.
  EXPECT_EQ(gm->stageGameInfo.arrStageBalancing.size(), 200u);
}

}  // namespace
