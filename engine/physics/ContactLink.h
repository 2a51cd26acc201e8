#pragma once
#include <cstdint>

namespace engine {

class Collider2D;

// One side of a touching collider pair. Both colliders hold a link to each other
// from the pair's first begin until its exit, which removes both. Links live in
// the dispatcher's pool, chained per collider.
struct ContactLink {
  Collider2D* other = nullptr;
  std::uint16_t count = 0;  // touching Box2D contacts between the two (edge colliders have several)
  bool trigger = false;
  bool overlapPass = false;     // tracked by our own kinematic overlap pass, not by Box2D
  bool entered = false;         // this side got the enter message (so it gets the exit)
  bool struck = false;          // a swept body has bounced off the other during this contact
  std::uint32_t seenEpoch = 0;  // last overlap pass that saw the pair
  int prev = -1;                // neighbours in the owning collider's chain
  int next = -1;
  int mirror = -1;  // the other collider's link to this one
};

}  // namespace engine
