/*
 * Builds fonts as ordered chains of shared faces and picks the face that draws each character. The
 * factories locate and open font files, then pass the faces to the constructor, where
 * WithFallbacks() completes the chain. FaceFor() walks that chain once per code point and
 * remembers the resulting index in faceOf_; the index stays valid because faces_ does not change
 * after construction.
 */
#include "engine/render/Font.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <set>

#include "engine/art/FontLocator.h"
#include "engine/core/Log.h"
#include "engine/render/FontFace.h"

namespace engine {

namespace {

std::shared_ptr<FontFace> FaceOf(const std::string& family, const std::string& language, bool bold) {
  auto path = art::FontLocator::Find({family, language, bold});
  // A family without a bold file is used in its regular weight rather than not at all.
  if (!path && bold) path = art::FontLocator::Find({family, language, false});
  return path ? FontFace::Open(*path) : nullptr;
}

std::shared_ptr<FontFace> LatinFace(bool bold) {
  auto face = FaceOf("DejaVu Sans", {}, bold);
  // Without the named family, the search goes by language alone; the result can still be null.
  return face ? face : FaceOf({}, "en", bold);
}

std::shared_ptr<FontFace> HangulFace(bool bold) {
  auto face = FaceOf("NanumGothic", {}, bold);
  return face ? face : FaceOf({}, "ko", bold);
}

std::shared_ptr<Font> Make(std::string name, std::vector<std::shared_ptr<FontFace>> faces) {
  auto font = std::make_shared<Font>(std::move(name), std::move(faces), 32);
  // The font is returned even when it has no faces, so FaceFor() and primary() can give null.
  if (!font->valid()) Log::Error("no font is installed that can show text (need fonts-dejavu-core, fonts-nanum)");
  return font;
}

}  // namespace

Font::Font(std::string name, std::vector<std::shared_ptr<FontFace>> faces, int fontSize)
    : name_(std::move(name)), faces_(WithFallbacks(std::move(faces))), fontSize_(fontSize > 0 ? fontSize : 32) {}

std::vector<std::shared_ptr<FontFace>> Font::WithFallbacks(std::vector<std::shared_ptr<FontFace>> faces) {
  // Nulls come from lookups that found nothing and must go, since FaceFor() dereferences each
  // face.
  std::erase(faces, nullptr);
  for (const auto& fallback : {LatinFace(false), HangulFace(false)}) {
    // Comparing pointers is enough because FontFace::Open() returns the same object for the same
    // path. For Korean(), whose chain starts with the Hangul face, only the Latin one is appended.
    if (fallback && std::find(faces.begin(), faces.end(), fallback) == faces.end()) faces.push_back(fallback);
  }
  // A face index is kept in a byte.
  if (faces.size() > 255) faces.resize(255);
  return faces;
}

std::shared_ptr<Font> Font::Default() {
  static const std::shared_ptr<Font> font = Make("Default", {LatinFace(false)});
  return font;
}

std::shared_ptr<Font> Font::DefaultBold() {
  static const std::shared_ptr<Font> font = Make("Default Bold", {LatinFace(true), HangulFace(true)});
  return font;
}

std::shared_ptr<Font> Font::Korean() {
  static const std::shared_ptr<Font> font = Make("Korean", {HangulFace(false)});
  return font;
}

std::shared_ptr<Font> Font::FromFile(const std::string& path, std::string name) {
  auto face = FontFace::Open(path);
  if (!face) return nullptr;
  return std::make_shared<Font>(name.empty() ? path : std::move(name), std::vector{face}, 32);
}

std::shared_ptr<Font> Font::FromFamily(const std::string& family, bool bold) {
  auto face = FaceOf(family, {}, bold);
  if (!face) {
    Log::Error("no installed font has the family name '" + family + "'");
    return nullptr;
  }
  return std::make_shared<Font>(family, std::vector{face}, 32);
}

std::vector<std::string> Font::GetOSInstalledFontNames() {
  std::set<std::string> names;
  if (!FcInit()) return {};
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  for (int i = 0; set != nullptr && i < set->nfont; ++i) {
    FcChar8* family = nullptr;
    // Index 0 takes just the first family name of a font that carries several.
    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch) {
      // The string belongs to the font set, so it is copied before the set is destroyed. The
      // std::set sorts the names and lists a family once even if it has several files.
      names.insert(reinterpret_cast<const char*>(family));
    }
  }
  if (set != nullptr) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return {names.begin(), names.end()};
}

std::shared_ptr<Font> Font::CreateDynamicFontFromOSFont(const std::string& family, int size) {
  auto face = FaceOf(family, {}, false);
  // The shared default font keeps its own size; the requested one is not applied to it.
  if (!face) return Default();
  return std::make_shared<Font>(family, std::vector{face}, size);
}

FontFace* Font::FaceFor(char32_t codePoint) const {
  if (faces_.empty()) return nullptr;
  if (auto it = faceOf_.find(codePoint); it != faceOf_.end()) return faces_[it->second].get();
  // Starting at 0 makes the first face the answer when no face has the character, and that answer
  // is cached too.
  std::uint8_t chosen = 0;
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    if (faces_[i]->HasGlyph(codePoint)) {
      chosen = static_cast<std::uint8_t>(i);
      break;
    }
  }
  faceOf_.emplace(codePoint, chosen);
  return faces_[chosen].get();
}

}  // namespace engine
