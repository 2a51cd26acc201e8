/*
 * Keeps whole files in one user's folder and holds on to what could not be written. SetUID checks
 * the id and opens the folder; until it succeeds GetPath gives an empty path, which Save, Load and
 * Delete take as nothing to do. Save remembers the bytes of a failed write by path, and a full
 * storage goes to OnStorageFull, from where ShowSpaceDialog can offer a button that runs Retry.
 * Load sorts its outcome into E_Read and moves oversized files aside.
 */
#include "game/save/LocalFileStore.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "game/data/StringId.h"
#include "game/data/TableManager.h"
#include "game/framework/Debug.h"
#include "game/ui/DialogManager.h"

namespace Vellmora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLog = "LocalFileStore: ";

// A refused id goes into the log as text that cannot break the line.
std::string Printable(const std::string& text) {
  std::string out;
  // Read as unsigned so that the bytes of UTF-8 letters, 0x80 and up, are not taken for control
  // characters and pass through unchanged. A newline comes out as the four characters \x0A.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof(hex), "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

// Only a string table that is already there: asking must not make one.
const Table_stringtableRow* StorageFullText() {
  const TableManager* tables = TableManager::singletonInstance();
  if (tables == nullptr || tables->Getstringtable() == nullptr) return nullptr;
  const auto& rows = tables->Getstringtable()->dicstringtableRow;
  auto row = rows.find(StringId::STORAGE_FULL);
  return row == rows.end() ? nullptr : row->second;
}

}  // namespace

// Returns the second half of a sentence, which SetUID puts after "refused because" in its log
// line. An id such as "a.b" passes, "..." does not.
std::string LocalFileStore::CheckUID(const std::string& strUID_) {
  if (strUID_.empty()) return "it is empty";
  if (strUID_.size() > MAX_UID_LENGTH)
    return "it is longer than " + std::to_string(MAX_UID_LENGTH) + " bytes";
  if (strUID_.find_first_not_of('.') == std::string::npos) return "it is only dots";
  for (unsigned char c : strUID_) {
    if (c == '/' || c == '\\' || c == ':') return "it holds a path separator";
    if (c < 0x20 || c == 0x7F) return "it holds a control character";
  }
  return {};
}

bool LocalFileStore::SetUID(const std::string& strUID_) {
  const std::string& dataFolder = engine::Application::persistentDataPath();
  std::string problem = CheckUID(strUID_);
  if (problem.empty() && dataFolder.empty()) problem = "there is no data folder";
  if (!problem.empty()) {
    // Closes the folder of the user set before, so a refused id cannot leave the store writing
    // into that user's files.
    Reset();
    Debug::LogError(kLog + std::string("user id \"") + Printable(strUID_) + "\" refused because " + problem +
                    "; nothing is read or written until a valid id is set");
    return false;
  }
  _strUID = strUID_;
  // Has to run before the path is put together, since the concrete store fills in
  // _strSubFolderPath here.
  SetFolderPath();
  _strFolderPath = dataFolder + "/localdata/uid_" + _strUID + "/" + _strSubFolderPath;
  std::error_code ec;
  fs::create_directories(_strFolderPath, ec);
  // A folder that could not be made is logged but does not refuse the id: the store counts as
  // ready, and Save tries to create the folder again.
  if (ec) Debug::LogError(kLog + std::string("cannot create ") + _strFolderPath + ": " + ec.message());
  // Saves killed mid-write leave their temporaries here; nothing else would ever remove them.
  if (const int removed = engine::AtomicFile::RemoveStaleTemporaries(_strFolderPath); removed > 0) {
    Debug::Log(kLog + std::string("removed ") + std::to_string(removed) +
               " temporary files of saves cut short in " + _strFolderPath);
  }
  return true;
}

// An empty folder path is what makes isReady false. Unsaved bytes are kept; their key is the full
// path, so a later Retry still writes into the folder of the user they belong to.
void LocalFileStore::Reset() {
  _strUID.clear();
  _strFolderPath.clear();
}

void LocalFileStore::SetFolderPath() { Debug::LogError("자식클래스에서 오버라이드하여 구현하세요."); }

std::string LocalFileStore::GetPath(const std::string& strName_) const {
  if (!isReady()) {
    Debug::LogError("uid에 따라 각 데이터를 저장하기 때문에 SetUID()를 먼저 호출하여야 합니다.");
    return {};
  }
  return _strFolderPath + "/" + strName_ + ".dat";
}

void LocalFileStore::Delete(const std::string& strPath_) {
  if (strPath_.empty()) return;
  std::error_code ec;
  fs::remove(strPath_, ec);
}

void LocalFileStore::SetFileWriter(FileWriter writer_) { _fileWriter = std::move(writer_); }

// The writer reports a failure only as text, so the cause has to be found by searching the
// message.
bool LocalFileStore::IsStorageFull(const std::string& strError_) {
  // The platform says "full"; this one says "No space left on device" or that a quota is used up.
  static const std::string noSpace = std::error_code(ENOSPC, std::generic_category()).message();
  static const std::string quota = std::error_code(EDQUOT, std::generic_category()).message();
  return strError_.find("full") != std::string::npos || strError_.find(noSpace) != std::string::npos ||
         strError_.find(quota) != std::string::npos;
}

void LocalFileStore::Save(const std::string& strPath_, std::span<const uint8_t> bytes_) {
  if (strPath_.empty()) return;  // not ready: GetPath has said so
  if (isReady()) {
    std::error_code ec;
    // The folder may have gone since SetUID. The error code is not looked at, because the write
    // that follows reports its own failure.
    fs::create_directories(_strFolderPath, ec);
  }
  std::string error;
  const bool written = _fileWriter ? _fileWriter(strPath_, bytes_, &error)
                                   : engine::AtomicFile::Write(strPath_, bytes_, &error);
  if (written) {
    // Drops older bytes that had failed for this path; otherwise a dialog button pressed later
    // would write them over this newer save.
    _mapUnsaved.erase(strPath_);
    return;
  }
  // Copied because the span belongs to the caller, and done before OnStorageFull because Retry
  // finds the bytes here. A second failure for the same path replaces the first.
  _mapUnsaved[strPath_].assign(bytes_.begin(), bytes_.end());
  if (IsStorageFull(error)) {
    Debug::LogError(kLog + FileName(strPath_) + " not saved, the storage is full: " + error);
    OnStorageFull(strPath_);
    return;
  }
  Debug::LogError(kLog + FileName(strPath_) + " not saved: " + error);
}

LocalFileStore::E_Read LocalFileStore::Load(const std::string& strPath_, std::vector<uint8_t>& out_) const {
  out_.clear();
  if (strPath_.empty()) return E_Read::MISSING;
  std::error_code ec;
  const fs::file_status status = fs::status(strPath_, ec);
  // Tested before ec, since a missing file can come with an error code set as well and is a normal
  // case that needs no log.
  if (status.type() == fs::file_type::not_found) return E_Read::MISSING;
  if (ec || status.type() != fs::file_type::regular) {
    Debug::LogError(kLog + FileName(strPath_) + " is not a readable file; read as no data");
    return E_Read::UNREADABLE;
  }
  const std::uintmax_t size = fs::file_size(strPath_, ec);
  // The limit is 16 << 20, or 16777216 bytes; a file of exactly that size is still read. When the
  // size cannot be found out, the read below gets the same limit.
  if (!ec && size > MAX_FILE_BYTES) {
    SetAsideDamaged(strPath_, std::to_string(size) + " bytes is too big for a save");
    return E_Read::UNREADABLE;
  }
  std::string error;
  if (!engine::AtomicFile::Read(strPath_, out_, &error, MAX_FILE_BYTES)) {
    Debug::LogError(kLog + FileName(strPath_) + " could not be read (" + error + "); read as no data");
    // Unlike an oversized file, one that fails to read stays at its path.
    return E_Read::UNREADABLE;
  }
  return out_.empty() ? E_Read::EMPTY : E_Read::READ;
}

void LocalFileStore::SetAsideDamaged(const std::string& strPath_, const std::string& strReason_) const {
  // SetAside gives the file's new path, or an empty string when the move failed.
  const std::string kept = engine::AtomicFile::SetAside(strPath_, "damaged");
  if (kept.empty()) {
    Debug::LogError(kLog + FileName(strPath_) + " is damaged (" + strReason_ +
                    ") and could not be moved aside; read as no data");
    return;
  }
  Debug::LogError(kLog + FileName(strPath_) + " is damaged (" + strReason_ + "); kept as " + FileName(kept) +
                  ", read as no data");
}

void LocalFileStore::ShowSpaceDialog(const std::string& strPath_) {
  const Table_stringtableRow* text = StorageFullText();
  if (text == nullptr) {
    Debug::LogError(kLog + FileName(strPath_) +
                    " stays unsaved: no text to tell the player the storage is full");
    return;
  }
  // The button is pressed after this call has returned, so the path is captured by copy; the store
  // itself is captured by pointer and must still exist then.
  DialogManager::Instance().ShowOneButton(
      text->GetLocalString(), [this, strPath_] { Retry(strPath_); }, "OK");
}

void LocalFileStore::Retry(const std::string& strPath_) {
  auto unsaved = _mapUnsaved.find(strPath_);
  if (unsaved == _mapUnsaved.end()) return;
  // Save replaces or drops the entry, so write from a copy.
  const std::vector<uint8_t> bytes = unsaved->second;
  // If the storage is still full, Save keeps the bytes again and calls OnStorageFull once more,
  // which can bring the dialog back.
  Save(strPath_, bytes);
}

}  // namespace Vellmora
