// Ray casts and point queries as the thrower's aim, the skills and pointer picking use them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::GameObject;
using engine::Physics2D;
using engine::Vector2;

using PhysicsQueries = physicstest::PhysicsFixture;

// Places colliders in a world and checks what ray casts, point queries and layer lookups return
// for them. The static Physics2D calls search the world the fixture created, filtered by a layer
// mask and by the query settings. No physics step is run here, so the queries themselves have to
// see colliders and transforms as the code last left them. OnLayer returns its argument so that an
// object can be built and put on a layer in one expression.
GameObject* OnLayer(GameObject* go, int layer) {
  go->set_layer(layer);
  return go;
}

// One ray and its expected result. The direction need not have unit length, and hitDistance is in
// world units along the ray. When hit is nullptr, hitDistance and normal are not looked at.
struct RayCase {
  const char* name;
  Vector2 origin;
  Vector2 direction;
  float distance;
  int mask;
  const char* hit;  // nullptr: no hit
  float hitDistance;
  Vector2 normal;
};

TEST_F(PhysicsQueries, RaycastHonoursTheMaskAndFindsTheNearestHit) {
  OnLayer(Box("near", {100, 0}, {20, 200}), 8);
  OnLayer(Box("far", {200, 0}, {20, 200}), 9);
  OnLayer(Box("trigger", {150, 0}, {20, 200}, true), 10);
  // This box is the closest to the origin, with its face at x = 40, so a ray along +x finds it
  // unless the mask leaves its layer out.
  OnLayer(Box("hidden", {50, 0}, {20, 200}), Physics2D::IgnoreRaycastLayer);
  // The ball shares layer 9 with the far box but stands at x = 300, behind it for rays from the
  // origin. The rays meant for the ball therefore start elsewhere.
  GameObject* ball = OnLayer(GameObject::Create("ball"), 9);
  ball->transform()->set_position({300, 0, 0});
  ball->AddComponent<engine::CircleCollider2D>()->set_radius(20);

  const int all = Physics2D::AllLayers;
  // Boxes are 20 wide, so a ray meets a face 10 units before the centre: near at 90, trigger at
  // 140, far at 190. The diagonal ray covers sqrt(100² + 100²) = 141.42 to the ball's centre, less
  // its radius of 20. A ray that starts inside a collider hits at distance 0 with a normal
  // opposite to its direction.
  const RayCase cases[] = {
      {"default mask skips Ignore Raycast",
       {0, 0},
       {1, 0},
       1000,
       Physics2D::DefaultRaycastLayers,
       "near",
       90,
       {-1, 0}},
      {"every layer", {0, 0}, {1, 0}, 1000, all, "hidden", 40, {-1, 0}},
      {"nearer layers masked out", {0, 0}, {1, 0}, 1000, 1 << 9, "far", 190, {-1, 0}},
      {"trigger layer", {0, 0}, {1, 0}, 1000, 1 << 10, "trigger", 140, {-1, 0}},
      {"from the other side", {250, 0}, {-1, 0}, 1000, 1 << 9, "far", 40, {1, 0}},
      {"unnormalised direction", {250, 0}, {-7, 0}, 1000, 1 << 9, "far", 40, {1, 0}},
      {"circle from below", {300, -100}, {0, 1}, 1000, 1 << 9, "ball", 80, {0, -1}},
      {"diagonal onto the circle",
       {400, 100},
       {-1, -1},
       1000,
       1 << 9,
       "ball",
       141.42f - 20,
       {0.7071f, 0.7071f}},
      {"too short", {0, 0}, {1, 0}, 85, 1 << 8, nullptr, 0, {}},
      {"missing everything", {0, 500}, {1, 0}, 1000, all, nullptr, 0, {}},
      {"empty mask", {0, 0}, {1, 0}, 1000, 0, nullptr, 0, {}},
      {"starting inside", {200, 50}, {0, 1}, 1000, 1 << 9, "far", 0, {0, -1}},
  };
  for (const RayCase& rc : cases) {
    SCOPED_TRACE(rc.name);
    engine::RaycastHit2D hit = Physics2D::Raycast(rc.origin, rc.direction, rc.distance, rc.mask);
    // A miss has no collider to read, so the remaining checks are skipped.
    if (rc.hit == nullptr) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider()->gameObject()->name(), rc.hit);
    EXPECT_NEAR(hit.distance(), rc.hitDistance, 0.05f);
    EXPECT_NEAR(hit.normal().x, rc.normal.x, 1e-3f);
    EXPECT_NEAR(hit.normal().y, rc.normal.y, 1e-3f);
    // Normalising keeps the expected point right for the direction {-7, 0}: from x = 250, 40 units
    // along it is x = 210.
    Vector2 expected = rc.origin + rc.direction.normalized() * rc.hitDistance;
    EXPECT_NEAR(hit.point().x, expected.x, 0.05f);
    EXPECT_NEAR(hit.point().y, expected.y, 0.05f);
    // The fraction is relative to the requested ray length, so a hit at 90 on a ray of 1000 gives
    // 0.09.
    EXPECT_NEAR(hit.fraction(), rc.hitDistance / rc.distance, 1e-4f);
  }
}

TEST_F(PhysicsQueries, TriggersAndStartPointsFollowTheQuerySettings) {
  Box("trigger", {100, 0}, {20, 200}, true);
  Box("wall", {200, 0}, {20, 200});
  // Triggers count as hits until the setting below is changed, so the nearer trigger hides the
  // wall.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider()->gameObject()->name(), "trigger");
  Physics2D::set_queriesHitTriggers(false);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider()->gameObject()->name(), "wall");
  EXPECT_EQ(Physics2D::OverlapPoint({100, 0}), nullptr);
  Physics2D::set_queriesStartInColliders(false);
  // The ray starts at the wall's centre and is 5 long, while the face is 10 away. Only the
  // collider it starts in could be hit, and the setting excludes that one.
  EXPECT_FALSE(Physics2D::Raycast({200, 0}, {1, 0}, 5));
}

TEST_F(PhysicsQueries, RaycastMeetsEdgesAndPolygons) {
  GameObject* edge = GameObject::Create("edge");
  // At x = 50 the ray crosses halfway between (0, 150) and (100, 100), at y = 125.
  edge->AddComponent<engine::EdgeCollider2D>()->set_points({{-100, 100}, {0, 150}, {100, 100}});
  GameObject* tri = GameObject::Create("tri");
  tri->transform()->set_position({0, -200, 0});
  // The last point makes the outline concave. At x = 25 the slanted side from (50, 0) to (0, 50)
  // is at local y = 25, which is -175 in the world, and its normal points up and right at 45
  // degrees.
  tri->AddComponent<engine::PolygonCollider2D>()->set_points({{-50, 0}, {50, 0}, {0, 50}, {0, 10}});
  engine::RaycastHit2D up = Physics2D::Raycast({50, 0}, {0, 1});
  ASSERT_TRUE(up);
  EXPECT_EQ(up.collider()->gameObject(), edge);
  EXPECT_NEAR(up.distance(), 125.0f, 0.05f);
  engine::RaycastHit2D down = Physics2D::Raycast({25, 0}, {0, -1});
  ASSERT_TRUE(down);
  EXPECT_EQ(down.collider()->gameObject(), tri);
  EXPECT_NEAR(down.distance(), 175.0f, 0.05f);
  EXPECT_NEAR(down.normal().x, std::sqrt(0.5f), 1e-3f);
}

TEST_F(PhysicsQueries, OverlapPointPicksTheSmallestZ) {
  const float zs[] = {5.0f, -1.0f, 3.0f};
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 3; ++i) {
    boxes.push_back(Box("b" + std::to_string(i), {static_cast<float>(i) * 10.0f, 0}, {100, 100}));
    // Box places its object at z = 0, so the position is written again to add the depth.
    boxes.back()->transform()->set_position({static_cast<float>(i) * 10.0f, 0, zs[i]});
  }
  EXPECT_EQ(Physics2D::OverlapPoint({10, 0})->gameObject(), boxes[1]);
  std::vector<engine::Collider2D*> all;
  // All three boxes cover x = 10, and the results are sorted by rising z: -1, 3, 5, which is b1,
  // b2, b0.
  ASSERT_EQ(Physics2D::OverlapPointAll({10, 0}, all), 3);
  EXPECT_EQ(all[0]->gameObject(), boxes[1]);
  EXPECT_EQ(all[1]->gameObject(), boxes[2]);
  EXPECT_EQ(all[2]->gameObject(), boxes[0]);
  EXPECT_EQ(Physics2D::OverlapPoint({10, 0}, 1 << 3), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({500, 0}), nullptr);
}

TEST_F(PhysicsQueries, QueriesSeeTransformsMovedByCode) {
  GameObject* field = GameObject::Create("field");
  GameObject* brick = Box("brick", {0, 300}, {70, 70});
  brick->transform()->SetParent(field->transform(), true);
  field->transform()->set_position({0, -100, 0});  // the whole field moves down
  // The brick's centre is now at 300 - 100 = 200 and half its height is 35, so the ray meets its
  // underside at 165.
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}).distance(), 165.0f, 0.05f);
  field->transform()->set_localScale({2, 2, 1});  // brick now at y 400 (scaled about the field), 140 tall
  // The brick's local y of 300 doubles to 600, measured from the field at -100, so its centre is
  // at 500 and its underside at 500 - 70 = 430.
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}).distance(), 430.0f, 0.05f);
  brick->transform()->set_rotationZ(45.0f);
  // Turned by 45 degrees, the brick shows a corner to the ray, half a diagonal (about 99) below
  // its centre.
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}).distance(), 500.0f - 70.0f * std::sqrt(2.0f), 0.1f);
}

TEST_F(PhysicsQueries, LayerNamesAndMasks) {
  EXPECT_EQ(engine::LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(engine::LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(engine::LayerMask::NameToLayer("Nope"), -1);
  EXPECT_TRUE(engine::LayerMask::SetLayerName(9, "Hitable"));
  EXPECT_TRUE(engine::LayerMask::SetLayerName(10, "Wall"));
  EXPECT_FALSE(engine::LayerMask::SetLayerName(11, "Wall")) << "names are unique";
  // Layers are bits of an int mask, so 31 is the highest index.
  EXPECT_FALSE(engine::LayerMask::SetLayerName(32, "Out"));
  EXPECT_EQ(engine::LayerMask::LayerToName(9), "Hitable");
  // An unknown name adds no bit: layers 9 and 10 give 512 and 1024, and "Nope" is ignored.
  EXPECT_EQ(engine::LayerMask::GetMask({"Hitable", "Wall", "Nope"}), 512 | 1024);
  EXPECT_EQ(engine::LayerMask::LayerToName(40), "");
}

}  // namespace
