/*
 * Loads font files and hands out SDL2_ttf handles for them, one per pixel size. Open() registers
 * each usable face by path, so asking again returns the same object. AtSize() opens a size on
 * first use from the bytes in memory and keeps the handle in sizes_; the glyph and metric queries
 * go through it.
 */
#include "engine/render/FontFace.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>

#include "engine/art/TtfLibrary.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Never destroyed: faces may be used until the very end of the program.
std::map<std::string, std::shared_ptr<FontFace>>& Registry() {
  static auto* registry = new std::map<std::string, std::shared_ptr<FontFace>>();
  return *registry;
}
std::uint16_t g_nextFaceId = 1;
}  // namespace

std::shared_ptr<FontFace> FontFace::Open(const std::string& path) {
  auto& registry = Registry();
  if (auto it = registry.find(path); it != registry.end()) return it->second;
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!AtomicFile::Read(path, bytes, &error) || bytes.empty()) {
    Log::Error("font '" + path + "' cannot be read" + (error.empty() ? std::string() : ": " + error));
    return nullptr;
  }
  // Acquired before the face is constructed, because the destructor releases it: each face holds
  // exactly one acquisition.
  if (art::Status s = art::TtfLibrary::Acquire(); !s) {
    Log::Error(s.error());
    return nullptr;
  }
  std::shared_ptr<FontFace> face(new FontFace(path, std::move(bytes), g_nextFaceId++));
  // A trial open proves the bytes are a font. On failure the face is destroyed and not registered,
  // so a later call tries the file again.
  if (face->AtSize(16) == nullptr) {
    Log::Error("'" + path + "' is not a font SDL2_ttf can open: " + TTF_GetError());
    return nullptr;
  }
  registry.emplace(path, face);
  return face;
}

FontFace::FontFace(std::string path, std::vector<std::uint8_t> bytes, std::uint16_t id)
    : path_(std::move(path)), bytes_(std::move(bytes)), id_(id) {}

FontFace::~FontFace() {
  // Handles are closed before the library is released and while bytes_, which they read from,
  // still exists.
  for (auto& [size, font] : sizes_) TTF_CloseFont(font);
  art::TtfLibrary::Release();
}

TTF_Font* FontFace::AtSize(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 1000);
  for (auto& [size, font] : sizes_) {
    if (size == pixelSize) return font;
  }
  // SDL reads this memory in place without copying, so bytes_ must stay unchanged while any handle
  // is open. The 1 below lets SDL2_ttf close the stream itself.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  TTF_Font* font = rw != nullptr ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (font == nullptr) return nullptr;
  sizes_.emplace_back(pixelSize, font);
  return font;
}

bool FontFace::HasGlyph(char32_t codePoint) {
  // Open() has already opened size 16, so this lookup normally reuses that handle.
  TTF_Font* font = AtSize(16);
  return font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0;
}

int FontFace::ascent(int pixelSize) {
  TTF_Font* f = AtSize(pixelSize);
  return f != nullptr ? TTF_FontAscent(f) : pixelSize;
}

int FontFace::descent(int pixelSize) {
  TTF_Font* f = AtSize(pixelSize);
  return f != nullptr ? TTF_FontDescent(f) : 0;
}

int FontFace::lineSkip(int pixelSize) {
  TTF_Font* f = AtSize(pixelSize);
  return f != nullptr ? TTF_FontLineSkip(f) : pixelSize;
}

}  // namespace engine
