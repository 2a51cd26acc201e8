#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;

// A contact change recorded during the step and replayed after it. Handles and
// attach serials let delivery skip colliders destroyed, disabled or re-attached since.
struct ContactRecord {
  enum class Kind : std::uint8_t { Begin, End };

  Kind kind = Kind::Begin;
  bool trigger = false;
  bool overlapPass = false;
  bool struck = false;  // Begin of a swept body: it bounced off the other
  std::uint8_t pointCount = 0;
  Ref<Collider2D> a;
  Ref<Collider2D> b;
  std::uint32_t serialA = 0;
  std::uint32_t serialB = 0;
  Vector2 normal{};            // from a towards b
  Vector2 relativeVelocity{};  // b's velocity minus a's
  std::array<Vector2, 2> points{};
  std::array<float, 2> separations{};
};

}  // namespace engine
