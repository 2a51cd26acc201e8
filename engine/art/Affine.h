#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/Vector2.h"

namespace engine::art {

// 2D affine map for drawing: x' = a x + c y + tx, y' = b x + d y + ty.
// Image space has y downward, so a positive rotation turns clockwise on screen.
struct Affine {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  static constexpr Affine Identity() { return {}; }
  static constexpr Affine Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine Scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine Rotation(float degrees) {
    float r = degrees * 0.017453292519943295f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }

  // (this * o)(p) == this(o(p)): o applies first.
  constexpr Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr float Determinant() const { return a * d - b * c; }

  // Inverse map; a degenerate map inverts to one that sends everything far away.
  Affine Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 1e9f, 1e9f};
    float inv = 1.0f / det;
    float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }

  // Area-preserving scale: what a uniform stroke width or distance scales by.
  float MeanScale() const { return std::sqrt(std::fabs(Determinant())); }
  // Smallest stretch in any direction: a lower bound on how far distances grow.
  float MinScale() const {
    float p = (a * a + b * b + c * c + d * d) * 0.5f;
    float q = std::sqrt(std::max(0.0f, p * p - Determinant() * Determinant()));
    return std::sqrt(std::max(0.0f, p - q));
  }
  constexpr bool IsTranslation() const { return a == 1.0f && b == 0.0f && c == 0.0f && d == 1.0f; }
  constexpr bool operator==(const Affine&) const = default;
};

}  // namespace engine::art
