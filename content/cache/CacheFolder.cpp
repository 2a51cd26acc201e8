/*
 * Works out the cache folder anew on each call: a folder set by code wins, otherwise the
 * environment decides. The override is one process-wide setting, read and written under its mutex;
 * the environment is looked at after the lock is released.
 */
#include "content/cache/CacheFolder.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace Vellmora::content {

namespace {

struct Setting {
  std::mutex lock;
  // No value means the environment decides, while an empty string means caching is off, so the two
  // must stay distinct.
  std::optional<std::string> folder;
};

Setting& TheSetting() {
  static Setting setting;
  return setting;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

std::string CacheFolder::Path() {
  Setting& setting = TheSetting();
  {
    std::lock_guard<std::mutex> guard(setting.lock);
    if (setting.folder) return *setting.folder;
  }
  return FromEnvironment();
}

void CacheFolder::Set(std::string folder) {
  Setting& setting = TheSetting();
  std::lock_guard<std::mutex> guard(setting.lock);
  setting.folder = std::move(folder);
}

void CacheFolder::UseDefault() {
  Setting& setting = TheSetting();
  std::lock_guard<std::mutex> guard(setting.lock);
  setting.folder.reset();
}

std::string CacheFolder::FromEnvironment() {
  namespace fs = std::filesystem;
  // An empty variable counts as unset. This folder is used as given, with no subfolder added.
  if (std::string dir = Env("FENNRICK_CACHE_DIR"); !dir.empty()) return dir == "off" ? std::string() : dir;
  // The XDG rules ask to ignore a relative path here.
  if (std::string xdg = Env("XDG_CACHE_HOME"); !xdg.empty() && fs::path(xdg).is_absolute()) {
    return (fs::path(xdg) / "fennrick").string();
  }
  if (std::string home = Env("HOME"); !home.empty()) return (fs::path(home) / ".cache" / "fennrick").string();
  return {};
}

}  // namespace Vellmora::content
