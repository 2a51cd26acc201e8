#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

namespace Vellmora {
struct GameBalance;
}

namespace Vellmora::content {

// Brings the game's data up before any screen: language and fonts, the text
// and shop tables, the shared pictures, then the balancing numbers, and last
// the player's sound switches. If any of the files cannot be loaded, the
// start-up error screen names the file and the problem and nothing else
// starts; the files on disk are left as they are.
//
// The preference store's user id must be set before Begin: the sound switches
// are stored per user.
class GameBoot : public engine::Behaviour {
 public:
  // Runs after the tables, before the balancing (which needs the episode count).
  std::function<void()> bindResources;
  // Runs with the balancing file's numbers once it has been read, before its
  // rules are checked: lets the content offer no more episodes than the file
  // has stage tables for. The file is read only once, here.
  std::function<void(const GameBalance&)> fitToBalance;
  // Runs once everything is in place.
  std::function<void()> onReady;

  void Begin();
  // The steps after the tables, shared with the root scene's start-up: binds
  // the resources, reads the balancing file once, fits the content to it,
  // checks and applies it. The reason it failed, or "".
  static std::string LoadBalancing(const std::function<void()>& bindResources_,
                                   const std::function<void(const GameBalance&)>& fitToBalance_);
  // The labels' font, as the scene binds it: Latin with Hangul behind it.
  static void BindDefaultFont();
  bool ready() const { return _bReady; }
  bool failed() const { return !_strFailure.empty(); }
  const std::string& failure() const { return _strFailure; }

  void Update() override;

 private:
  void OnTablesLoaded();
  void Fail(const std::string& detail);

  bool _bStarted = false;
  bool _bReady = false;
  std::string _strFailure;
};

}  // namespace Vellmora::content
