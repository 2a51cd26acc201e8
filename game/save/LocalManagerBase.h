#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "game/framework/Debug.h"
#include "game/framework/Singleton.h"
#include "game/framework/VellmoraSDK.h"
#include "game/save/LocalFileFormat.h"
#include "game/save/LocalFileStore.h"

namespace Vellmora {

// A local file store: one whole object graph per file, in the user's folder of
// the concrete store TYPE (which overrides SetFolderPath). A stored type T is
// filed under its LocalFileFormat name unless a name is given.
//
// A write that finds the storage full tells the player with a native dialog
// half a second later; its button writes the path again. While one dialog of
// this store is pending (that half second), further full writes are neither
// retried nor reported.
template <typename TYPE>
class LocalManagerBase : public Singleton<TYPE>, public LocalFileStore {
 public:
  static constexpr float SPACE_POPUP_DELAY = 0.5f;

  template <typename T>
  std::string Write(const T& t_) {
    return Write(t_, std::string(LocalFileFormat<T>::TYPE_NAME));
  }
  template <typename T>
  std::string Write(const T& t_, const std::string& strFileName_) {
    std::string path = GetPath(strFileName_);
    Write(path, t_);
    return path;
  }
  template <typename T>
  void Write(const std::string& strPath_, const T& t_) {
    if (strPath_.empty()) return;  // not ready: GetPath has said so
    auto encoded = LocalFileFormat<T>::Encode(t_);
    if (!encoded) {
      Debug::LogError("LocalFileStore: " + std::string(LocalFileFormat<T>::TYPE_NAME) +
                      " cannot be stored: " + encoded.error());
      return;
    }
    Save(strPath_, encoded.value());
  }

  // False, and t_ empty, for a missing, empty, unreadable or damaged file.
  template <typename T>
  bool Open(std::optional<T>& t_) {
    return Open(t_, std::string(LocalFileFormat<T>::TYPE_NAME));
  }
  template <typename T>
  bool Open(std::optional<T>& t_, const std::string& strFileName_) {
    return Open(GetPath(strFileName_), t_);
  }
  template <typename T>
  bool Open(const std::string& strFilePath_, std::optional<T>& t_) {
    t_.reset();
    std::vector<uint8_t> bytes;
    if (Load(strFilePath_, bytes) != E_Read::READ) return false;
    auto decoded = LocalFileFormat<T>::Decode(bytes);
    if (!decoded) {
      SetAsideDamaged(strFilePath_, decoded.error());
      return false;
    }
    t_.emplace(std::move(decoded).value());
    return true;
  }

  template <typename T>
  void Delete() {
    Delete(GetPath(std::string(LocalFileFormat<T>::TYPE_NAME)));
  }
  using LocalFileStore::Delete;

  // A full-storage dialog of this store is pending.
  static bool isSpacePopupPending() { return _bShowSpacePopup; }

 protected:
  LocalManagerBase() = default;

  void OnStorageFull(const std::string& strPath_) override {
    VellmoraSDK::Instance()->StartRoutine(LowSpaceRoutine(strPath_));
  }

 private:
  // Sets the pending flag for the routine's wait, and clears it should the
  // routine be stopped meanwhile (its host destroyed): a flag left set would
  // silence this store's full-storage dialogs for good.
  class SpacePopupPending {
   public:
    SpacePopupPending() { _bShowSpacePopup = true; }
    ~SpacePopupPending() { Release(); }
    SpacePopupPending(const SpacePopupPending&) = delete;
    SpacePopupPending& operator=(const SpacePopupPending&) = delete;
    void Release() {
      if (std::exchange(_bArmed, false)) _bShowSpacePopup = false;
    }

   private:
    bool _bArmed = true;
  };

  engine::Routine LowSpaceRoutine(std::string strPath_) {
    if (_bShowSpacePopup) co_return;
    SpacePopupPending pending;
    co_await engine::WaitForSecondsRealtime{SPACE_POPUP_DELAY};
    pending.Release();
    ShowSpaceDialog(strPath_);
  }

  // One per concrete store.
  static inline bool _bShowSpacePopup = false;
};

}  // namespace Vellmora
