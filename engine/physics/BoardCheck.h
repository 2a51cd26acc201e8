#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Vector2.h"

// Exactness of balls bouncing among axis-aligned boxes, judged from where each
// ball was before and after every step: balls inside a wall or gone, ball-steps
// with the centre inside a brick and the longest such stay, the deepest
// penetration, passes through a brick (in on one side, out on the opposite)
// and the fastest ball against its throw speed. For the physics benchmarks and
// the stage's exactness test; nothing in play uses it.
namespace engine {

struct CheckBox {
  engine::Vector2 center;
  engine::Vector2 half;
};

class BoardCheck {
 public:
  // The board's inner faces: left, right and top walls.
  BoardCheck(float radius, float throwSpeed, float left, float right, float top);

  // One ball's step; a jump further than maxTravel (a throw again) is not judged.
  void Ball(int id, engine::Vector2 before, engine::Vector2 after, float speed, float maxTravel,
            std::span<const CheckBox> bricks);

  long ballSteps() const { return ballSteps_; }
  long escaped() const { return escaped_; }        // centre a radius beyond a wall's inner face
  long insideSteps() const { return inside_; }     // ball-steps ending with the centre in a brick
  int longestInside() const { return longest_; }   // steps in a row
  float deepest() const { return deepest_; }       // units of overlap with a brick
  long through() const { return through_; }        // passes through a brick
  float fastestRatio() const { return fastest_; }  // fastest ball / throw speed
  bool exact() const { return escaped_ == 0 && inside_ == 0 && through_ == 0 && fastest_ < 1.001f; }

 private:
  struct State {
    int box = -1;   // the brick its centre is in
    int side = -1;  // the side it came in through
    int run = 0;
    bool out = false;  // inside a wall now
  };
  State& Of(int id);

  float radius_;
  float throwSpeed_;
  float left_, right_, top_;
  std::vector<State> states_;
  long ballSteps_ = 0;
  long escaped_ = 0;
  long inside_ = 0;
  int longest_ = 0;
  float deepest_ = 0.0f;
  long through_ = 0;
  float fastest_ = 0.0f;
};

}  // namespace engine
