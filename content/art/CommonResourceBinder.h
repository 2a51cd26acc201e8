#pragma once
#include "content/art/ArtSet.h"
#include "engine/core/Transform.h"
#include "game/framework/CommonResource.h"

namespace Vellmora::content {

// Puts the generated art into the game's shared picture registry: every
// picture and colour field of CommonResource (templates are bound by the
// scene builders that own them). Called when the root scene is built.
class CommonResourceBinder {
 public:
  // Fills the picture and colour fields; does not touch templates.
  static void Fill(const ArtSet& art, CommonResource& common);
  // Makes the registry's object under parent and fills it before it wakes,
  // so its kind map is built from the looks. When a registry already exists,
  // that one is filled (and its kind map rebuilt) instead.
  static CommonResource* Create(const ArtSet& art, engine::Transform* parent = nullptr);
};

}  // namespace Vellmora::content
