#include "engine/render/WindowBackend.h"

#include <SDL.h>

#include "engine/render/ScreenFit.h"

namespace engine {

namespace {

SDL_Renderer* MakeRenderer(SDL_Window* window, bool vsync, bool& gotVsync) {
  const Uint32 sync = vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
  if (r == nullptr) r = SDL_CreateRenderer(window, -1, sync);
  if (r == nullptr) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  gotVsync = false;
  SDL_RendererInfo info;
  if (r != nullptr && SDL_GetRendererInfo(r, &info) == 0) gotVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  return r;
}

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Create(const WindowOptions& options, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error != nullptr) *error = std::string("cannot open the display: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
  if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width > 0 ? options.width : 450,
                                        options.height > 0 ? options.height : 800, flags);
  if (window == nullptr) {
    if (error != nullptr) *error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 90, 160);
  bool gotVsync = false;
  SDL_Renderer* renderer = MakeRenderer(window, options.vsync, gotVsync);
  if (renderer == nullptr) {
    if (error != nullptr) *error = std::string("cannot start a renderer for the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<WindowBackend> backend(new WindowBackend(window, gotVsync));
  backend->Attach(renderer);
  backend->BeginFrame();
  return backend;
}

WindowBackend::~WindowBackend() {
  ScreenFit::ClearWindowMapping();
  DestroyRenderer();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowBackend::BeginFrame() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer(), &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  const SDL_Rect fitted = ScreenFit::Fit(pw, ph);
  ScreenFit::SetWindowMapping(ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f,
                              wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f, fitted);
  BeginFrameIn(fitted);
}

void WindowBackend::Present() { SDL_RenderPresent(renderer()); }

}  // namespace engine
