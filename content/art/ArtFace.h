#pragma once
#include "engine/art/Painter.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace Vellmora::content {

// Eyes, mouths and cheeks for the creatures, the bosses and the thrower. Sizes
// are in drawing units; look is where the pupils turn (-1..1 on each axis).
class ArtFace {
 public:
  enum class Eye { Round, Happy, Angry, Sleepy, Dizzy, Glow, Slit };
  enum class Mouth { Smile, Open, Grin, Flat, Oh, Fangs, Wavy, Tongue };

  static void DrawEye(engine::art::Painter& p, engine::Vector2 center, float radius, Eye kind,
                      engine::Vector2 look = {0, 0}, engine::Color glow = {1.0f, 0.85f, 0.2f, 1.0f},
                      bool mirrored = false);
  static void DrawEyes(engine::art::Painter& p, engine::Vector2 center, float spacing, float radius, Eye kind,
                       engine::Vector2 look = {0, 0}, engine::Color glow = {1.0f, 0.85f, 0.2f, 1.0f});
  static void DrawMouth(engine::art::Painter& p, engine::Vector2 center, float width, Mouth kind);
  static void DrawCheeks(engine::art::Painter& p, engine::Vector2 center, float spacing, float radius);
  // Slanted brows over both eyes; angry tilts them inwards.
  static void DrawBrows(engine::art::Painter& p, engine::Vector2 center, float spacing, float width,
                        bool angry);
};

}  // namespace Vellmora::content
