#pragma once
#include <SDL_rect.h>

#include "engine/core/Behaviour.h"

namespace engine {

class RenderContext;

// Clips drawing and pointer rays below this object to its rectangle (the
// screen-aligned bounds of it), as scroll views need for their viewport.
class RectMask2D : public Behaviour {
 public:
  // The clip in target pixels under the context's current view.
  SDL_Rect ClipRect(RenderContext& context);
};

}  // namespace engine
