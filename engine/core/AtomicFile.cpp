/*
 * Replaces files whole and reads them with a size limit. Write fills a temporary beside the
 * target, flushes it if durable writes are on, and renames it over the target, so a reader opening
 * the path finds the old content or the new, not a part. Read accepts regular files only and gives
 * either the full content or an empty result. The aside functions keep a file under a free
 * numbered name. RemoveStaleTemporaries clears what dead writers left, recognising it by the
 * process id that Write puts in the name.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <limits>

namespace engine {

namespace fs = std::filesystem;

namespace {
// Reads errno, so it must run before clean-up calls such as close or unlink, which can change it.
void SetError(std::string* error, const std::string& what) {
  if (error != nullptr) *error = what + ": " + std::strerror(errno);
}

// Write builds names with this mark and TemporaryOwner looks for it. If the two differed,
// leftovers would no longer be recognised.
constexpr const char* kTemporaryMark = ".tmp-";

// Relaxed access is enough because the flag guards no other data.
std::atomic<bool> durableWrites{true};

// What a path that is not a regular file is, for messages.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

void SetNotAFile(std::string* error, const std::string& path, mode_t mode) {
  if (error != nullptr) *error = path + " is " + KindOf(mode) + ", not a file";
}

void SetTooBig(std::string* error, const std::string& path, std::size_t maxBytes) {
  if (error != nullptr) *error = path + " is bigger than the " + std::to_string(maxBytes) + " bytes allowed";
}

// The writer's process id of a temporary's file name, or 0 when the name is not one.
pid_t TemporaryOwner(const std::string& name) {
  // Searches from the end, since the target's own name may contain the mark: "a.tmp-b.tmp-42"
  // belongs to process 42. A mark at position 0 has no target name before it and is refused.
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string::npos || mark == 0) return 0;
  const std::string digits = name.substr(mark + std::strlen(kTemporaryMark));
  // Ten digits at most keep stoll from overflowing; the range check below then protects the
  // narrower pid_t.
  if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  const long long pid = std::stoll(digits);
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return 0;
  return static_cast<pid_t>(pid);
}

// True only when the process surely does not exist: one of another user
// (EPERM) counts as alive.
bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    // write may take only part of the data, so the loop moves on by what was accepted. A signal
    // before anything was written just means trying again.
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

void AtomicFile::SetDurable(bool durable) { durableWrites.store(durable, std::memory_order_relaxed); }

bool AtomicFile::durable() { return durableWrites.load(std::memory_order_relaxed); }

bool AtomicFile::Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
  // Read once, so that the file and its folder are treated alike even if SetDurable is called
  // meanwhile.
  const bool flush = durable();
  std::error_code ec;
  fs::path target(path);
  // The error is not looked at here: if the folder is missing, creating the temporary fails and
  // reports it.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // Lies in the target's folder because rename cannot cross file systems. The process id keeps two
  // processes apart, but one process has one name per path, so its own writes to the same path
  // must not overlap.
  std::string tmp = path + kTemporaryMark + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, "cannot create " + tmp);
    return false;
  }
  // The flush has to come before the rename. Otherwise a power loss could leave the new name on
  // data that never reached the disk.
  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && (!flush || ::fsync(fd) == 0);
  if (!ok) SetError(error, "cannot write " + tmp);
  // close can report a late write error, so it counts as a failure, but it does not replace an
  // earlier message.
  if (::close(fd) != 0 && ok) {
    SetError(error, "cannot close " + tmp);
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Swaps the name in one step. Up to here a failure leaves the old target untouched.
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    SetError(error, "cannot replace " + path);
    ::unlink(tmp.c_str());
    return false;
  }
  if (!flush) return true;
  // Make the rename itself durable.
  std::string dir = target.has_parent_path() ? target.parent_path().string() : std::string(".");
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  // Failing to open or flush the folder is not an error, because the target already has its new
  // content by now.
  return true;
}

bool AtomicFile::Write(const std::string& path, const std::string& text, std::string* error) {
  return Write(path,
               std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
               error);
}

bool AtomicFile::Read(const std::string& path, std::vector<std::uint8_t>& out, std::string* error,
                      std::size_t maxBytes) {
  out.clear();
  // Looked at before opening: opening a pipe for reading would wait for a writer.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    SetError(error, "cannot open " + path);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    SetNotAFile(error, path, st.st_mode);
    return false;
  }
  // Refuses a file that is already too big before reading it. The loop below checks again, as the
  // file may grow.
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    SetTooBig(error, path, maxBytes);
    return false;
  }
  // Non-blocking and checked again, in case the path was swapped since.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    SetError(error, "cannot open " + path);
    return false;
  }
  bool ok = true;
  if (::fstat(fd, &st) != 0) {
    SetError(error, "cannot read " + path);
    ok = false;
  } else if (!S_ISREG(st.st_mode)) {
    SetNotAFile(error, path, st.st_mode);
    ok = false;
  }
  // Read to the end rather than trust the size: the file may be growing.
  out.reserve(ok ? static_cast<std::size_t>(std::min<std::uintmax_t>(st.st_size, maxBytes)) : 0);
  std::uint8_t chunk[64 * 1024];
  while (ok) {
    ssize_t n = ::read(fd, chunk, sizeof(chunk));
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, "cannot read " + path);
      ok = false;
    } else if (n == 0) {
      break;
    } else if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
      // Checked before the chunk is added, so out does not exceed maxBytes. A file of exactly
      // maxBytes is accepted.
      SetTooBig(error, path, maxBytes);
      ok = false;
    } else {
      out.insert(out.end(), chunk, chunk + n);
    }
  }
  ::close(fd);
  // A failure halfway drops the part already read and gives its memory back, so callers do not
  // mistake it for the content.
  if (!ok) {
    out.clear();
    out.shrink_to_fit();
  }
  return ok;
}

// Copies the bytes as they are: line ends stay and the encoding is not checked.
bool AtomicFile::ReadText(const std::string& path, std::string& out, std::string* error,
                          std::size_t maxBytes) {
  std::vector<std::uint8_t> bytes;
  if (!Read(path, bytes, error, maxBytes)) {
    out.clear();
    return false;
  }
  out.assign(bytes.begin(), bytes.end());
  return true;
}

// Moves the file away, so path is free afterwards. With the reason "bad", "save" becomes
// "save.bad-1", or "save.bad-2" if that is taken. An empty result means the move failed or all 999
// names were in use.
std::string AtomicFile::SetAside(const std::string& path, const std::string& reason) {
  for (int i = 1; i < 1000; ++i) {
    std::string candidate = path + "." + reason + "-" + std::to_string(i);
    std::error_code ec;
    // rename would replace an existing file, so taken names are skipped first.
    if (fs::exists(candidate, ec)) continue;
    fs::rename(path, candidate, ec);
    return ec ? std::string() : candidate;
  }
  return {};
}

// Numbers names as SetAside does, but leaves the file at path in place.
std::string AtomicFile::CopyAside(const std::string& path, const std::string& reason) {
  for (int i = 1; i < 1000; ++i) {
    std::string candidate = path + "." + reason + "-" + std::to_string(i);
    std::error_code ec;
    // Looks at the name itself rather than a link's target, so a dangling link counts as taken.
    if (fs::exists(fs::symlink_status(candidate, ec))) continue;
    // Refuses to overwrite, so a name taken meanwhile is not lost.
    if (fs::copy_file(path, candidate, fs::copy_options::none, ec)) return candidate;
    // Only a name taken in the meantime is worth another number; other errors, such as an
    // unreadable source, end the search.
    if (ec != std::errc::file_exists) return {};
  }
  return {};
}

int AtomicFile::RemoveStaleTemporaries(const std::string& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return 0;
  const pid_t self = ::getpid();
  int removed = 0;
  for (const fs::directory_entry& entry : it) {
    std::error_code typeError;
    // is_regular_file follows links, so links are ruled out separately.
    if (!entry.is_regular_file(typeError) || entry.is_symlink(typeError)) continue;
    const pid_t owner = TemporaryOwner(entry.path().filename().string());
    // Skips ordinary files, whose owner is 0, this process's own temporaries, which may be in use,
    // and those of living processes. "save.tmp-4242" goes only when process 4242 does not exist. A
    // reused id merely keeps the file longer.
    if (owner == 0 || owner == self || !ProcessIsGone(owner)) continue;
    std::error_code removeError;
    if (fs::remove(entry.path(), removeError)) ++removed;
  }
  return removed;
}

}  // namespace engine
