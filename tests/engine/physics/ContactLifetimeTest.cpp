// Contacts end with exit messages when a collider leaves the world, however it leaves,
// and messages may change the world freely.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::GameObject;
using physicstest::MessageLog;

using ContactLifetime = physicstest::PhysicsFixture;

struct Pair {
  GameObject* mover;
  GameObject* ground;
};

// A dynamic box resting on static ground (a collision), or a still dynamic trigger inside it.
Pair MakePair(bool trigger, std::vector<std::string>& sink) {
  // The top of the ground is at y 0. The solid mover is 50 high and centred at 25, so it just
  // touches; the trigger, centred at -40, spans -65 to -15 and lies wholly inside.
  GameObject* ground = physicstest::PhysicsFixture::Box("ground", {0, -50}, {400, 100});
  GameObject* mover =
      physicstest::PhysicsFixture::Box("mover", {0, trigger ? -40.0f : 25.0f}, {50, 50}, trigger);
  auto* rb = mover->AddComponent<engine::Rigidbody2D>();
  // Nothing holds a trigger up, so with gravity it would sink through the ground and might end the
  // contact by itself.
  if (trigger) rb->set_gravityScale(0.0f);
  ground->AddComponent<MessageLog>()->sink = &sink;
  mover->AddComponent<MessageLog>()->sink = &sink;
  return {mover, ground};
}

// One way for a collider to leave the world, applied to either side of the pair unless it needs
// the rigidbody.
struct LeaveCase {
  const char* name;
  std::function<void(GameObject*)> leave;
  std::function<void(GameObject*)> comeBack;  // empty when the collider is gone for good
  // Set when the object goes only at the end of a frame, so its exit messages cannot be expected
  // straight after the call.
  bool deferred = false;
  bool bodyOnly = false;  // acts on the Rigidbody2D, so only for the mover
};

// The destroyed rigidbody has no way back although its collider lives on: two colliders without a
// dynamic body do not make contact, so silence is expected after the exits.
std::vector<LeaveCase> LeaveCases() {
  return {
      {"collider disabled", [](GameObject* g) { g->GetComponent<engine::Collider2D>()->set_enabled(false); },
       [](GameObject* g) { g->GetComponent<engine::Collider2D>()->set_enabled(true); }},
      {"object deactivated", [](GameObject* g) { g->SetActive(false); },
       [](GameObject* g) { g->SetActive(true); }},
      {"object destroyed at once", [](GameObject* g) { engine::DestroyImmediate(g); }, nullptr},
      {"object destroyed at frame end", [](GameObject* g) { engine::Destroy(g); }, nullptr, true},
      {"collider destroyed",
       [](GameObject* g) { engine::DestroyImmediate(g->GetComponent<engine::Collider2D>()); }, nullptr},
      {"rigidbody disabled",
       [](GameObject* g) { g->GetComponent<engine::Rigidbody2D>()->set_simulated(false); },
       [](GameObject* g) { g->GetComponent<engine::Rigidbody2D>()->set_simulated(true); }, false, true},
      {"rigidbody destroyed",
       [](GameObject* g) { engine::DestroyImmediate(g->GetComponent<engine::Rigidbody2D>()); }, nullptr,
       false, true},
  };
}

// Copies the messages from the given index on; the index must not be past the end.
std::vector<std::string> Since(const std::vector<std::string>& all, std::size_t from) {
  return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
}

TEST_F(ContactLifetime, LeavingTheWorldSendsExitToBothSides) {
  for (bool trigger : {false, true}) {
    for (const char* side : {"mover", "ground"}) {
      for (const LeaveCase& lc : LeaveCases()) {
        if (lc.bodyOnly && std::string(side) != "mover") continue;
        SCOPED_TRACE(testing::Message() << (trigger ? "trigger, " : "collision, ") << side << " " << lc.name);
        Reboot();
        std::vector<std::string> sink;
        Pair pair = MakePair(trigger, sink);
        Steps(2);
        const std::string kind = trigger ? "Trigger" : "Collision";
        // One enter for each side after two steps, so a contact that lasts does not repeat its
        // enter.
        ASSERT_EQ(sink.size(), 2u);
        GameObject* target = std::string(side) == "mover" ? pair.mover : pair.ground;
        const std::size_t mark = sink.size();
        lc.leave(target);
        if (lc.deferred) {
          EXPECT_EQ(sink.size(), mark) << "nothing before the object actually goes";
          // The deferred destroy takes effect during this frame, and the exits follow from it.
          Frames(1, 0.001);
        }
        std::vector<std::string> exits = Since(sink, mark);
        // The order in which the two sides hear is not part of the rule, so the messages are
        // sorted before comparing.
        std::sort(exits.begin(), exits.end());
        EXPECT_EQ(exits, (std::vector<std::string>{"ground " + kind + "Exit:mover",
                                                   "mover " + kind + "Exit:ground"}));
        Steps(3);
        EXPECT_EQ(sink.size(), mark + 2) << "no message while the collider is out";
        // For cases without a way back the target may already be destroyed, so it must not be
        // touched again.
        if (lc.comeBack) {
          lc.comeBack(target);
          Steps(1);
          // Skips the two exits checked above, leaving only what the return caused: a fresh enter
          // for each side, just as in a first contact.
          std::vector<std::string> again = Since(sink, mark + 2);
          std::sort(again.begin(), again.end());
          EXPECT_EQ(again, (std::vector<std::string>{"ground " + kind + "Enter:mover",
                                                     "mover " + kind + "Enter:ground"}));
        }
      }
    }
  }
}

}  // namespace
