#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {

namespace fs = std::filesystem;

namespace {
void SetError(std::string* error, const std::string& what) {
  if (error != nullptr) *error = what + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

bool AtomicFile::Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
  std::error_code ec;
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::string tmp = path + ".tmp-" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, "cannot create " + tmp);
    return false;
  }
  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  if (!ok) SetError(error, "cannot write " + tmp);
  if (::close(fd) != 0 && ok) {
    SetError(error, "cannot close " + tmp);
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    SetError(error, "cannot replace " + path);
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  std::string dir = target.has_parent_path() ? target.parent_path().string() : std::string(".");
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool AtomicFile::Write(const std::string& path, const std::string& text, std::string* error) {
  return Write(path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
               error);
}

bool AtomicFile::Read(const std::string& path, std::vector<std::uint8_t>& out, std::string* error) {
  out.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, "cannot open " + path);
    return false;
  }
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) {
    SetError(error, "cannot read " + path);
    return false;
  }
  in.seekg(0, std::ios::beg);
  out.resize(static_cast<std::size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
    out.clear();
    SetError(error, "cannot read " + path);
    return false;
  }
  return true;
}

bool AtomicFile::ReadText(const std::string& path, std::string& out, std::string* error) {
  std::vector<std::uint8_t> bytes;
  if (!Read(path, bytes, error)) {
    out.clear();
    return false;
  }
  out.assign(bytes.begin(), bytes.end());
  return true;
}

std::string AtomicFile::SetAside(const std::string& path, const std::string& reason) {
  for (int i = 1; i < 1000; ++i) {
    std::string candidate = path + "." + reason + "-" + std::to_string(i);
    std::error_code ec;
    if (fs::exists(candidate, ec)) continue;
    fs::rename(path, candidate, ec);
    return ec ? std::string() : candidate;
  }
  return {};
}

}  // namespace engine
