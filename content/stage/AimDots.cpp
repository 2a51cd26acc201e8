/*
 * Places a fixed pool of dot sprites along a line renderer's path and shifts them forward each
 * frame. Build fills the pool once; LateUpdate then walks the path segment by segment, puts a dot
 * at each spacing step and hides the dots it did not need.
 */
#include "content/stage/AimDots.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace Vellmora::content {

void AimDots::Build(const engine::Sprite& dot, float size) {
  // Sets the drawn width to `size`: a sprite 32 wide at size 16 gets scale 0.5. The lower bound of
  // 1 keeps a zero width from dividing.
  const float scale = dot ? size / std::max(1.0f, dot.size().x) : 1.0f;
  _listDot.reserve(DOT_COUNT);
  for (int i = 0; i < DOT_COUNT; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Dot", transform());
    go->transform()->set_localScale({scale, scale, 1.0f});
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->set_sprite(dot);
    _listDot.emplace_back(sr);
  }
}

void AimDots::LateUpdate() {
  engine::LineRenderer* path = line.get();
  if (path == nullptr || path->positionCount() < 2) return;
  // The wrap is unseen, because after one full spacing each dot stands where the next one was.
  _nPhase = std::fmod(_nPhase + MARCH_SPEED * engine::Time::deltaTime(), SPACING);
  std::size_t next = 0;
  float walked = 0.0f;  // along the line, up to the current segment
  float at = _nPhase;   // the next dot's distance along the line
  bool onBoard = true;
  for (int i = 0; i + 1 < path->positionCount() && onBoard && next < _listDot.size(); ++i) {
    const engine::Vector3 a = path->GetPosition(i);
    const engine::Vector3 b = path->GetPosition(i + 1);
    const engine::Vector2 d{b.x - a.x, b.y - a.y};
    const float length = d.magnitude();
    if (length <= 0.0f) continue;
    // `at` carries on across bends, so the spacing holds there: with a first segment of 100 and a
    // phase of 10, dots fall at 10, 44 and 78, and the next one 12 into the second segment.
    for (; at < walked + length && next < _listDot.size(); at += SPACING) {
      const float t = (at - walked) / length;
      const engine::Vector3 p{a.x + d.x * t, a.y + d.y * t, a.z - 0.5f};
      if (p.y > topY || std::fabs(p.x) > halfWidth) {
        onBoard = false;
        break;
      }
      engine::SpriteRenderer* dot = _listDot[next++].get();
      dot->gameObject()->SetActive(true);
      dot->transform()->set_position(p);
      // Half way along, at 550, the alpha is 0.5; from 935 on it stays at 0.15.
      const float fade = std::clamp(1.0f - at / FADE_LENGTH, 0.15f, 1.0f);
      dot->set_color({1.0f, 1.0f, 1.0f, fade});
    }
    walked += length;
  }
  for (; next < _listDot.size(); ++next) _listDot[next]->gameObject()->SetActive(false);
}

}  // namespace Vellmora::content
