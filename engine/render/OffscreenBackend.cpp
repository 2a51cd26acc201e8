/*
 * Pairs an SDL surface in memory with a software renderer that draws into it. Create makes both
 * before any backend exists, and the backend then owns them until its destructor.
 */
#include "engine/render/OffscreenBackend.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

std::unique_ptr<OffscreenBackend> OffscreenBackend::Create(int width, int height, std::string* error) {
  width = std::max(1, width);
  height = std::max(1, height);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    if (error != nullptr) *error = std::string("cannot make an offscreen picture: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    if (error != nullptr) *error = std::string("cannot start the software renderer: ") + SDL_GetError();
    // No backend owns the surface yet, so it has to be released here.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  std::unique_ptr<OffscreenBackend> backend(new OffscreenBackend(surface));
  backend->Attach(renderer);
  return backend;
}

OffscreenBackend::OffscreenBackend(SDL_Surface* surface) : surface_(surface) {}

OffscreenBackend::~OffscreenBackend() {
  // The renderer draws into the surface, so it must be gone before the surface is freed.
  DestroyRenderer();
  SDL_FreeSurface(surface_);
}

void OffscreenBackend::BeginFrame() { BeginFrameIn(SDL_Rect{0, 0, surface_->w, surface_->h}); }

void OffscreenBackend::Present() { SDL_RenderPresent(renderer()); }

}  // namespace engine
