#pragma once
#include <string>

#include "engine/art/Result.h"

namespace engine::art {

// What to look for: a family name, a language the font must cover ("ko" needs
// Hangul, "en" Latin), or both. Empty fields do not constrain.
struct FontQuery {
  std::string family;
  std::string language;
  bool bold = false;
};

// Finds installed font files through fontconfig. Only scalable fonts are
// returned, and only ones that really match: fontconfig's habit of substituting
// some other font for a missing family is reported as an error instead.
class FontLocator {
 public:
  static Result<std::string> Find(const FontQuery& query);
  static Result<std::string> FindFamily(const std::string& family, bool bold = false) {
    return Find({family, {}, bold});
  }
  static Result<std::string> FindForLanguage(const std::string& language, bool bold = false) {
    return Find({{}, language, bold});
  }
};

}  // namespace engine::art
