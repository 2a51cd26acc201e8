#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Whole-file reads and crash-safe writes: the new bytes go to a temporary file
// beside the target, are flushed to disk, then renamed over it, so a crash leaves
// either the old file or the new one, never a mix.
class AtomicFile {
 public:
  static bool Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  static bool Write(const std::string& path, const std::string& text, std::string* error = nullptr);
  // False when the file is missing or unreadable; `out` is then left empty.
  static bool Read(const std::string& path, std::vector<std::uint8_t>& out, std::string* error = nullptr);
  static bool ReadText(const std::string& path, std::string& out, std::string* error = nullptr);
  // Moves a damaged file aside under a new, unused name; returns that name (empty on failure).
  static std::string SetAside(const std::string& path, const std::string& reason);
};

}  // namespace engine
