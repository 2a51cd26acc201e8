#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem;

// Draws the live particles of the ParticleSystem on the same object, each as
// the sprite scaled so that its width is the particle's size, turned by the
// particle's rotation and tinted by its colour. Local-space particles follow
// the object's transform; world-space ones are drawn where they are. The blend
// mode (alpha or additive) and the sorting come from Renderer; all particles
// of one system draw in one batch.
class ParticleSystemRenderer : public Renderer {
 public:
  const Sprite& sprite() const { return sprite_; }
  void set_sprite(Sprite sprite) { sprite_ = std::move(sprite); }

  void Render(RenderContext& context) override;

 private:
  Sprite sprite_;
  Ref<ParticleSystem> system_;
};

}  // namespace engine
