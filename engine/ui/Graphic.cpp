/*
 * Ties a graphic to its RectTransform, found or added in Awake or on first use and then
 * remembered, and by default tests pointer hits against that rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() {
  if (RectTransform* known = rect_.get()) return known;
  RectTransform* rt = GetComponent<RectTransform>();
  if (rt == nullptr) rt = gameObject()->AddComponent<RectTransform>();
  rect_ = rt;
  return rt;
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vector2 localPoint) { return rectTransform()->ContainsLocalPoint(localPoint); }

void Graphic::Awake() { rectTransform(); }

}  // namespace engine
