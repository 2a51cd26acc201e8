/*
 * Parses the balancing text into a JSON tree and copies it into a GameBalance by recursion. Member
 * finds a field by name and hands its value to the ReadValue overload for the field's type;
 * records go on to their from_json, which calls Member again, and arrays read item by item. A
 * problem is thrown as a FieldError at the bottom, gains its path on the way up, and becomes a
 * failed result in Read. Reading stops at the first problem, and JSON members that no from_json
 * asks for go unnoticed.
 */
#include "game/stage/GameBalanceReader.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/stage/BrickKindNames.h"

namespace Vellmora {

namespace {

using nlohmann::json;

// Thrown with "<path suffix>: <problem>"; each level prefixes its part of the path.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Puts a dot only before a member name, not before an index or the problem itself. A missing price
// in the third merge record starts as "price: is missing", becomes "[2].price: is missing" in the
// array and "arrMergePrice[2].price: is missing" in the member around it.
std::string Prefixed(const std::string& part, const char* inner) {
  std::string rest(inner);
  bool joins = !rest.empty() && (rest[0] == '[' || rest[0] == ':');
  return part + (joins ? rest : "." + rest);
}

void ReadValue(const json& j, int32_t& out) {
  if (!j.is_number_integer()) throw FieldError(": must be a whole number");
  // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so each
  // is compared in its own type. 2147483647 passes and 3000000000 is refused; without the test the
  // cast below would silently change the value.
  if (j.is_number_unsigned() ? j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int32_t>::max())
                             : (j.get<std::int64_t>() < std::numeric_limits<int32_t>::min() ||
                                j.get<std::int64_t>() > std::numeric_limits<int32_t>::max())) {
    throw FieldError(": is out of the 32-bit range");
  }
  out = static_cast<int32_t>(j.get<std::int64_t>());
}

void ReadValue(const json& j, float& out) {
  // Whole numbers are accepted here too, so 1 is as good as 1.0.
  if (!j.is_number()) throw FieldError(": must be a number");
  double v = j.get<double>();
  // The range is tested as a double, before narrowing: 1e39 is a valid double but too large for a
  // float.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) throw FieldError(": is out of the float range");
  out = static_cast<float>(v);
}

void ReadValue(const json& j, Brick::E_Type& out) {
  if (!j.is_string()) throw FieldError(": must be a brick kind name");
  if (!BrickKindNames::TryParse(j.get<std::string>(), out)) {
    throw FieldError(": \"" + j.get<std::string>() + "\" is not a brick kind");
  }
}

void ReadValue(const json& j, SkillManager::E_Skill& out) {
  static const std::pair<const char*, SkillManager::E_Skill> kSkills[] = {
      {"THUNDER", SkillManager::E_Skill::THUNDER},
      {"FIRE_RANDOM", SkillManager::E_Skill::FIRE_RANDOM},
      {"ROCK", SkillManager::E_Skill::ROCK},
      {"STOP", SkillManager::E_Skill::STOP},
  };
  if (!j.is_string()) throw FieldError(": must be a skill name");
  for (const auto& [name, skill] : kSkills) {
    // The match is exact, so "thunder" in lower case is refused.
    if (j.get<std::string>() == name) {
      out = skill;
      return;
    }
  }
  throw FieldError(": \"" + j.get<std::string>() + "\" is not a skill");
}

// Declared ahead because the array overload and Member below use it for records, while its body
// has to follow the from_json functions it calls. The overloads for numbers, kinds, skills and
// arrays are preferred where they fit.
template <typename T>
void ReadValue(const json& j, T& out);

template <typename T>
void ReadValue(const json& j, std::vector<T>& out) {
  if (!j.is_array()) throw FieldError(": must be an array");
  // Items are read into a local vector, so a bad item leaves out unchanged; an empty array is
  // accepted and gives an empty vector.
  std::vector<T> items(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    try {
      ReadValue(j[i], items[i]);
    } catch (const FieldError& e) {
      throw FieldError(Prefixed("[" + std::to_string(i) + "]", e.what()));
    }
  }
  out = std::move(items);
}

template <typename T>
void Member(const json& j, const char* name, T& out) {
  auto it = j.find(name);
  // Thrown outside the try because the message already holds the name; inside, it would be
  // prefixed twice, as in "price.price: is missing".
  if (it == j.end()) throw FieldError(std::string(name) + ": is missing");
  try {
    ReadValue(*it, out);
  } catch (const FieldError& e) {
    throw FieldError(Prefixed(name, e.what()));
  }
}

// One from_json per record, filled by member name. They stay in this file so
// no other reader of the same records can clash with them.
void from_json(const json& j, MinMaxInt& r) {
  Member(j, "min", r.min);
  Member(j, "max", r.max);
}
void from_json(const json& j, MinMaxFloat& r) {
  Member(j, "min", r.min);
  Member(j, "max", r.max);
}
void from_json(const json& j, BossDungeonReward& r) {
  Member(j, "unlockStage", r.unlockStage);
  Member(j, "reward", r.reward);
  Member(j, "bossMultiple", r.bossMultiple);
}
void from_json(const json& j, SkillValue& r) {
  Member(j, "eSkill", r.eSkill);
  Member(j, "fillSeconds", r.fillSeconds);
  Member(j, "initSkillValue", r.initSkillValue);
  Member(j, "skillValuePerLevelUp", r.skillValuePerLevelUp);
  Member(j, "unlockStage", r.unlockStage);
  Member(j, "typeStringTableID", r.typeStringTableID);
  Member(j, "helpStringTableID", r.helpStringTableID);
}
void from_json(const json& j, StageBalancingInfo& r) {
  Member(j, "eType", r.eType);
  Member(j, "probability", r.probability);
  Member(j, "minAppearCount", r.minAppearCount);
}
void from_json(const json& j, StageBalancingInfoPerStage& r) { Member(j, "arrBalancingInfo", r.arrBalancingInfo); }
void from_json(const json& j, StageGameInfo& r) { Member(j, "arrStageBalancing", r.arrStageBalancing); }
void from_json(const json& j, EnemyInfoValue& r) { Member(j, "value", r.value); }
void from_json(const json& j, EnemyInfo& r) {
  Member(j, "eType", r.eType);
  Member(j, "damage", r.damage);
  Member(j, "arrValues", r.arrValues);
}
// Fills only the list; GetEnemy finds nothing until Initialize has built the look-up from it.
void from_json(const json& j, EnemyTypeInfo& r) { Member(j, "arrEnemyInfo", r.arrEnemyInfo); }
void from_json(const json& j, ShopJewalPrice& r) {
  Member(j, "bonus", r.bonus);
  Member(j, "quantity", r.quantity);
}
void from_json(const json& j, ShopCoinPrice& r) {
  Member(j, "bonus", r.bonus);
  Member(j, "quantity", r.quantity);
  Member(j, "price", r.price);
}
void from_json(const json& j, ShopMergePrice& r) {
  Member(j, "price", r.price);
  Member(j, "quantity", r.quantity);
  Member(j, "levelMin", r.levelMin);
  Member(j, "levelMax", r.levelMax);
}

// A new GameBalance field needs a line here, or it silently keeps its default value.
void from_json(const json& j, GameBalance& b) {
  Member(j, "brickInitHP", b.brickInitHP);
  Member(j, "brickIncreaseHPPerStage", b.brickIncreaseHPPerStage);
  Member(j, "brickCountInRow", b.brickCountInRow);
  Member(j, "brickCountInRowMaxPercent", b.brickCountInRowMaxPercent);
  Member(j, "brickMoveSpeed", b.brickMoveSpeed);
  Member(j, "initBrickCount", b.initBrickCount);
  Member(j, "brickMaxCount", b.brickMaxCount);
  Member(j, "brickIncreaseCountPerStage", b.brickIncreaseCountPerStage);
  Member(j, "brickAppearSpeed", b.brickAppearSpeed);
  Member(j, "brickRandomSpeed", b.brickRandomSpeed);
  Member(j, "brickBossAppearSpeed", b.brickBossAppearSpeed);
  Member(j, "brickBossMoveSpeedMultiple", b.brickBossMoveSpeedMultiple);
  Member(j, "brickBossOppositeMultiple", b.brickBossOppositeMultiple);
  Member(j, "bossDungeonList", b.bossDungeonList);
  Member(j, "initBallRateOfFire", b.initBallRateOfFire);
  // The key must repeat the field's spelling letter for letter, here as in the data file.
  Member(j, "increaseateOfFire", b.increaseateOfFire);
  Member(j, "ballSpeed", b.ballSpeed);
  Member(j, "ballSpeedPerLevel", b.ballSpeedPerLevel);
  Member(j, "initCoin", b.initCoin);
  Member(j, "initJewel", b.initJewel);
  Member(j, "clearDefaultCoin", b.clearDefaultCoin);
  Member(j, "clearCoinPerBrick", b.clearCoinPerBrick);
  Member(j, "continueCoin", b.continueCoin);
  Member(j, "arrMergePrice", b.arrMergePrice);
  Member(j, "mergePriceFixed", b.mergePriceFixed);
  Member(j, "arrCoinPrice", b.arrCoinPrice);
  Member(j, "arrJewelQuantity", b.arrJewelQuantity);
  Member(j, "goodsFreeJewel", b.goodsFreeJewel);
  Member(j, "goodsFreeCoin", b.goodsFreeCoin);
  Member(j, "skillInitCoin", b.skillInitCoin);
  Member(j, "skillIncreaseCoin", b.skillIncreaseCoin);
  Member(j, "skillRockMoveSpeed", b.skillRockMoveSpeed);
  Member(j, "arrSkillValue", b.arrSkillValue);
  Member(j, "treasureMergeObjectCount", b.treasureMergeObjectCount);
  Member(j, "treasureCoin", b.treasureCoin);
  Member(j, "treasureJewel", b.treasureJewel);
  Member(j, "treasureSeconds", b.treasureSeconds);
  Member(j, "stageGameInfo", b.stageGameInfo);
  Member(j, "enemyTypeInfo", b.enemyTypeInfo);
  Member(j, "reviewPopupStage", b.reviewPopupStage);
  Member(j, "inventoryAlmostFullRemain", b.inventoryAlmostFullRemain);
  Member(j, "interstitialShowADStage", b.interstitialShowADStage);
  Member(j, "interstitalADPerStage", b.interstitalADPerStage);
  Member(j, "episodeGiftJewel", b.episodeGiftJewel);
}

template <typename T>
void ReadValue(const json& j, T& out) {
  // Tested first because a look-up in a non-object finds nothing, and the error would then blame a
  // missing member instead of the wrong type.
  if (!j.is_object()) throw FieldError(": must be an object");
  from_json(j, out);
}

}  // namespace

BalanceLoadResult GameBalanceReader::Read(std::string_view jsonText, GameBalance& out) {
  // Some editors put a UTF-8 byte order mark before the text; it is not part of the JSON.
  if (jsonText.size() >= 3 && jsonText.substr(0, 3) == "\xEF\xBB\xBF") jsonText.remove_prefix(3);
  // The false turns off the parser's exceptions, so bad syntax yields a discarded value to test
  // for.
  json root = json::parse(jsonText, nullptr, false);
  if (root.is_discarded()) return BalanceLoadResult::Failure("the text is not valid JSON");
  if (!root.is_object()) return BalanceLoadResult::Failure("the top level must be an object");
  // Filled aside because from_json writes member by member and can throw halfway through.
  GameBalance read;
  try {
    from_json(root, read);
  } catch (const FieldError& e) {
    return BalanceLoadResult::Failure(e.what());
  }
  out = std::move(read);
  return BalanceLoadResult::Success();
}

}  // namespace Vellmora
