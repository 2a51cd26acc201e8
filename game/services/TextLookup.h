#pragma once
#include <cstdint>
#include <string>

namespace Vellmora {

// Text of a string-table id in the current language, for code that needs a
// text by id before the tables are wired in. With no lookup installed every id
// reads as the empty string.
class TextLookup {
 public:
  virtual ~TextLookup() = default;
  virtual std::string GetLocalString(int32_t nID_) const = 0;

  // The lookup stays owned by whoever installs it; pass null to detach it.
  static void Set(const TextLookup* lookup_);
  static std::string Get(int32_t nID_);
};

}  // namespace Vellmora
