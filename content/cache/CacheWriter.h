#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

#include "content/cache/Checksum.h"
#include "engine/art/Status.h"

namespace Vellmora::content {

// Writes one cache file: a CacheHeader, then the payload in pieces of any
// size. Everything goes to a temporary file beside the target, renamed over
// it by Commit, so a reader sees the old file or the new one, whole. The
// folder is made when missing, and a folder standing where the file belongs
// is removed (the cache folder holds nothing precious). No fsync: a file lost
// in a power cut costs one slower start, and the checksum catches a torn one.
//
// Failures are kept until Commit, which reports the first; a writer destroyed
// without Commit removes its temporary file.
class CacheWriter {
 public:
  CacheWriter(std::string path, std::uint32_t kind, std::uint64_t key);
  ~CacheWriter();
  CacheWriter(const CacheWriter&) = delete;
  CacheWriter& operator=(const CacheWriter&) = delete;

  void Write(const void* data, std::size_t size);
  template <class T>
  void Put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    Write(&value, sizeof(T));
  }
  // A 32-bit length, then the bytes.
  void PutText(std::string_view text);

  engine::art::Status Commit();

 private:
  void Fail(std::string why);
  void Abandon();

  std::string path_;
  std::string temp_;
  std::FILE* file_ = nullptr;
  std::uint32_t kind_;
  std::uint64_t key_;
  std::uint64_t size_ = 0;
  Checksum sum_;
  std::string error_;
};

}  // namespace Vellmora::content
