#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include "content/cache/Checksum.h"

namespace Vellmora::content {

// Reads one cache file written by CacheWriter, defensively: the file may be
// missing, stale, truncated, flipped or not a file at all, and none of that
// may crash or over-allocate.
//
// Open checks the header against the file: magic, versions, kind, key, and
// that header and payload add up to the file's size exactly. Every read is
// then bounded by the payload left, and Fits tells the caller before it
// allocates for a size taken from the file, so nothing read can ask for more
// memory than the file holds. Finish checks that the payload was read to its
// end and that its checksum matches: use nothing read before it says Ok.
class CacheReader {
 public:
  enum class Verdict { Ok, Missing, Stale, Damaged };

  CacheReader() = default;
  ~CacheReader();
  CacheReader(const CacheReader&) = delete;
  CacheReader& operator=(const CacheReader&) = delete;

  Verdict Open(const std::string& path, std::uint32_t kind, std::uint64_t key);

  // False (the file then counts as damaged) when fewer bytes are left or the read fails.
  bool Read(void* out, std::size_t size);
  template <class T>
  bool Get(T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return Read(&value, sizeof(T));
  }
  // A text written by PutText, refused when longer than maxSize.
  bool GetText(std::string& text, std::size_t maxSize);
  // Whether `count` items of `itemSize` bytes are still left to read; a refusal
  // marks the file damaged. Call it before allocating room for them.
  bool Fits(std::uint64_t count, std::uint64_t itemSize);
  std::uint64_t remaining() const { return remaining_; }
  // Open succeeded and nothing has failed since.
  bool ok() const { return !failed_ && file_ != nullptr; }
  // Marks the file damaged and returns false.
  bool Fail(std::string why);

  Verdict Finish();
  // Why the file was refused, for a log line.
  const std::string& reason() const { return reason_; }

 private:
  Verdict Refuse(Verdict verdict, std::string why);

  std::FILE* file_ = nullptr;
  std::uint64_t remaining_ = 0;
  std::uint64_t expected_ = 0;
  Checksum sum_;
  bool failed_ = false;
  std::string reason_;
};

}  // namespace Vellmora::content
