/*
 * Reads one cache file from front to back and refuses it at the first thing that does not fit.
 * Open checks the header, the reads then use up the payload while adding it to a running checksum,
 * and Finish compares that sum with the header's. What was read is therefore unconfirmed until
 * Finish returns Ok.
 */
#include "content/cache/CacheReader.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "content/cache/CacheHeader.h"

namespace Vellmora::content {

namespace fs = std::filesystem;

CacheReader::~CacheReader() {
  if (file_ != nullptr) std::fclose(file_);
}

// Closes the file at once and marks the reader failed, so later reads return false without
// touching it.
CacheReader::Verdict CacheReader::Refuse(Verdict verdict, std::string why) {
  failed_ = true;
  reason_ = std::move(why);
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  return verdict;
}

CacheReader::Verdict CacheReader::Open(const std::string& path, std::uint32_t kind, std::uint64_t key) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return Refuse(Verdict::Missing, "no cache yet");
  if (!fs::is_regular_file(status)) return Refuse(Verdict::Damaged, "not a file");
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) return Refuse(Verdict::Damaged, "cannot be opened");
  // The size of the file opened, which another start may have replaced since the look above.
  struct stat opened {};
  if (::fstat(::fileno(file_), &opened) != 0 || !S_ISREG(opened.st_mode)) {
    return Refuse(Verdict::Damaged, "unreadable");
  }
  const auto size = static_cast<std::uint64_t>(opened.st_size);
  CacheHeader header;
  if (size < sizeof(header) || std::fread(&header, sizeof(header), 1, file_) != 1) {
    return Refuse(Verdict::Damaged, "shorter than its header");
  }
  // The magic is single bytes and reads the same in either byte order, so a file from another
  // machine gets past here and is found stale below, not damaged.
  if (std::memcmp(header.magic, CacheHeader::MAGIC, sizeof(header.magic)) != 0) {
    return Refuse(Verdict::Damaged, "not a cache file");
  }
  if (header.byteOrder != CacheHeader::ENDIAN_MARK || header.version != CacheHeader::VERSION ||
      header.kind != kind) {
    return Refuse(Verdict::Stale, "written in another format");
  }
  if (header.key != key) return Refuse(Verdict::Stale, "made by other generators or settings");
  // The subtraction cannot wrap, since a file smaller than the header was refused above.
  if (header.payloadSize != size - sizeof(header)) return Refuse(Verdict::Damaged, "truncated or padded");
  remaining_ = header.payloadSize;
  expected_ = header.checksum;
  return Verdict::Ok;
}

bool CacheReader::Fail(std::string why) {
  // Keeps the first reason when a failure is followed by others.
  if (!failed_) Refuse(Verdict::Damaged, std::move(why));
  return false;
}

bool CacheReader::Read(void* out, std::size_t size) {
  if (failed_ || file_ == nullptr) return false;
  if (size > remaining_) return Fail("ends early");
  if (size > 0 && std::fread(out, 1, size, file_) != size) return Fail("ends early");
  sum_.Update(out, size);
  remaining_ -= size;
  return true;
}

bool CacheReader::GetText(std::string& text, std::size_t maxSize) {
  std::uint32_t size = 0;
  if (!Get(size)) return false;
  // Checked before the resize, so a damaged length cannot cause a huge allocation.
  if (size > maxSize || size > remaining_) return Fail("holds a text too long");
  text.resize(size);
  return Read(text.data(), size);
}

bool CacheReader::Fits(std::uint64_t count, std::uint64_t itemSize) {
  if (failed_) return false;
  // Divides because count * itemSize could overflow: with 100 bytes left and items of 8, up to 12
  // fit.
  if (itemSize != 0 && count > remaining_ / itemSize) return Fail("sizes that do not add up");
  return true;
}

CacheReader::Verdict CacheReader::Finish() {
  if (failed_ || file_ == nullptr) return Verdict::Damaged;
  // A payload that was not read to its end has an incomplete sum, so this comes before the
  // checksum.
  if (remaining_ != 0) return Refuse(Verdict::Damaged, "has bytes left over");
  if (sum_.Final() != expected_) return Refuse(Verdict::Damaged, "fails its checksum");
  std::fclose(file_);
  file_ = nullptr;
  return Verdict::Ok;
}

}  // namespace Vellmora::content
