/*
 * Builds a cache file in stages that share one stream and one error text. The constructor opens
 * the temporary file and reserves the header's bytes, Write appends payload while counting and
 * summing it, and Commit goes back to fill in the header, closes the stream and renames. The first
 * error stops the later stages, so callers can write without checking and look only at what Commit
 * returns.
 */
#include "content/cache/CacheWriter.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "content/cache/CacheHeader.h"

namespace Vellmora::content {

namespace fs = std::filesystem;

namespace {
// Temporary names unique across processes and threads, since two starts may
// write the same cache at once.
std::string TempName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  // For a path a.bin in process 412 this gives a.bin.tmp-412-0, then a.bin.tmp-412-1.
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}
}  // namespace

CacheWriter::CacheWriter(std::string path, std::uint32_t kind, std::uint64_t key)
    : path_(std::move(path)), kind_(kind), key_(key) {
  std::error_code ec;
  const fs::path target(path_);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  temp_ = TempName(path_);
  file_ = std::fopen(temp_.c_str(), "wb");
  if (file_ == nullptr) {
    Fail("cannot create " + temp_ + ": " + std::strerror(errno));
    return;
  }
  // Room for the header, written for real once the payload's size and checksum are known.
  const CacheHeader blank;
  if (std::fwrite(&blank, sizeof(blank), 1, file_) != 1) Fail("cannot write " + temp_);
}

CacheWriter::~CacheWriter() { Abandon(); }

void CacheWriter::Fail(std::string why) {
  if (error_.empty()) error_ = std::move(why);
}

void CacheWriter::Abandon() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
    std::remove(temp_.c_str());
  }
}

void CacheWriter::Write(const void* data, std::size_t size) {
  // After a failure nothing more is written, so size_ and sum_ cover only pieces that went out
  // whole.
  if (file_ == nullptr || !error_.empty() || size == 0) return;
  if (std::fwrite(data, 1, size, file_) != size) {
    Fail("cannot write " + temp_ + ": " + std::strerror(errno));
    return;
  }
  sum_.Update(data, size);
  size_ += size;
}

void CacheWriter::PutText(std::string_view text) {
  Put(static_cast<std::uint32_t>(text.size()));
  Write(text.data(), text.size());
}

engine::art::Status CacheWriter::Commit() {
  if (file_ == nullptr && error_.empty()) Fail("the cache file was already written");
  if (error_.empty()) {
    CacheHeader header;
    std::memcpy(header.magic, CacheHeader::MAGIC, sizeof(header.magic));
    header.version = CacheHeader::VERSION;
    header.byteOrder = CacheHeader::ENDIAN_MARK;
    header.kind = kind_;
    header.key = key_;
    header.payloadSize = size_;
    header.checksum = sum_.Final();
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(&header, sizeof(header), 1, file_) != 1) {
      Fail("cannot write " + temp_);
    }
  }
  if (error_.empty()) {
    // Buffered bytes may leave the stream only here, so a full disk can show up as a failed close.
    // The stream is gone either way, hence file_ is cleared before the result is looked at.
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) Fail("cannot write " + temp_ + ": " + std::strerror(errno));
  }
  if (error_.empty()) {
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(path_, ec))) fs::remove_all(path_, ec);
    fs::rename(temp_, path_, ec);
    if (ec) Fail("cannot replace " + path_ + ": " + ec.message());
  }
  if (!error_.empty()) {
    Abandon();
    // Once the stream is closed Abandon does nothing, so a failed close or rename needs this
    // removal.
    std::remove(temp_.c_str());
    return engine::art::Error{error_};
  }
  return {};
}

}  // namespace Vellmora::content
