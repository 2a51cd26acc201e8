// Merge-board style triggers: an item moved by code over tiles, neither of them dynamic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::GameObject;
using engine::RigidbodyType2D;
using physicstest::MessageLog;

using KinematicTriggers = physicstest::PhysicsFixture;

// Moves kinematic boxes by writing transform positions and checks which trigger messages the
// physics world sends for them. Tile and Item build the colliders, a MessageLog on the item or
// tile collects the messages as text, and each test compares those lines with the expected
// sequence. Messages arrive during Steps, so every move needs a step after it, and the log must be
// attached before the step whose messages matter.
enum class TileKind { StaticTrigger, StaticSolid, KinematicTrigger };

struct DragCase {
  const char* name;
  TileKind tiles;
  bool itemIsTrigger;
};

// Only StaticSolid gives a non-trigger collider. The two static kinds get no Rigidbody2D at all,
// so in those cases the item's own body is the only one in the pair.
GameObject* Tile(const std::string& name, float x, TileKind kind) {
  GameObject* go = physicstest::PhysicsFixture::Box(name, {x, 0}, {100, 100}, kind != TileKind::StaticSolid);
  if (kind == TileKind::KinematicTrigger)
    go->AddComponent<engine::Rigidbody2D>()->set_bodyType(RigidbodyType2D::Kinematic);
  return go;
}

// The item starts at x = -300, where its right edge at -285 is well clear of the leftmost tile's
// edge at -200, so no contact exists before the first move.
GameObject* Item(bool trigger) {
  GameObject* go = physicstest::PhysicsFixture::Box("item", {-300, 0}, {30, 30}, trigger);
  go->AddComponent<engine::Rigidbody2D>()->set_bodyType(RigidbodyType2D::Kinematic);
  return go;
}

TEST_F(KinematicTriggers, DraggedItemEntersAndLeavesThreeTilesInOrder) {
  const DragCase cases[] = {
      {"kinematic trigger over static triggers", TileKind::StaticTrigger, true},
      {"kinematic trigger over static colliders", TileKind::StaticSolid, true},
      {"kinematic trigger over kinematic triggers", TileKind::KinematicTrigger, true},
      {"kinematic collider over static triggers", TileKind::StaticTrigger, false},
  };
  for (const DragCase& dc : cases) {
    SCOPED_TRACE(dc.name);
    Reboot();
    std::vector<std::string> all;
    std::vector<MessageLog*> tiles;
    const char* names[] = {"t1", "t2", "t3"};
    // Tiles 100 wide centred at -150, 0 and 150 leave gaps of 50, wider than the 30-unit item. At
    // x = -70 it touches neither t1 nor t2, so t1's exit comes before t2's enter and the order is
    // fixed.
    for (int i = 0; i < 3; ++i) {
      tiles.push_back(
          Tile(names[i], -150.0f + 150.0f * static_cast<float>(i), dc.tiles)->AddComponent<MessageLog>());
    }
    GameObject* item = Item(dc.itemIsTrigger);
    auto* log = item->AddComponent<MessageLog>();
    log->sink = &all;
    // Drag 10 units per frame, as a finger would, from x = -300 to +300.
    for (int x = -300; x <= 300; x += 10) {
      item->transform()->set_position({static_cast<float>(x), 0.0f, -1.0f});
      Steps(1);
    }
    EXPECT_EQ(log->lines, (std::vector<std::string>{"TriggerEnter:t1", "TriggerExit:t1", "TriggerEnter:t2",
                                                    "TriggerExit:t2", "TriggerEnter:t3", "TriggerExit:t3"}));
    // Each tile must see its own side of the pair exactly once, under the item's name.
    for (MessageLog* t : tiles) {
      EXPECT_EQ(t->lines, (std::vector<std::string>{"TriggerEnter:item", "TriggerExit:item"}));
    }
  }
}

TEST_F(KinematicTriggers, EnterAndExitHappenAtTheTileEdges) {
  Tile("tile", 0, TileKind::StaticTrigger);
  GameObject* item = Item(true);
  auto* log = item->AddComponent<MessageLog>();
  std::vector<int> enteredAt;
  std::vector<int> leftAt;
  // The 2-unit step sets the resolution of the measured edges: a change is recorded at the first
  // sampled x after it happened.
  for (int x = -100; x <= 100; x += 2) {
    item->transform()->set_position({static_cast<float>(x), 0.0f, 0.0f});
    std::size_t before = log->lines.size();
    Steps(1);
    // Only a step that added a line is recorded, and the last line decides between entry and exit.
    // That is enough because entry and exit lie more than a hundred units apart.
    if (log->lines.size() > before)
      (log->lines.back().starts_with("TriggerEnter") ? enteredAt : leftAt).push_back(x);
  }
  // Half sizes 50 + 15 = 65; Box2D's polygon skin (1 unit per shape) makes that 67.
  ASSERT_EQ(enteredAt.size(), 1u);
  // These size checks must be ASSERTs, as index 0 is read just below. They also rule out flicker
  // at the edge, which would record several entries or exits.
  ASSERT_EQ(leftAt.size(), 1u);
  EXPECT_NEAR(enteredAt[0], -66, 2);
  EXPECT_NEAR(leftAt[0], 68, 2);
}

TEST_F(KinematicTriggers, ItemMovedThroughItsParentIsTracked) {
  Tile("tile", 200, TileKind::StaticTrigger);
  GameObject* hand = GameObject::Create("hand");
  GameObject* item = Item(true);
  // Passing true keeps the item's world position at x = -300, so moving the hand by 500 puts it at
  // 200, on the tile. The item's own local position is not written after this.
  item->transform()->SetParent(hand->transform(), true);
  auto* log = item->AddComponent<MessageLog>();
  hand->transform()->set_position({500, 0, 0});  // item now at x = 200
  Steps(1);
  EXPECT_EQ(log->lines, (std::vector<std::string>{"TriggerEnter:tile"}));
}

TEST_F(KinematicTriggers, PairsWithoutARigidbodyReportNothing) {
  auto* a = Box("a", {0, 0}, {50, 50}, true)->AddComponent<MessageLog>();
  // The boxes overlap by 40 units and one is a trigger, so the missing Rigidbody2D is the only
  // reason for silence.
  auto* b = Box("b", {10, 0}, {50, 50}, false)->AddComponent<MessageLog>();
  Steps(3);
  EXPECT_TRUE(a->lines.empty());
  EXPECT_TRUE(b->lines.empty());
}

TEST_F(KinematicTriggers, ResizingTheDraggedColliderKeepsItsContacts) {
  Tile("tile", 0, TileKind::StaticTrigger);
  GameObject* item = Item(true);
  item->transform()->set_position({0, 0, 0});
  auto* log = item->AddComponent<MessageLog>();
  Steps(1);
  // The item stays inside the tile at both sizes. If the resize lost the contact, an extra
  // TriggerExit and TriggerEnter would show up in the log.
  item->GetComponent<engine::BoxCollider2D>()->set_size({60, 60});
  Steps(2);
  item->GetComponent<engine::BoxCollider2D>()->set_size({30, 30});
  Steps(2);
  EXPECT_EQ(log->lines, (std::vector<std::string>{"TriggerEnter:tile"}));
}

}  // namespace
