#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace Vellmora {

// The untyped half of a local file store: the user's folder, file paths, and
// reading and writing whole files. A file is never written in place: the new
// bytes go beside it and replace it by a rename, so a crash during a save
// leaves the old file or the new one. A file that cannot be decoded is moved
// aside under a new name (and logged) rather than left to be overwritten by
// the next save. Main thread only.
class LocalFileStore {
 public:
  // Writes all of the bytes to the path, replacing what was there, or fails
  // with a message in *strError_. The default is the engine's atomic write;
  // tests put in failures.
  using FileWriter = std::function<bool(const std::string& strPath_, std::span<const uint8_t> bytes_,
                                        std::string* strError_)>;

  // Anything bigger than this is not one of our graphs.
  static constexpr std::size_t MAX_FILE_BYTES = std::size_t{16} << 20;
  static constexpr std::size_t MAX_UID_LENGTH = 100;

  virtual ~LocalFileStore() = default;

  bool isReady() const { return !_strFolderPath.empty(); }
  const std::string& uid() const { return _strUID; }
  const std::string& folderPath() const { return _strFolderPath; }

  // Opens the user's folder "<data>/localdata/uid_<id>/<sub-folder>", creating
  // it, and clears away the temporaries of saves whose writer was killed. An
  // id that is not one plain folder name (empty, a path separator, only
  // dots, control characters, too long) is refused with an error and leaves the
  // store not ready, so no file of any user is touched.
  bool SetUID(const std::string& strUID_);
  void Reset();
  // "<folder>/<name>.dat"; empty (and an error logged) while not ready.
  std::string GetPath(const std::string& strName_) const;
  // Deletes the file if it is there; a failure is ignored.
  void Delete(const std::string& strPath_);
  void DeleteAllLocalCache() {}

  // Null puts the atomic writer back.
  void SetFileWriter(FileWriter writer_);

  // Why the id cannot name a folder, or empty when it can.
  static std::string CheckUID(const std::string& strUID_);

 protected:
  enum class E_Read { READ, MISSING, EMPTY, UNREADABLE };

  LocalFileStore() = default;

  // Sets _strSubFolderPath; each concrete store names its own.
  virtual void SetFolderPath();
  // The write found the storage full; the concrete store tells the player.
  virtual void OnStorageFull(const std::string& strPath_) = 0;

  // Writes and reports a full storage through OnStorageFull; other failures are logged.
  void Save(const std::string& strPath_, std::span<const uint8_t> bytes_);
  E_Read Load(const std::string& strPath_, std::vector<uint8_t>& out_) const;
  // Moves a file that cannot be decoded out of the way, saying so.
  void SetAsideDamaged(const std::string& strPath_, const std::string& strReason_) const;
  // Shows the full-storage dialog (when the string table has its text); its
  // button writes the path again.
  void ShowSpaceDialog(const std::string& strPath_);
  // Writes the newest bytes for the path that did not reach the disk. Nothing
  // when a later save of the path went through: never an older graph over it.
  void Retry(const std::string& strPath_);

  std::string _strUID;
  std::string _strSubFolderPath;
  std::string _strFolderPath;

 private:
  static bool IsStorageFull(const std::string& strError_);

  FileWriter _fileWriter;
  // The newest bytes of each path whose save failed, until one goes through.
  std::map<std::string, std::vector<uint8_t>> _mapUnsaved;
};

}  // namespace Vellmora
