/*
 * Asks fontconfig for installed fonts in order of closeness and returns the file of the first one
 * that satisfies the query. Find locks the shared configuration, builds a pattern, has the
 * candidates sorted and checks them in turn with Acceptable, because sorting ranks fonts without
 * ruling out poor matches. Between the helpers an empty path means nothing usable, and Find turns
 * it into an error once the candidates run out.
 */
#include "engine/art/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <filesystem>
#include <mutex>

namespace engine::art {
namespace {

// The pointer is borrowed from s and is valid only while s lives unchanged.
const FcChar8* Text(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }

// Our own configuration rather than fontconfig's process-wide default: it is
// freed at exit, so leak checkers stay quiet, and nobody else can change it.
class Config {
 public:
  ~Config() {
    if (config_ != nullptr) FcConfigDestroy(config_);
  }
  FcConfig* get() {
    // Loaded on first use, since scanning the fonts is slow. After a failed load the pointer stays
    // null, so the next call tries again.
    if (config_ == nullptr) config_ = FcInitLoadConfigAndFonts();
    return config_;
  }

 private:
  FcConfig* config_ = nullptr;
};

// The caller must destroy the returned pattern.
FcPattern* QueryPattern(FcConfig* config, const FontQuery& query) {
  FcPattern* pattern = FcPatternCreate();
  if (!query.family.empty()) FcPatternAddString(pattern, FC_FAMILY, Text(query.family));
  if (!query.language.empty()) {
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, Text(query.language));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    // The pattern holds its own copy of the language set, so this one can be freed.
    FcLangSetDestroy(langs);
  }
  // Weight and slant only influence the ranking. Acceptable does not check them, so a bold query
  // can still return a regular font.
  FcPatternAddInteger(pattern, FC_WEIGHT, query.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions must run before sorting. The first applies the configuration's rules, which
  // may add other families to the pattern; that is why HasFamily checks the results.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

// Family names compare as fontconfig does: case and blanks do not matter.
std::string Folded(const char* name) {
  std::string out;
  for (const char* c = name; *c != '\0'; ++c) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // UTF-8 bytes can be.
    if (*c != ' ') out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
  }
  return out;
}

bool HasFamily(FcPattern* font, const std::string& family) {
  const std::string wanted = Folded(family.c_str());
  FcChar8* name = nullptr;
  // A font may list several family names, for instance in different languages, and a match on any
  // of them counts.
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (Folded(reinterpret_cast<const char*>(name)) == wanted) return true;
  }
  return false;
}

bool CoversLanguage(FcPattern* font, const std::string& language) {
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch) return false;
  // A font for the same language but another territory is accepted too.
  return FcLangSetHasLang(langs, Text(language)) != FcLangDifferentLang;
}

bool Acceptable(FcPattern* font, const FontQuery& query) {
  FcBool scalable = FcFalse;
  if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) return false;
  if (!query.family.empty() && !HasFamily(font, query.family)) return false;
  return query.language.empty() || CoversLanguage(font, query.language);
}

// Returns an empty string when the pattern names no file or the file is gone, which lets Find move
// on to the next candidate.
std::string FilePath(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return {};
  std::string path(reinterpret_cast<const char*>(file));
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) ? path : std::string{};
}

std::string Describe(const FontQuery& query) {
  std::string d;
  if (!query.family.empty()) d += "family '" + query.family + "'";
  if (!query.language.empty()) d += (d.empty() ? "" : " ") + std::string("covering '") + query.language + "'";
  return d.empty() ? "any font" : d;
}

// Guards the lazy load in gConfig as well as the queries.
std::mutex gMutex;
Config gConfig;

}  // namespace

Result<std::string> FontLocator::Find(const FontQuery& query) {
  // A configuration is not safe to query from two threads at once.
  std::lock_guard lock(gMutex);
  FcConfig* config = gConfig.get();
  if (config == nullptr) return Error{"fontconfig could not load its configuration"};
  FcPattern* pattern = QueryPattern(config, query);
  FcResult result = FcResultNoMatch;
  // FcFalse turns trimming off. With it on, fonts adding no new characters would be dropped,
  // perhaps including the family asked for.
  FcFontSet* candidates = FcFontSort(config, pattern, FcFalse, nullptr, &result);
  FcPatternDestroy(pattern);
  std::string found;
  for (int i = 0; candidates != nullptr && i < candidates->nfont && found.empty(); ++i) {
    if (Acceptable(candidates->fonts[i], query)) found = FilePath(candidates->fonts[i]);
  }
  if (candidates != nullptr) FcFontSetDestroy(candidates);
  if (found.empty()) return Error{"no installed font matches " + Describe(query)};
  return found;
}

}  // namespace engine::art
