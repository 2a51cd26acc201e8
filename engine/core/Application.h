#pragma once
#include <string>

namespace engine {

struct RuntimeOptions;

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };
enum class SystemLanguage { English, Korean, Unknown };

// Facts about the running program and its folders. Configured by the runtime
// from its options; a command-line flag or the environment overrides defaults.
class Application {
 public:
  // Read-only data shipped with the game (the assets folder): --assets, then
  // FENNRICK_ASSETS_DIR, then found from the executable (AssetsFolder), then ./assets.
  static const std::string& dataPath();
  // Writable data folder: --data-dir, then FENNRICK_DATA_DIR, then
  // $XDG_DATA_HOME/fennrick, then ~/.local/share/fennrick.
  static const std::string& persistentDataPath();
  static RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }
  static const char* platformName() { return "Linux"; }
  static bool isMobilePlatform() { return false; }
  static SystemLanguage systemLanguage();
  // A random id made once and kept in the data folder.
  static const std::string& deviceUniqueIdentifier();
  static int targetFrameRate();
  static void set_targetFrameRate(int fps);
  static bool isFocused();
  static void Quit();
  static const std::string& version() { static const std::string v = "0.1.0"; return v; }

  // Runtime plumbing.
  static void Configure(const RuntimeOptions& options);
  static void SetFocused(bool focused);
  // The folder of the running executable (empty if unknown).
  static std::string ExecutableDir();
};

}  // namespace engine
