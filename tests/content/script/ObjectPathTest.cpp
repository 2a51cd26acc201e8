/*
 * Builds a small tree of game objects and checks how ObjectPath matches a written path against it,
 * picks an active or inactive object and suggests near misses. Two buttons share the ending
 * Frame/Button, one of them under a root that is switched off, so a test can tell which was
 * chosen.
 */
#include <gtest/gtest.h>

#include "content/script/ObjectPath.h"
#include "engine/core/GameObject.h"
#include "support/RuntimeFixture.h"

namespace {

using Vellmora::content::ObjectPath;

// Canvas/Popup/Frame/Button, Canvas/Popup/Frame/Label, World/Frame/Button (inactive).
class ObjectPathTest : public testsupport::RuntimeFixture {
 protected:
  void SetUp() override {
    testsupport::RuntimeFixture::SetUp();
    auto* canvas = engine::GameObject::Create("Canvas");
    auto* popup = engine::GameObject::Create("Popup", canvas->transform());
    auto* frame = engine::GameObject::Create("Frame", popup->transform());
    button_ = engine::GameObject::Create("Button", frame->transform());
    engine::GameObject::Create("Label", frame->transform());
    auto* world = engine::GameObject::Create("World");
    auto* otherFrame = engine::GameObject::Create("Frame", world->transform());
    hidden_ = engine::GameObject::Create("Button", otherFrame->transform());
    // Only the root is switched off; the button below it counts as inactive through its parent.
    world->SetActive(false);
  }
  engine::GameObject* button_ = nullptr;
  engine::GameObject* hidden_ = nullptr;
};

TEST_F(ObjectPathTest, MatchesTheEndOfAPathWithStarsForOneName) {
  struct Case {
    const char* path;
    bool matchesButton;
  };
  const Case cases[] = {
      {"Button", true},
      {"Frame/Button", true},
      {"Popup/Frame/Button", true},
      {"Canvas/Popup/Frame/Button", true},
      {"Popup/*/Button", true},
      {"*/Frame/Button", true},
      {"Popup/Button", false},
      {"Canvas/Button", false},
      {"Root/Canvas/Popup/Frame/Button", false},
      {"Frame", false},
      {"button", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ObjectPath(c.path).Matches(*button_), c.matchesButton) << c.path;
}

TEST_F(ObjectPathTest, FindsActiveObjectsBeforeInactiveOnes) {
  // Both buttons match this path, so the answer depends on which is active.
  EXPECT_EQ(ObjectPath("Frame/Button").FindActive(), button_);
  EXPECT_EQ(ObjectPath("World/Frame/Button").FindActive(), nullptr);
  EXPECT_EQ(ObjectPath("World/Frame/Button").FindAny(), hidden_);
  EXPECT_EQ(ObjectPath("Nothing").FindAny(), nullptr);
  EXPECT_EQ(ObjectPath::FullPath(*button_), "Canvas/Popup/Frame/Button");
}

TEST_F(ObjectPathTest, SuggestsTheClosestNames) {
  // The misspelt name fits both buttons equally well, and the one in the active tree is listed
  // first.
  const std::vector<std::string> nearest = ObjectPath("Frame/Buton").Nearest(2);
  ASSERT_EQ(nearest.size(), 2u);
  EXPECT_EQ(nearest[0], "Canvas/Popup/Frame/Button");
  EXPECT_EQ(nearest[1], "World/Frame/Button");
}

}  // namespace
