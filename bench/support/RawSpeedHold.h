#pragma once
#include <vector>

class b2Body;

// The runtime's staticBouncesAddNoSpeed for boards written directly against
// Box2D: a ball that touched only static bodies in a step leaves it no faster
// than it came in.
namespace bench {

class RawSpeedHold {
 public:
  void Note(const std::vector<b2Body*>& balls);
  void Hold(const std::vector<b2Body*>& balls) const;

 private:
  std::vector<float> before_;  // squared speeds
};

}  // namespace bench
