#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Whole-file reads and crash-safe writes: the new bytes go to a temporary file
// ("<name>.tmp-<pid>") beside the target, are flushed to disk, then renamed
// over it, so a crash leaves either the old file or the new one, never a mix.
class AtomicFile {
 public:
  // No file the game reads comes near this; it only stops a runaway allocation.
  static constexpr std::size_t kMaxReadBytes = std::size_t{256} << 20;

  // Whether writes wait for the disk (fsync of the file and its folder). On by
  // default; tools that write only into throwaway folders turn it off for the
  // whole process. The write stays atomic either way (temporary, then rename).
  static void SetDurable(bool durable);
  static bool durable();

  static bool Write(const std::string& path, std::span<const std::uint8_t> bytes,
                    std::string* error = nullptr);
  static bool Write(const std::string& path, const std::string& text, std::string* error = nullptr);
  // Reads a regular file of at most maxBytes. False when it is missing, not a
  // regular file (a directory, a pipe, a device: never waited on), too big or
  // unreadable; `out` is then left empty and *error names the path and why,
  // e.g. "<path> is a directory, not a file".
  static bool Read(const std::string& path, std::vector<std::uint8_t>& out, std::string* error = nullptr,
                   std::size_t maxBytes = kMaxReadBytes);
  static bool ReadText(const std::string& path, std::string& out, std::string* error = nullptr,
                       std::size_t maxBytes = kMaxReadBytes);
  // Moves a damaged file aside under a new, unused name; returns that name (empty on failure).
  static std::string SetAside(const std::string& path, const std::string& reason);
  // Keeps a copy of the file under a new, unused name and leaves it in place;
  // returns that name (empty on failure).
  static std::string CopyAside(const std::string& path, const std::string& reason);
  // Deletes the temporaries in the folder (not below it) that writers left
  // when they were killed mid-write: only those whose process is gone, never
  // one a running writer may still rename. Returns how many went.
  static int RemoveStaleTemporaries(const std::string& folder);
};

}  // namespace engine
