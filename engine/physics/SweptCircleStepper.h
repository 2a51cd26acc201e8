#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

// Exact motion of weightless circles that only bounce: each circle is swept
// against rounded convex shapes (circles, segments, polygons, each grown by its
// own rounding radius) to the earliest time of impact, reflected perfectly
// elastically, and carried on for the rest of the step, up to kMaxBounces times.
// Circles never meet each other. Triggers are passed through and reported.
//
// Shapes are given in world units at their pose at the end of the step, with the
// velocity they moved at during it; a circle is swept in each shape's own moving
// frame. A uniform grid over the shapes is the broad phase. Knows nothing of
// Box2D or components: SweptBodyPass feeds it from the physics world, and the
// benchmarks run it bare. Steady-state stepping makes no heap allocations.
class SweptCircleStepper {
 public:
  static constexpr int kMaxVertices = 8;
  static constexpr int kMaxBounces = 8;
  // Solid shapes within this distance of a circle after its step still touch it.
  static constexpr float kTouchSkin = 0.5f;

  struct Shape {
    // 1 vertex: a circle; 2: a two-sided segment; 3 or more: a convex polygon, counter-clockwise.
    std::array<Vector2, kMaxVertices> vertices{};
    int count = 0;
    float radius = 0.0f;  // rounding
    Vector2 velocity{};
    std::uint32_t layerBit = 1;
    bool trigger = false;
  };

  struct Circle {
    Vector2 position;
    Vector2 velocity;
    float radius = 0.0f;
    std::uint32_t collidesWith = 0xffffffffu;  // layer bits of the shapes it meets
    bool trigger = false;                      // passes through everything, reporting it
  };

  // What a circle met during its step. A solid shape it bounced off is a hit
  // (point on the circle's surface, normal from the shape towards the circle,
  // at the first bounce); one only touched at the end, or any trigger crossed
  // or overlapped, is a touch. Shapes appear once per step.
  struct Event {
    int shape = -1;
    bool hit = false;
    Vector2 point{};
    Vector2 normal{};
  };

  // Starts a new set of shapes.
  void Clear();
  // Returns the shape's index.
  int Add(const Shape& shape);
  // Builds the grid for circles that stay inside the region during the step.
  void Build(Vector2 regionMin, Vector2 regionMax);

  // Moves the circle for dt seconds at its kept speed; events go to `out` (cleared first).
  void Move(Circle& c, float dt, std::vector<Event>& out);

  std::size_t shapeCount() const { return shapes_.size(); }
  const Shape& shape(int i) const { return shapes_[static_cast<std::size_t>(i)]; }

  // Signed distance from the point to the rounded shape, and the outward normal there.
  static float Distance(const Shape& s, Vector2 p, Vector2& normal);

 private:
  struct Bounds {
    Vector2 lo, hi;  // rounding included
  };
  // Axis-aligned boxes (most of a board) take a faster exact path.
  struct Box {
    Vector2 center, half;  // of the core, rounding excluded
    bool aligned = false;
  };
  struct Impact {
    float time;
    Vector2 normal;
  };

  // Earliest time in [0, h] at which the circle (radius r) starting at p with velocity d meets the shape.
  bool SweepShape(int i, Vector2 p, Vector2 d, float r, float h, Impact& out) const;
  float DistanceTo(int i, Vector2 p, Vector2& normal) const;
  static bool Sweep(const Shape& s, Vector2 p, Vector2 d, float r, float h, Impact& out);
  static bool SweepBox(const Box& b, float rounding, Vector2 p, Vector2 d, float r, float h, Impact& out);
  static float DistanceToBox(const Box& b, float rounding, Vector2 p, Vector2& normal);
  void Gather(Vector2 lo, Vector2 hi);
  bool Near(int i, Vector2 p, float r) const;
  void Note(std::vector<Event>& out, int shape, bool hit, Vector2 point, Vector2 normal) const;
  int CellX(float x) const;
  int CellY(float y) const;

  std::vector<Shape> shapes_;
  std::vector<Bounds> bounds_;
  std::vector<Box> boxes_;
  std::vector<std::uint32_t> stamps_;  // per shape: the last gather that took it
  std::uint32_t stamp_ = 0;
  std::vector<int> cellStart_;  // per cell, into cellShapes_; one past the end at the back
  std::vector<int> cellShapes_;
  std::vector<int> candidates_;
  Vector2 origin_{};
  float cell_ = 64.0f;
  float maxShapeSpeed_ = 0.0f;
  int columns_ = 0;
  int rows_ = 0;
};

}  // namespace engine
