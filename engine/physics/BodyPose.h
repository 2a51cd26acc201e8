#pragma once

namespace engine {

// A body's position (units) and rotation (degrees) as last agreed between its
// transform and Box2D. A transform that no longer matches was moved by code.
struct BodyPose {
  float x = 0.0f;
  float y = 0.0f;
  float rotation = 0.0f;
  bool operator==(const BodyPose&) const = default;
};

}  // namespace engine
