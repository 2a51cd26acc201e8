#pragma once

namespace engine {

class DrawList;
class RgbImage;

// Where a frame's drawing goes: a window, an offscreen picture, or nowhere.
// A frame is BeginFrame, one or more Submit calls, then Present. Screen
// coordinates for ReadPixels are the game's screen pixels with the origin at the
// bottom-left (the fitted area inside a window, not its bars).
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  virtual const char* name() const = 0;
  // Adopts the current output size (updating Screen), then clears the whole target to black.
  virtual void BeginFrame() = 0;
  virtual void Submit(const DrawList& list) = 0;
  virtual void Present() = 0;
  // Copies a screen rectangle of what has been drawn so far; parts outside the
  // screen read black. False when nothing can be read.
  virtual bool ReadPixels(int x, int y, int width, int height, RgbImage& out) = 0;
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;

  // Draw calls issued since the last BeginFrame.
  int drawCalls() const { return drawCalls_; }

 protected:
  int drawCalls_ = 0;
};

}  // namespace engine
