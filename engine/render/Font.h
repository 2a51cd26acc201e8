#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace;

// A font as text components use it: a chain of faces where each character is
// drawn by the first face that has it. Every font ends with the default Latin
// face (DejaVu Sans) and the default Hangul face (NanumGothic), so Korean and
// English both show whatever font a label names. Faces are found through
// fontconfig. Shared between labels: hold it in a std::shared_ptr.
class Font {
 public:
  Font(std::string name, std::vector<std::shared_ptr<FontFace>> faces, int fontSize);

  // DejaVu Sans, then NanumGothic.
  static std::shared_ptr<Font> Default();
  static std::shared_ptr<Font> DefaultBold();
  // NanumGothic first: Korean-looking Latin too.
  static std::shared_ptr<Font> Korean();
  // Null (logged) when the file cannot be opened.
  static std::shared_ptr<Font> FromFile(const std::string& path, std::string name = {});
  // Null (logged) when no installed font has that family name.
  static std::shared_ptr<Font> FromFamily(const std::string& family, bool bold = false);
  // Family names of the installed fonts, sorted, each once.
  static std::vector<std::string> GetOSInstalledFontNames();
  // The named installed family at a default size, or the default font when it is missing.
  static std::shared_ptr<Font> CreateDynamicFontFromOSFont(const std::string& family, int size);

  const std::string& name() const { return name_; }
  // The size labels get when they do not set one.
  int fontSize() const { return fontSize_; }
  bool valid() const { return !faces_.empty(); }

  // The face that draws cp (the first face when none has it: it shows its missing-glyph mark).
  FontFace* FaceFor(char32_t codePoint) const;
  FontFace* primary() const { return faces_.empty() ? nullptr : faces_.front().get(); }

 private:
  static std::vector<std::shared_ptr<FontFace>> WithFallbacks(std::vector<std::shared_ptr<FontFace>> faces);

  std::string name_;
  std::vector<std::shared_ptr<FontFace>> faces_;
  int fontSize_;
  mutable std::unordered_map<char32_t, std::uint8_t> faceOf_;
};

}  // namespace engine
