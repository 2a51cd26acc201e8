/*
 * Opens a resizable SDL window and shows the fitted game area in it, drawn directly or through a
 * smaller texture when a resolution cap applies. Create sets up video, window and renderer in that
 * order and undoes the earlier steps when a later one fails. BeginFrame measures the window, picks
 * the drawing target and gives ScreenFit the mapping for input; Present has to follow it, as it
 * copies the capped texture to the window. target_, drawingToTarget_ and fitted_ carry the choice
 * from one to the other.
 */
#include "engine/render/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/ScreenFit.h"

namespace engine {

namespace {

// Tries an accelerated renderer, then whatever SDL offers, then software without vsync; null if
// all three fail. A fallback can lose vsync, so gotVsync comes from the renderer's reported flags
// and not from the request.
SDL_Renderer* MakeRenderer(SDL_Window* window, bool vsync, bool& gotVsync) {
  const Uint32 sync = vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
  if (r == nullptr) r = SDL_CreateRenderer(window, -1, sync);
  if (r == nullptr) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  gotVsync = false;
  SDL_RendererInfo info;
  if (r != nullptr && SDL_GetRendererInfo(r, &info) == 0)
    gotVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  return r;
}

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Create(const WindowOptions& options, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error != nullptr) *error = std::string("cannot open the display: ") + SDL_GetError();
    return nullptr;
  }
  // SDL reads this hint when a texture is created, so it is set before there are any.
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
    // The message is taken before the cleanup, whose SDL calls could replace it. The window and
    // video subsystem are released by hand because no backend exists yet whose destructor would do
    // it.
    if (error != nullptr) *error = std::string("cannot start a renderer for the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it. From here on the destructor
  // releases the window and the video subsystem.
  std::unique_ptr<WindowBackend> backend(new WindowBackend(window, gotVsync));
  backend->Attach(renderer);
  backend->BeginFrame();
  return backend;
}

WindowBackend::~WindowBackend() {
  ScreenFit::ClearWindowMapping();
  // The texture goes before its renderer, because destroying an SDL renderer also frees its
  // textures and would leave target_ dangling. The window goes after both.
  if (target_ != nullptr) SDL_DestroyTexture(target_);
  DestroyRenderer();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowBackend::UseCappedTarget(const SDL_Rect& fitted, int capHeight, SDL_Rect& target) {
  if (capHeight <= 0 || fitted.h <= capHeight) return false;
  const int th = capHeight;
  // Keeps the aspect ratio: a 1080 x 1920 area capped at 1280 becomes 1080 * 1280 / 1920 = 720
  // wide.
  const int tw = std::max(1, static_cast<int>(std::lround(static_cast<double>(fitted.w) * th / fitted.h)));
  // The texture is reused while its size stays the same; a null target_, as after a failed
  // creation, is tried again.
  if (target_ == nullptr || tw != targetWidth_ || th != targetHeight_) {
    if (target_ != nullptr) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, tw, th);
    targetWidth_ = tw;
    targetHeight_ = th;
    if (target_ == nullptr) return false;  // drawn at full size, as without a cap
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
    // With blending, alpha below 255 left in the picture would let Present's black clear show
    // through.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  }
  if (SDL_SetRenderTarget(renderer(), target_) != 0) return false;
  target = SDL_Rect{0, 0, tw, th};
  return true;
}

void WindowBackend::BeginFrame() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer(), &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  const SDL_Rect fitted = ScreenFit::Fit(pw, ph);
  // Drawable pixels per window point: 900 pixels across 450 points give 2.
  const float ppx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
  const float ppy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
  SDL_Rect target;
  drawingToTarget_ = UseCappedTarget(fitted, Screen::resolutionCapHeight(), target);
  fitted_ = fitted;
  if (!drawingToTarget_) {
    ScreenFit::SetWindowMapping(ppx, ppy, fitted);
    BeginFrameIn(fitted);
    return;
  }
  // Input lands in the smaller picture: the window's points are scaled with it.
  const float s = static_cast<float>(target.h) / static_cast<float>(fitted.h);
  // With a fitted height of 1920 and a target height of 1280, s is 2/3, so a bar 90 pixels wide
  // counts as 60.
  ScreenFit::SetWindowMapping(ppx * s, ppy * s,
                              SDL_Rect{static_cast<int>(std::lround(fitted.x * s)),
                                       static_cast<int>(std::lround(fitted.y * s)), target.w, target.h});
  BeginFrameIn(target);
}

bool WindowBackend::ReadPixels(int x, int y, int width, int height, RgbImage& out) {
  if (!drawingToTarget_ || target_ == nullptr) return SdlRenderBackend::ReadPixels(x, y, width, height, out);
  // After Present the current target is the window, so target_ is bound for the read. The earlier
  // target is put back so that later drawing is not redirected.
  SDL_Texture* was = SDL_GetRenderTarget(renderer());
  SDL_SetRenderTarget(renderer(), target_);
  const bool read = SdlRenderBackend::ReadPixels(x, y, width, height, out);
  SDL_SetRenderTarget(renderer(), was);
  return read;
}

void WindowBackend::Present() {
  if (drawingToTarget_) {
    // Null selects the window. Viewport and clip are reset so the copy is neither shifted nor cut,
    // and the clear paints the bars around fitted_.
    SDL_SetRenderTarget(renderer(), nullptr);
    SDL_RenderSetViewport(renderer(), nullptr);
    SDL_RenderSetClipRect(renderer(), nullptr);
    SDL_SetRenderDrawColor(renderer(), 0, 0, 0, 255);
    SDL_RenderClear(renderer());
    SDL_RenderCopy(renderer(), target_, nullptr, &fitted_);
  }
  SDL_RenderPresent(renderer());
}

}  // namespace engine
