/*
 * Exercises the general helpers: number animation on a label, shuffling, JSON arrays, folder
 * copies, platform facts, cached wait objects and the serializable collections. The animations run
 * on game frames, so those tests step frames of a fixed length and read back the texts a fake
 * label has collected. The helpers that need no scene are checked through their return values, the
 * files they leave or the errors they log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/framework/SerializableDictionary.h"
#include "game/framework/SerializableList.h"
#include "game/framework/Utility.h"
#include "game/framework/WaitObjectCache.h"
#include "game/framework/support/GameTestSupport.h"

namespace {

using namespace Vellmora;

// The toolkit's label, remembering every text it was given.
class FakeLabel : public engine::Text {
 public:
  void set_text(const std::string& text) override {
    shown.push_back(text);
    engine::Text::set_text(text);
  }
  std::vector<std::string> shown;
};

struct Item {
  int id = 0;
  std::string name;
};
// The JSON library finds this pair by argument-dependent lookup, so both must stay in the same
// namespace as Item. at() throws when a key is missing.
void to_json(nlohmann::json& j, const Item& i) { j = {{"id", i.id}, {"name", i.name}}; }
void from_json(const nlohmann::json& j, Item& i) {
  j.at("id").get_to(i.id);
  j.at("name").get_to(i.name);
}

class UtilityTest : public gametest::GameFixture {
 protected:
  static constexpr double kFrame = 0.125;  // exact in binary, so elapsed time sums exactly
};

TEST_F(UtilityTest, CountUpShowsGrowingValuesAndEndsOnTheTarget) {
  FakeLabel* label = engine::GameObject::Create("label")->AddComponent<FakeLabel>();
  bool done = false;
  // No duration is passed, so the default of 0.5 s applies. After one frame of 0.125 s a quarter
  // of the way is done: 100 + 1000 * 0.25 = 350.
  Utility::AnimateNumber(label, 100, 1100, true, [&] { done = true; });
  Frames(3, kFrame);
  EXPECT_FALSE(done);
  Frames(1, kFrame);
  ASSERT_TRUE(done);
  // Shown at elapsed 0, 0.125, 0.25, 0.375, then the target once 0.5 s have passed.
  std::vector<std::string> expected = {"100", "350", "600", "850", "1,100"};
  EXPECT_EQ(label->shown, expected);
}

TEST_F(UtilityTest, CountDownCutsTowardZero) {
  FakeLabel* label = engine::GameObject::Create("label")->AddComponent<FakeLabel>();
  // The null callback is accepted and simply means that nobody is told about the end.
  Utility::AnimateNumber(label, 10, 0, 1.0f, false, nullptr);
  Frames(1, 0.03);  // elapsed 0.03: 9.7 shows as 9
  // Another 1.2 s, enough to pass the 1 s duration and reach the target.
  Frames(40, 0.03);
  ASSERT_GE(label->shown.size(), 2u);
  EXPECT_EQ(label->shown[0], "10");
  EXPECT_EQ(label->shown[1], "9");
  EXPECT_EQ(label->shown.back(), "0");
}

TEST_F(UtilityTest, DestroyedLabelIsSkippedAndTheCallbackStillRuns) {
  FakeLabel* label = engine::GameObject::Create("label")->AddComponent<FakeLabel>();
  bool done = false;
  Utility::AnimateNumber(label, 0, 50, false, [&] { done = true; });
  // The label goes while the animation is still under way. The frames below last 1.25 s in total,
  // well past the end, so the callback must have run.
  engine::Destroy(label->gameObject());
  Frames(10, kFrame);
  EXPECT_TRUE(done);
}

TEST_F(UtilityTest, ShuffleIsAPermutationAndLengthZeroChangesNothing) {
  std::vector<int> list(20);
  std::iota(list.begin(), list.end(), 0);
  std::vector<int> same = list;
  Utility::ShuffleList(same, 0);
  EXPECT_EQ(same, list);
  // A fixed seed makes the shuffled order repeatable, so the inequality below cannot fail by
  // chance on some runs.
  engine::Random::InitState(7);
  std::vector<int> shuffled = list;
  Utility::ShuffleList(shuffled);
  EXPECT_NE(shuffled, list);
  EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), list.begin()));
  // Only the first five take part.
  std::vector<int> head = list;
  Utility::ShuffleList(head, 5);
  EXPECT_TRUE(std::equal(head.begin() + 5, head.end(), list.begin() + 5));
  // The first five places must still hold 0 to 4, in whatever order.
  EXPECT_TRUE(std::is_permutation(head.begin(), head.begin() + 5, list.begin()));
}

TEST_F(UtilityTest, JsonArraysGoThroughTheItemsWrapper) {
  std::vector<Item> items = {{1, "a"}, {2, "b"}};
  std::string json = Utility::ToJson(items);
  EXPECT_EQ(json, R"({"Items":[{"id":1,"name":"a"},{"id":2,"name":"b"}]})");
  std::vector<Item> back = Utility::FromJson<Item>(json);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].name, "b");
  gametest::LogCapture log;
  // Valid JSON without an Items key and text that does not parse end alike: an empty vector and
  // one logged error.
  EXPECT_TRUE(Utility::FromJson<Item>("{\"Things\": []}").empty());
  EXPECT_TRUE(Utility::FromJson<Item>("not json").empty());
  EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(UtilityTest, CopyAllFilesMirrorsEveryFolderAndReplacesTheDestination) {
  namespace fs = std::filesystem;
  fs::path from = dir_.path() / "from";
  fs::path to = dir_.path() / "to";
  fs::create_directories(from / "a" / "b");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // copy starts.
  std::ofstream(from / "top.txt") << "top";
  std::ofstream(from / "a" / "b" / "deep.txt") << "deep";
  fs::create_directories(to);
  std::ofstream(to / "stale.txt") << "old";
  // By default the destination is replaced, which is why stale.txt disappears. Passing false, as
  // below, merges into the folder and keeps what is there.
  Utility::CopyAllFiles(from.string(), to.string());
  EXPECT_TRUE(fs::exists(to / "top.txt"));
  EXPECT_TRUE(fs::exists(to / "a" / "b" / "deep.txt"));
  EXPECT_FALSE(fs::exists(to / "stale.txt"));
  std::ofstream(to / "kept.txt") << "kept";
  Utility::CopyAllFiles(from.string(), to.string(), false);
  EXPECT_TRUE(fs::exists(to / "kept.txt"));
}

TEST_F(UtilityTest, PlatformFacts) {
  EXPECT_EQ(Utility::GetPlatformString(), "Android");
  EXPECT_FALSE(Utility::GetDeviceID().empty());
  // Two calls must agree, so an id made afresh on each call would fail here.
  EXPECT_EQ(Utility::GetDeviceID(), Utility::GetDeviceID());
}

TEST(WaitObjectCacheTest, SameSecondsShareOneObject) {
  const auto& a = WaitObjectCache::WaitForSeconds(0.1f);
  const auto& b = WaitObjectCache::WaitForSeconds(0.1f);
  const auto& c = WaitObjectCache::WaitForSeconds(0.2f);
  // Compares addresses and not values: equal durations must yield the very same object, not just
  // an equal one.
  EXPECT_EQ(&a, &b);
  EXPECT_NE(&a, &c);
  EXPECT_FLOAT_EQ(c.seconds, 0.2f);
  EXPECT_EQ(&WaitObjectCache::WaitForEndOfFrame(), &WaitObjectCache::WaitForEndOfFrame());
}

TEST(SerializableTest, CollectionsBehaveAsTheirStandardForms) {
  SerializableList<int> list{1, 2, 3};
  list.push_back(4);
  EXPECT_EQ(list.size(), 4u);
  SerializableDictionary<std::string, int> map{{"a", 1}};
  // The key is absent, so operator[] inserts it before the assignment, as the standard maps do.
  map["b"] = 2;
  EXPECT_EQ(map.at("b"), 2);
}

}  // namespace
