/*
 * Keeps the facts about the process in one file-local record, which Configure fills and the
 * getters read. Configure has to run first, since until then both paths are empty. It replaces the
 * whole record, so focus and frame rate return to their defaults and references handed out earlier
 * show the new values. The device id is the exception to the eager setup: it is read or made on
 * first request, in the data folder chosen by Configure. The record has no lock.
 */
#include "engine/core/Application.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/AssetsFolder.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct AppState {
  std::string dataPath;
  std::string persistentPath;
  std::string deviceId;
  SystemLanguage language = SystemLanguage::English;
  int targetFrameRate = 60;
  bool focused = true;
};
AppState g_app;
constexpr std::size_t kDeviceIdMaxBytes = 4096;  // 32 hex digits and a line end

// Unset and empty variables both come back as an empty string, so an empty one falls through to
// the next source.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? std::string(v) : std::string();
}

// A folder named by option or environment is returned without a look at the disk; only the
// searched result is checked. Even a missing folder is returned, with a warning, so start-up goes
// on.
std::string FindAssets(const std::string& overrideDir) {
  if (!overrideDir.empty()) return overrideDir;
  if (std::string env = Env("FENNRICK_ASSETS_DIR"); !env.empty()) return env;
  std::error_code ec;
  const std::string exeDir = Application::ExecutableDir();
  // If the working folder cannot be read, current_path gives an empty path and the fallback
  // becomes the relative "assets".
  std::string found = AssetsFolder::Find(exeDir, fs::current_path(ec));
  if (!fs::is_directory(found, ec)) {
    Log::Warning("no assets folder beside the executable in " + (exeDir.empty() ? "(unknown)" : exeDir) +
                 " nor in the working folder; name it with --assets DIR");
  }
  return found;
}

std::string FindDataDir(const std::string& overrideDir) {
  if (!overrideDir.empty()) return overrideDir;
  if (std::string env = Env("FENNRICK_DATA_DIR"); !env.empty()) return env;
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return (fs::path(xdg) / "fennrick").string();
  if (std::string home = Env("HOME"); !home.empty())
    return (fs::path(home) / ".local/share/fennrick").string();
  // The last resort is relative, so it depends on the folder the program was started from.
  return "fennrick-data";
}

// The first source that is not empty decides alone, and only its beginning is compared:
// "ko_KR.UTF-8" is Korean, "C.UTF-8" is English and "de_DE" is Unknown. No setting at all counts
// as English.
SystemLanguage DetectLanguage(const std::string& overrideCode) {
  std::string code = overrideCode;
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (!code.empty()) break;
    code = Env(var);
  }
  if (code.rfind("ko", 0) == 0) return SystemLanguage::Korean;
  if (code.rfind("en", 0) == 0 || code.empty() || code == "C" || code.rfind("C.", 0) == 0 ||
      code == "POSIX") {
    return SystemLanguage::English;
  }
  return SystemLanguage::Unknown;
}
}  // namespace

void Application::Configure(const RuntimeOptions& options) {
  // Also drops the cached device id, so the next request looks in the new data folder.
  g_app = AppState{};
  g_app.dataPath = FindAssets(options.assetsDir);
  g_app.persistentPath = FindDataDir(options.dataDir);
  g_app.language = DetectLanguage(options.language);
  Screen::SetSize(options.screenWidth, options.screenHeight);
  std::error_code ec;
  fs::create_directories(g_app.persistentPath, ec);
  // A failure is only logged: the path stays set, and later writes there report their own errors.
  if (ec) Log::Error("cannot create the data folder " + g_app.persistentPath + ": " + ec.message());
}

const std::string& Application::dataPath() { return g_app.dataPath; }
const std::string& Application::persistentDataPath() { return g_app.persistentPath; }
SystemLanguage Application::systemLanguage() { return g_app.language; }

const std::string& Application::deviceUniqueIdentifier() {
  if (!g_app.deviceId.empty()) return g_app.deviceId;
  std::string path = (fs::path(g_app.persistentPath) / "device_id").string();
  std::string text;
  std::string error;
  std::error_code ec;
  // A file over the size limit fails here like an unreadable one, so it is replaced by a new id
  // below.
  if (AtomicFile::ReadText(path, text, &error, kDeviceIdMaxBytes)) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    bool valid = text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (valid) {
      g_app.deviceId = text;
      return g_app.deviceId;
    }
    Log::Warning("device id file is damaged; making a new id");
  } else if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) {
    // symlink_status does not follow links, so a dangling link is reported here, while a file that
    // is simply absent, as on a first run, passes silently.
    Log::Warning("device id cannot be read (" + error + "); making a new id");
  }
  std::random_device rd;
  static const char* kHex = "0123456789abcdef";
  std::string id;
  // Each draw gives four bits, one hex digit, so 32 digits hold 128 bits.
  for (int i = 0; i < 32; ++i) id.push_back(kHex[rd() & 15u]);
  // The id is used even when it cannot be stored. It then lasts until the record is reset or the
  // process ends, and a later run makes another.
  if (!AtomicFile::Write(path, id + "\n", &error)) Log::Warning("cannot store the device id: " + error);
  g_app.deviceId = id;
  return g_app.deviceId;
}

int Application::targetFrameRate() { return g_app.targetFrameRate; }
void Application::set_targetFrameRate(int fps) { g_app.targetFrameRate = fps; }
bool Application::isFocused() { return g_app.focused; }
void Application::SetFocused(bool focused) { g_app.focused = focused; }

void Application::Quit() {
  // Does nothing when there is no current runtime.
  if (Runtime* rt = Runtime::TryCurrent()) rt->RequestQuit();
}

std::string Application::ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

}  // namespace engine
