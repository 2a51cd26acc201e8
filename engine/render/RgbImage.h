#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A 24-bit RGB picture (3 bytes per pixel, rows top to bottom, no padding), as
// read back from the screen for screenshots and share pictures.
class RgbImage {
 public:
  RgbImage() = default;
  // Black; negative sizes count as zero.
  RgbImage(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  void Resize(int width, int height);

  std::uint8_t* data() { return pixels_.data(); }
  const std::uint8_t* data() const { return pixels_.data(); }
  std::uint8_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_ * 3u; }
  const std::uint8_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_ * 3u; }

  // PNG file bytes; empty when the picture is empty or encoding failed.
  std::vector<std::uint8_t> EncodeToPng() const;
  // Writes the PNG through a temporary file, so a failed write keeps any old file.
  bool SavePng(const std::string& path, std::string* error = nullptr) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
