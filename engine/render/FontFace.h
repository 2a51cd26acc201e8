#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct _TTF_Font;  // SDL2_ttf's font handle

namespace engine {

// One font file, opened through SDL2_ttf at each pixel size asked for. The file
// is read once and shared by all sizes; faces are shared by every Font that
// names the same file and live for the rest of the program.
class FontFace {
 public:
  // Null, with the reason logged, when the file cannot be read or is not a font.
  static std::shared_ptr<FontFace> Open(const std::string& path);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& path() const { return path_; }
  std::uint16_t id() const { return id_; }

  // The face at a pixel size (1..1000), or null if SDL2_ttf refuses it.
  _TTF_Font* AtSize(int pixelSize);
  bool HasGlyph(char32_t codePoint);
  int ascent(int pixelSize);
  int descent(int pixelSize);  // negative: below the baseline
  int lineSkip(int pixelSize);

 private:
  FontFace(std::string path, std::vector<std::uint8_t> bytes, std::uint16_t id);

  std::string path_;
  std::vector<std::uint8_t> bytes_;
  std::uint16_t id_;
  std::vector<std::pair<int, _TTF_Font*>> sizes_;
};

}  // namespace engine
