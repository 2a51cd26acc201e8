/*
 * Tests a set of balancing numbers against the rules the stage formulas, the shop and the tables
 * rely on, and returns each broken rule as text. Validate creates the list of problems and hands
 * it to the Check functions through one Checker. No function stops at the first problem, so one
 * run reports on every group, and each check has to cope with data that an earlier one has already
 * rejected. One result passes between checks: the brick kinds found drawable in the stage tables
 * decide which enemy records are required. The last check replays the integer formulas in 64 bits
 * to find values that would leave the 32-bit range.
 */
#include "game/stage/GameBalanceValidator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

#include "game/stage/BrickKindNames.h"
#include "game/stage/GameConfig.h"

namespace Vellmora {

namespace {

// Sized like a merge board: 140 tiles and the ability slot.
constexpr int32_t kInventoryCapacity = 141;
// One free advert pack, then the six store products.
constexpr std::size_t kJewelRows = 7;
// The message in CheckShop spells this count out as "exactly 4", so both have to change together.
constexpr std::size_t kMergePacks = 4;

// Uses the stream's default format, which drops trailing zeros: 0.5 reads "0.5", where
// std::to_string would give "0.500000".
std::string Text(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Holds a reference to the caller's list, so it must not outlive that list. The tests only append
// and return nothing; a caller that needs to know whether a value passed has to test it itself.
class Checker {
 public:
  explicit Checker(std::vector<std::string>& out) : out_(out) {}

  void Fail(const std::string& field, const std::string& rule) { out_.push_back(field + ": " + rule); }

  // The int and float overloads need both numbers of the same type: a float value with an int
  // limit is ambiguous and does not compile. That is why float limits are written 0.0f and 1.0f.
  void AtLeast(const std::string& field, int32_t v, int32_t lowest) {
    if (v < lowest) Fail(field, "must be at least " + std::to_string(lowest) + " (is " + std::to_string(v) + ")");
  }
  void AtMost(const std::string& field, int32_t v, int32_t highest) {
    if (v > highest) Fail(field, "must be at most " + std::to_string(highest) + " (is " + std::to_string(v) + ")");
  }
  void AtLeast(const std::string& field, float v, float lowest) {
    // The negated comparison also reports NaN, for which v >= lowest is false; written as v <
    // lowest it would let NaN through. Positive uses the same form.
    if (!(v >= lowest)) Fail(field, "must be at least " + Text(lowest) + " (is " + Text(v) + ")");
  }
  void Positive(const std::string& field, float v) {
    if (!(v > 0.0f)) Fail(field, "must be greater than 0 (is " + Text(v) + ")");
  }
  // The two tests are independent, so one range can add two problems. With lowest 0, the range
  // -1..-3 fails both, while 5..3 fails only the order test. A range that passes both also has its
  // max at or above lowest, so max needs no test of its own here.
  void Range(const std::string& field, const MinMaxInt& r, int32_t lowest) {
    AtLeast(field + ".min", r.min, lowest);
    if (r.min > r.max) Fail(field + ".min", "must not exceed " + field + ".max (" + std::to_string(r.min) + " > " + std::to_string(r.max) + ")");
  }
  void Range(const std::string& field, const MinMaxFloat& r, float lowest) {
    AtLeast(field + ".min", r.min, lowest);
    if (r.min > r.max) Fail(field + ".min", "must not exceed " + field + ".max (" + Text(r.min) + " > " + Text(r.max) + ")");
  }

 private:
  std::vector<std::string>& out_;
};

// The index is zero-based, as in the data: At("arrMergePrice", 2) gives "arrMergePrice[2]".
std::string At(const std::string& field, std::size_t i) { return field + "[" + std::to_string(i) + "]"; }

void CheckBricks(const GameBalance& b, Checker& c) {
  c.AtLeast("brickInitHP", b.brickInitHP, 1);
  c.AtLeast("brickIncreaseHPPerStage", b.brickIncreaseHPPerStage, 0);
  c.Range("brickCountInRow", b.brickCountInRow, 0);
  // Range accepts 0..0, which would mean rows that can hold no brick. This extra test rejects it
  // while still allowing a minimum of 0.
  c.AtLeast("brickCountInRow.max", b.brickCountInRow.max, 1);
  // Together with the next test this keeps the percentage within 0 to 100, both ends included.
  c.AtLeast("brickCountInRowMaxPercent", b.brickCountInRowMaxPercent, 0);
  c.AtMost("brickCountInRowMaxPercent", b.brickCountInRowMaxPercent, 100);
  c.Positive("brickMoveSpeed", b.brickMoveSpeed);
  c.AtLeast("initBrickCount", b.initBrickCount, 1);
  c.AtLeast("brickMaxCount", b.brickMaxCount, 1);
  c.AtLeast("brickIncreaseCountPerStage", b.brickIncreaseCountPerStage, 0);
  // The entry speed factor decays to 1; a start below it would be a jump.
  c.AtLeast("brickAppearSpeed", b.brickAppearSpeed, 1.0f);
  c.Range("brickRandomSpeed", b.brickRandomSpeed, 0.0f);
  c.AtLeast("brickBossAppearSpeed", b.brickBossAppearSpeed, 1.0f);
  c.Positive("brickBossMoveSpeedMultiple", b.brickBossMoveSpeedMultiple);
  // Unlike the move speed multiple above, this one may be 0.
  c.AtLeast("brickBossOppositeMultiple", b.brickBossOppositeMultiple, 0.0f);
}

void CheckThrower(const GameBalance& b, Checker& c) {
  c.AtLeast("increaseateOfFire", b.increaseateOfFire, 0.0f);
  // Level 1 is the lowest equipped level; the pause between throws is 1 / this.
  if (!(b.initBallRateOfFire + b.increaseateOfFire > 0.0f)) {
    c.Fail("initBallRateOfFire", "plus increaseateOfFire must be greater than 0 (throws per second at level 1)");
  }
  c.AtLeast("ballSpeedPerLevel", b.ballSpeedPerLevel, 0.0f);
  // As with the rate of fire, ballSpeed alone may be 0 as long as the level 1 sum is above 0.
  if (!(b.ballSpeed + b.ballSpeedPerLevel > 0.0f)) {
    c.Fail("ballSpeed", "plus ballSpeedPerLevel must be greater than 0 (ball speed at level 1)");
  }
  c.Positive("skillRockMoveSpeed", b.skillRockMoveSpeed);
}

void CheckEconomy(const GameBalance& b, Checker& c) {
  // Amounts for which 0 is acceptable and the only limit is that they are not negative. A new
  // amount with that same rule needs just one more row; the name in it is what the problem message
  // shows.
  const std::pair<const char*, int32_t> amounts[] = {
      {"initCoin", b.initCoin},           {"initJewel", b.initJewel},
      {"clearDefaultCoin", b.clearDefaultCoin}, {"clearCoinPerBrick", b.clearCoinPerBrick},
      {"continueCoin", b.continueCoin},   {"goodsFreeJewel", b.goodsFreeJewel},
      {"goodsFreeCoin", b.goodsFreeCoin}, {"skillInitCoin", b.skillInitCoin},
      {"skillIncreaseCoin", b.skillIncreaseCoin}, {"episodeGiftJewel", b.episodeGiftJewel},
      {"reviewPopupStage", b.reviewPopupStage},   {"interstitalADPerStage", b.interstitalADPerStage},
  };
  for (const auto& [field, value] : amounts) c.AtLeast(field, value, 0);
  // Has a floor of 1, so it stays out of the list above, which allows 0.
  c.AtLeast("interstitialShowADStage", b.interstitialShowADStage, 1);
  c.AtLeast("inventoryAlmostFullRemain", b.inventoryAlmostFullRemain, 0);
  // A margin larger than the whole inventory could not be met even by an empty board, hence the
  // cap of 141.
  c.AtMost("inventoryAlmostFullRemain", b.inventoryAlmostFullRemain, kInventoryCapacity);
  c.Range("treasureMergeObjectCount", b.treasureMergeObjectCount, 0);
  // The chest opens only while no board is almost full: its items must fit in that margin.
  c.AtMost("treasureMergeObjectCount.max", b.treasureMergeObjectCount.max, b.inventoryAlmostFullRemain);
  c.Range("treasureCoin", b.treasureCoin, 0);
  c.Range("treasureJewel", b.treasureJewel, 0);
  c.Positive("treasureSeconds", b.treasureSeconds);
}

// Shared by the mixed packs and the fixed pack. The level tests combine to 1 <= levelMin <=
// levelMax <= LEVEL_MAX, which is 30. A pack with levels 5..3 passes both limits and is caught by
// the order test alone.
void CheckMergePrice(const std::string& field, const ShopMergePrice& p, Checker& c) {
  c.AtLeast(field + ".price", p.price, 0);
  c.AtLeast(field + ".quantity", p.quantity, 1);
  c.AtLeast(field + ".levelMin", p.levelMin, 1);
  c.AtMost(field + ".levelMax", p.levelMax, GameConfig::LEVEL_MAX);
  if (p.levelMin > p.levelMax) c.Fail(field + ".levelMin", "must not exceed " + field + ".levelMax");
}

void CheckShop(const GameBalance& b, Checker& c) {
  // A wrong row count does not skip the loop below: the rows that are present are still checked,
  // so their problems appear in the same run.
  if (b.arrMergePrice.size() != kMergePacks) c.Fail("arrMergePrice", "must hold exactly 4 mixed packs");
  for (std::size_t i = 0; i < b.arrMergePrice.size(); ++i) CheckMergePrice(At("arrMergePrice", i), b.arrMergePrice[i], c);
  CheckMergePrice("mergePriceFixed", b.mergePriceFixed, c);
  // Row 0 is the free advert pack, so two rows are the least that leave something to buy with
  // jewels. There is no upper limit, unlike the exact counts for the mixed packs and the jewels.
  if (b.arrCoinPrice.size() < 2) c.Fail("arrCoinPrice", "must hold the free advert pack and at least one pack for jewels");
  for (std::size_t i = 0; i < b.arrCoinPrice.size(); ++i) {
    c.AtLeast(At("arrCoinPrice", i) + ".bonus", b.arrCoinPrice[i].bonus, 0);
    c.AtLeast(At("arrCoinPrice", i) + ".quantity", b.arrCoinPrice[i].quantity, 1);
    c.AtLeast(At("arrCoinPrice", i) + ".price", b.arrCoinPrice[i].price, 0);
  }
  if (b.arrJewelQuantity.size() != kJewelRows) c.Fail("arrJewelQuantity", "must hold the free advert pack and the six store products (7 rows)");
  for (std::size_t i = 0; i < b.arrJewelQuantity.size(); ++i) {
    c.AtLeast(At("arrJewelQuantity", i) + ".bonus", b.arrJewelQuantity[i].bonus, 0);
    c.AtLeast(At("arrJewelQuantity", i) + ".quantity", b.arrJewelQuantity[i].quantity, 1);
  }
  // The free pack shows row 0 and pays goodsFree...: both must say the same.
  if (!b.arrCoinPrice.empty() && b.arrCoinPrice[0].quantity != b.goodsFreeCoin) {
    c.Fail("arrCoinPrice[0].quantity", "must equal goodsFreeCoin (the free pack shown is the one paid)");
  }
  if (!b.arrJewelQuantity.empty() && b.arrJewelQuantity[0].quantity != b.goodsFreeJewel) {
    c.Fail("arrJewelQuantity[0].quantity", "must equal goodsFreeJewel (the free pack shown is the one paid)");
  }
}

void CheckBossDungeons(const GameBalance& b, Checker& c) {
  if (b.bossDungeonList.empty()) c.Fail("bossDungeonList", "must hold a record for every boss stage (it is empty)");
  // Taken from the tables actually given, not from the number of playable stages. With no tables
  // it is 0, and every boss record then fails the upper limit on unlockStage.
  int32_t stages = static_cast<int32_t>(b.stageGameInfo.arrStageBalancing.size());
  for (std::size_t i = 0; i < b.bossDungeonList.size(); ++i) {
    const BossDungeonReward& r = b.bossDungeonList[i];
    std::string f = At("bossDungeonList", i);
    // GameManager passes unlockStage to GetBrickHP to get the hit points of a boss stage, so it
    // has to be a real stage number, counted from 1.
    c.AtLeast(f + ".unlockStage", r.unlockStage, 1);
    if (r.unlockStage > stages) c.Fail(f + ".unlockStage", "must be a stage with a brick table (at most " + std::to_string(stages) + ")");
    c.AtLeast(f + ".reward", r.reward, 0);
    // A multiple of 1 gives the boss the same hit points as the bricks of its stage; 0 would leave
    // it with none.
    c.AtLeast(f + ".bossMultiple", r.bossMultiple, 1);
  }
}

void CheckSkills(const GameBalance& b, Checker& c) {
  // Collects the skills met so far, first to find duplicates and then to find the skills that have
  // no record.
  std::set<SkillManager::E_Skill> seen;
  for (std::size_t i = 0; i < b.arrSkillValue.size(); ++i) {
    const SkillValue& s = b.arrSkillValue[i];
    std::string f = At("arrSkillValue", i);
    // insert reports false in second when the skill is already in the set. The remaining values of
    // the duplicate are still checked. GameManager::BuildLookups would keep the first record and
    // drop this one.
    if (!seen.insert(s.eSkill).second) c.Fail(f + ".eSkill", "must name each skill once (a second record for the same skill)");
    c.Positive(f + ".fillSeconds", s.fillSeconds);
    c.Positive(f + ".initSkillValue", s.initSkillValue);
    c.AtLeast(f + ".skillValuePerLevelUp", s.skillValuePerLevelUp, 0.0f);
    c.AtLeast(f + ".unlockStage", s.unlockStage, 1);
  }
  // The skills that must have a record. A skill added to the game has to be added here as well, or
  // its missing record goes unreported.
  const std::pair<SkillManager::E_Skill, const char*> skills[] = {
      {SkillManager::E_Skill::THUNDER, "THUNDER"}, {SkillManager::E_Skill::FIRE_RANDOM, "FIRE_RANDOM"},
      {SkillManager::E_Skill::ROCK, "ROCK"}, {SkillManager::E_Skill::STOP, "STOP"}};
  for (const auto& [skill, name] : skills) {
    if (seen.count(skill) == 0) c.Fail("arrSkillValue", std::string("must hold a record for the skill ") + name);
  }
}

// Kinds a table can draw: those with a weight above 0, and NORMAL, the fallback.
std::set<Brick::E_Type> CheckStageTables(const GameBalance& b, int32_t nPlayableStages_, Checker& c) {
  const auto& tables = b.stageGameInfo.arrStageBalancing;
  // Extra tables are accepted; only a shortage is reported. With 60 playable stages and 58 tables
  // the message reads "60 needed, 58 given".
  if (static_cast<int32_t>(tables.size()) < nPlayableStages_) {
    c.Fail("stageGameInfo.arrStageBalancing", "must hold a table for every playable normal stage (" +
                                                  std::to_string(nPlayableStages_) + " needed, " +
                                                  std::to_string(tables.size()) + " given)");
  }
  // NORMAL is put in first because it is drawn as the fallback, so it needs an enemy record even
  // if no table lists it.
  std::set<Brick::E_Type> choosable{Brick::E_Type::NORMAL};
  for (std::size_t s = 0; s < tables.size(); ++s) {
    std::string f = At("stageGameInfo.arrStageBalancing", s) + ".arrBalancingInfo";
    if (tables[s].arrBalancingInfo.empty()) c.Fail(f, "must hold at least one brick kind");
    for (std::size_t k = 0; k < tables[s].arrBalancingInfo.size(); ++k) {
      const StageBalancingInfo& info = tables[s].arrBalancingInfo[k];
      c.AtLeast(At(f, k) + ".probability", info.probability, 0.0f);
      c.AtLeast(At(f, k) + ".minAppearCount", info.minAppearCount, 0);
      // A kind listed with weight 0 in each table stays out of the set, and CheckEnemies then asks
      // for no record of it. The set spans all tables, so a single positive weight in one stage is
      // enough to require the record.
      if (info.probability > 0.0f) choosable.insert(info.eType);
    }
  }
  return choosable;
}

void CheckEnemies(const GameBalance& b, const std::set<Brick::E_Type>& choosable, Checker& c) {
  std::set<Brick::E_Type> present;
  for (const EnemyInfo& e : b.enemyTypeInfo.arrEnemyInfo) present.insert(e.eType);
  // Walks the set, not the tables, so a kind drawn in many stages is reported once when its record
  // is missing.
  for (Brick::E_Type kind : choosable) {
    if (present.count(kind) == 0) {
      c.Fail("enemyTypeInfo.arrEnemyInfo", "must hold a record for the brick kind " + BrickKindNames::Name(kind) + ", which a stage table can choose");
    }
  }
  // The first record of a kind is the one used.
  for (std::size_t i = 0; i < b.enemyTypeInfo.arrEnemyInfo.size(); ++i) {
    const EnemyInfo& e = b.enemyTypeInfo.arrEnemyInfo[i];
    // Only STRONG has a rule about its values here. The break at the end of the loop body leaves
    // after the first STRONG record, whether it passed or not, so later duplicates are not looked
    // at.
    if (e.eType != Brick::E_Type::STRONG) continue;
    std::string f = At("enemyTypeInfo.arrEnemyInfo", i) + ".arrValues";
    if (e.arrValues.empty()) {
      c.Fail(f, "must hold the STRONG hit-point factor as its first value");
    } else {
      c.Positive(f + "[0].value", e.arrValues[0].value);
    }
    break;
  }
}

// The game works these formulas out in 32-bit ints, one operation at a time;
// each helper does the same in 64 bits and answers nothing once a step leaves
// the 32-bit range. `exact` receives the true result for the message.
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

// Both ends are included: 2147483647 fits and 2147483648 does not.
bool Fits(int64_t v) { return v >= std::numeric_limits<int32_t>::min() && v <= kIntMax; }

// a + b * c
std::optional<int32_t> AddTimes(int32_t a, int32_t b, int32_t c, int64_t& exact) {
  // The cast widens before the multiplication; without it the product would overflow in 32 bits
  // before it could be tested.
  const int64_t product = static_cast<int64_t>(b) * c;
  exact = a + product;
  // The product is tested as well as the sum, because the sum can come back into range: -1 +
  // 1073741824 * 2 is 2147483647, which fits, but the product 2147483648 does not. `exact` holds
  // the full sum in either case.
  if (!Fits(product) || !Fits(exact)) return std::nullopt;
  return static_cast<int32_t>(exact);
}

std::optional<int32_t> Times(int32_t a, int32_t b, int64_t& exact) {
  exact = static_cast<int64_t>(a) * b;
  if (!Fits(exact)) return std::nullopt;
  return static_cast<int32_t>(exact);
}

// "<what> must stay within 2147483647 (<who> would <verb> <exact>)"
std::string Beyond(const std::string& what, const std::string& who, const char* verb, int64_t exact) {
  // Fail adds the field name in front, giving for example "brickIncreaseHPPerStage: brick hit
  // points must stay within 2147483647 (stage 4 would have 3000000010)".
  return what + " must stay within " + std::to_string(kIntMax) + " (" + who + " would " + verb + " " +
         std::to_string(exact) + ")";
}

std::string Stage(int32_t stage) { return "stage " + std::to_string(stage); }

// Every int the stage formulas make from these numbers, over every stage with a
// table: brick hit points, the brick count before its cap, the clear coins
// (doubled by the coin advert) and each boss's hit points. One problem per
// formula, at the first stage that breaks it.
void CheckFormulasFit(const GameBalance& b, int32_t nPlayableStages_, Checker& c) {
  // The larger of the two counts, so 40 tables with 60 playable stages are checked up to stage 60.
  // The 1 makes sure stage 1 is checked even when both counts are 0.
  const int32_t stages = std::max(
      {static_cast<int32_t>(b.stageGameInfo.arrStageBalancing.size()), nPlayableStages_, int32_t{1}});
  bool hpFits = true;
  bool countFits = true;
  bool coinsFit = true;
  // Shared by all helper calls below and overwritten by each, so a message has to be built before
  // the next call.
  int64_t exact = 0;
  for (int32_t stage = 1; stage <= stages; ++stage) {
    // Stage 1 has the bare initial value, hence stage - 1. With 10 hit points and an increase of
    // 1000000000, stage 3 has 2000000010 and fits, while stage 4 would have 3000000010 and is
    // reported. Once hpFits is false the short circuit skips the formula for later stages.
    if (hpFits && !AddTimes(b.brickInitHP, b.brickIncreaseHPPerStage, stage - 1, exact)) {
      hpFits = false;
      c.Fail("brickIncreaseHPPerStage", Beyond("brick hit points", Stage(stage), "have", exact));
    }
    // Worked out for each stage even after a failure was reported, because the coin formula below
    // needs the count. When the count does not fit, the coins of that stage are skipped.
    const std::optional<int32_t> grown =
        AddTimes(b.initBrickCount, b.brickIncreaseCountPerStage, stage - 1, exact);
    if (!grown) {
      if (countFits) {
        c.Fail("brickIncreaseCountPerStage",
               Beyond("the brick count before its cap", Stage(stage), "count", exact));
      }
      countFits = false;
      continue;
    }
    if (!coinsFit) continue;
    // Uses the capped count, as GameManager::GetBrickCount does. With 100 default coins, 80 bricks
    // grown, a cap of 50 and 3 coins per brick this is 100 + 50 * 3 = 250, and 500 once doubled.
    std::optional<int32_t> coins =
        AddTimes(b.clearDefaultCoin, std::min(*grown, b.brickMaxCount), b.clearCoinPerBrick, exact);
    if (coins) {
      coins = Times(*coins, 2, exact);
    } else {
      // Here the coins are already out of range before doubling and `exact` holds the single
      // amount. Doubling it makes the message show the same figure, the payout after the advert,
      // in both failure cases.
      exact *= 2;
    }
    if (!coins) {
      coinsFit = false;
      c.Fail("clearCoinPerBrick",
             Beyond("the clear coins, doubled by the coin advert,", Stage(stage), "pay", exact));
    }
  }
  for (std::size_t i = 0; i < b.bossDungeonList.size(); ++i) {
    const BossDungeonReward& r = b.bossDungeonList[i];
    // A stage out of range has its own rule.
    if (r.unlockStage < 1 || r.unlockStage > stages) continue;
    // The loop above covers every stage up to `stages`, so a failure here has already led to a
    // brick hit point problem, at this stage or an earlier one.
    const std::optional<int32_t> hp =
        AddTimes(b.brickInitHP, b.brickIncreaseHPPerStage, r.unlockStage - 1, exact);
    if (!hp) continue;  // reported as the brick hit points
    // Same order as GameManager::GetBossBrickHP: stage hit points first, then the multiple.
    // 1000000 hit points with a multiple of 3000 would be 3000000000 and is reported. The field
    // shows the list index from 0 while the text counts boss stages from 1, so index 0 is boss
    // stage 1.
    if (!Times(*hp, r.bossMultiple, exact)) {
      c.Fail(At("bossDungeonList", i) + ".bossMultiple",
             Beyond("boss hit points", "boss stage " + std::to_string(i + 1), "have", exact));
    }
  }
}

}  // namespace

// Problems come back in the order of these calls, and an empty list means that no rule was broken.
// CheckStageTables has to run before CheckEnemies, which needs the kinds it returns. The balance
// is only read; applying it is left to the caller.
std::vector<std::string> GameBalanceValidator::Validate(const GameBalance& balance_, int32_t nPlayableStages_) {
  std::vector<std::string> problems;
  Checker c(problems);
  CheckBricks(balance_, c);
  CheckThrower(balance_, c);
  CheckEconomy(balance_, c);
  CheckShop(balance_, c);
  CheckBossDungeons(balance_, c);
  CheckSkills(balance_, c);
  std::set<Brick::E_Type> choosable = CheckStageTables(balance_, nPlayableStages_, c);
  CheckEnemies(balance_, choosable, c);
  CheckFormulasFit(balance_, nPlayableStages_, c);
  return problems;
}

}  // namespace Vellmora
