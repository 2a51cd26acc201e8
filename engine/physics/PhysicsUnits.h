#pragma once
#include <box2d/b2_math.h>

#include "engine/core/Vector2.h"

namespace engine {

// Box2D is tuned for objects of 0.1 to 10 metres; the board is 720 x 1280 units,
// so the physics world runs at a fixed 100 units per metre. Game code only sees units.
inline constexpr float kUnitsPerMetre = 100.0f;
inline constexpr float kMetresPerUnit = 1.0f / kUnitsPerMetre;

inline b2Vec2 ToMetres(Vector2 v) { return {v.x * kMetresPerUnit, v.y * kMetresPerUnit}; }
inline Vector2 ToUnits(b2Vec2 v) { return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre}; }

}  // namespace engine
