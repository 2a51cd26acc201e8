/*
 * Runs balls against boxes with the swept stepper alone, in fixed steps of 0.02. Each Step clears
 * the stepper, adds walls, bricks and floor in that order, builds it over the area the balls can
 * reach, and then moves the balls one by one. The events of each move count brick hits and send a
 * ball that met the floor back to the start. Throw angles come from fixed formulas, so equal
 * boards and ball counts get the same throws.
 */
#include "support/SweptBareStage.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace bench {

namespace {
constexpr float kStep = 0.02f;
constexpr float kSkin = 1.0f;  // Box2D rounds its polygons by 1 unit; the bare sweep does the same
}  // namespace

float SweptBareStage::Sway(bool sways, int step) {
  return sways ? 40.0f * std::sin(static_cast<float>(step) * 0.05f) : 0.0f;
}

// Spreads the first throws evenly from -60 to 60 degrees: three balls get -60, 0 and 60. A single
// ball goes straight up, which also avoids dividing by zero.
float SweptBareStage::FirstAngle(int i, int n) {
  return n > 1 ? -60.0f + 120.0f * static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
}

// Steps through the fractions of the golden ratio, which spread evenly without repeating soon: k =
// 0 gives 0.618 and about 14.2 degrees, k = 1 gives 0.236 and about -31.7.
float SweptBareStage::RethrowAngle(int k) {
  const double f = std::fmod(0.6180339887498949 * static_cast<double>(k + 1), 1.0);
  return -60.0f + 120.0f * static_cast<float>(f);
}

engine::Vector2 SweptBareStage::Throw(float degreesFromUp, float speed) {
  const float r = degreesFromUp * 0.017453292519943295f;
  return {std::sin(r) * speed, std::cos(r) * speed};
}

SweptBareStage::SweptBareStage(Board board, int n) : board_(std::move(board)) {
  for (int i = 0; i < n; ++i) {
    engine::SweptCircleStepper::Circle c;
    c.position = board_.from;
    c.velocity = Throw(FirstAngle(i, n), board_.speed);
    c.radius = board_.radius;
    balls_.push_back(c);
  }
  events_.reserve(16);
}

void SweptBareStage::Step() {
  ++step_;
  stepper_.Clear();
  for (const Box& w : board_.walls) AddBox(w.center, w.size, false);
  // The order of adding matters, because shapes are told apart by index: with 4 walls and 10
  // bricks, the bricks are 4 to 13 and the floor is 14.
  const int firstBrick = static_cast<int>(stepper_.shapeCount());
  const float sway = Sway(board_.sways, step_);
  for (const Box& b : board_.bricks) AddBox(b.center + engine::Vector2{0.0f, sway}, b.size, false);
  const int floor = AddBox(board_.floor.center, board_.floor.size, true);
  engine::Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const engine::SweptCircleStepper::Circle& c : balls_) {
    // At speed 1500 and radius 12 this is 30 + 12 + 128 = 170 units to each side of the ball.
    const float reach = c.velocity.magnitude() * kStep + c.radius + 128.0f;
    lo = {std::min(lo.x, c.position.x - reach), std::min(lo.y, c.position.y - reach)};
    hi = {std::max(hi.x, c.position.x + reach), std::max(hi.y, c.position.y + reach)};
  }
  stepper_.Build(lo, hi);
  for (engine::SweptCircleStepper::Circle& c : balls_) {
    stepper_.Move(c, kStep, events_);
    for (const engine::SweptCircleStepper::Event& e : events_) {
      if (e.hit && e.shape >= firstBrick && e.shape < floor) ++hits;
      if (e.shape == floor) {
        c.position = board_.from;
        c.velocity = Throw(RethrowAngle(throws_++), board_.speed);
      }
    }
  }
}

int SweptBareStage::AddBox(engine::Vector2 center, engine::Vector2 size, bool trigger) {
  engine::SweptCircleStepper::Shape s;
  const engine::Vector2 h = size * 0.5f;
  s.count = 4;
  s.vertices = {center + engine::Vector2{-h.x, -h.y}, center + engine::Vector2{h.x, -h.y},
                center + engine::Vector2{h.x, h.y}, center + engine::Vector2{-h.x, h.y}};
  s.radius = kSkin;
  s.trigger = trigger;
  return stepper_.Add(s);
}

}  // namespace bench
