#pragma once
#include <array>
#include <cstdint>
#include <span>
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
  // Moves the circle on and returns true if nothing is within its reach this step
  // (no events; its layers and trigger flag are not read). Otherwise returns false
  // with the circle unmoved, and the next call, which must be Move of the same
  // circle, uses the shapes found.
  bool MoveIfClear(Circle& c, float dt);

  std::size_t shapeCount() const { return shapes_.size(); }
  const Shape& shape(int i) const { return shapes_[static_cast<std::size_t>(i)]; }

  // Signed distance from the point to the rounded shape, and the outward normal there.
  static float Distance(const Shape& s, Vector2 p, Vector2& normal);

 private:
  // What the broad phase hands the sweep: a shape's bounds and what the fast
  // paths need, copied into every cell it reaches so that a gather reads one
  // contiguous run. Axis-aligned boxes (most of a board) take a faster exact path.
  struct Entry {
    Vector2 lo, hi;        // bounds, rounding included
    Vector2 center, half;  // of an aligned box's core, rounding excluded
    Vector2 velocity;
    float rounding;
    int shape;
    std::uint32_t layerBit;
    bool trigger;
    bool aligned;
  };
  struct Impact {
    float time;
    Vector2 normal;
  };

  // Earliest time in [0, h] at which the circle (radius r) starting at p with velocity d meets the shape.
  bool SweepEntry(const Entry& e, Vector2 p, Vector2 d, float r, float h, Impact& out) const;
  float DistanceTo(const Entry& e, Vector2 p, Vector2& normal) const;
  static bool Sweep(const Shape& s, Vector2 p, Vector2 d, float r, float h, Impact& out);
  static bool SweepBox(const Entry& b, Vector2 p, Vector2 d, float r, float h, Impact& out);
  static float DistanceToBox(const Entry& b, Vector2 p, Vector2& normal);
  float Margin(const Circle& c, float dt) const;
  void GatherStretch(Vector2 from, Vector2 velocity, float span, float margin);
  // Fills gathered_ with the entries that may meet the box.
  void Gather(Vector2 lo, Vector2 hi);
  std::span<const Entry* const> Gathered() const {
    return {gathered_.data(), static_cast<std::size_t>(gatheredCount_)};
  }
  static bool Near(const Entry& e, Vector2 p, float r) {
    return p.x + r >= e.lo.x && p.x - r <= e.hi.x && p.y + r >= e.lo.y && p.y - r <= e.hi.y;
  }
  static void Note(std::vector<Event>& out, int shape, bool hit, Vector2 point, Vector2 normal);
  int CellX(float x) const;
  int CellY(float y) const;

  std::vector<Shape> shapes_;
  std::vector<Entry> entries_;         // per shape
  std::vector<std::uint32_t> stamps_;  // per shape: the last gather that took it
  std::uint32_t stamp_ = 0;
  // Each cell holds the shapes reaching it or within reach_ of it, so a box
  // within reach_ of one cell needs that cell alone (most gathers).
  struct CellItem {
    Vector2 lo, hi;  // the entry's bounds, read to filter
    const Entry* entry;
  };
  std::vector<int> cellStart_;  // per cell, into cellItems_; one past the end at the back
  std::vector<CellItem> cellItems_;
  std::vector<int> cursor_;             // fill cursors of Build
  std::vector<const Entry*> gathered_;  // what the latest gather found, the first gatheredCount_
  int gatheredCount_ = 0;
  bool gatheredAhead_ = false;  // by MoveIfClear, for the Move that follows
  Vector2 origin_{};
  Vector2 gridSize_{};
  float cell_ = 64.0f;
  float inverseCell_ = 1.0f / 64.0f;
  float reach_ = 48.0f;
  float maxShapeSpeed_ = 0.0f;
  int columns_ = 0;
  int rows_ = 0;
};

}  // namespace engine
