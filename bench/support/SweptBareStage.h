#pragma once
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/SweptCircleStepper.h"

namespace bench {

// The swept ball body's algorithm bare: SweptCircleStepper on plain arrays, no
// components or messages, on a board of static boxes (walls, bricks that may
// sway 40 units up and down, a floor sensor that throws a ball again). Shapes
// are gathered afresh every step, as the runtime gathers them from Box2D.
// Shared by ballbody_bench and physics_bench.
class SweptBareStage {
 public:
  struct Box {
    engine::Vector2 center;
    engine::Vector2 size;
  };
  struct Board {
    std::vector<Box> walls;
    std::vector<Box> bricks;
    Box floor;
    engine::Vector2 from;  // where balls are thrown from
    float radius = 12.0f;
    float speed = 1500.0f;
    bool sways = false;
  };

  SweptBareStage(Board board, int balls);

  void Step();
  int step() const { return step_; }
  std::size_t balls() const { return balls_.size(); }
  engine::Vector2 position(std::size_t i) const { return balls_[i].position; }
  float speed(std::size_t i) const { return balls_[i].velocity.magnitude(); }
  // Bounces off bricks so far.
  long hits = 0;

  // Where brick i is at a step, and the throws every stage of both benchmarks draws.
  static float Sway(bool sways, int step);
  static float FirstAngle(int i, int n);
  static float RethrowAngle(int k);
  static engine::Vector2 Throw(float degreesFromUp, float speed);

 private:
  int AddBox(engine::Vector2 center, engine::Vector2 size, bool trigger);

  Board board_;
  engine::SweptCircleStepper stepper_;
  std::vector<engine::SweptCircleStepper::Circle> balls_;
  std::vector<engine::SweptCircleStepper::Event> events_;
  int step_ = 0;
  int throws_ = 0;
};

}  // namespace bench
