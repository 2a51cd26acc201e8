#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

namespace Vellmora::content {

// Brings the game's data up before any screen: language and fonts, the text
// and shop tables, the shared pictures, then the balancing numbers. If any of
// them cannot be loaded, the start-up error screen names the file and the
// problem and nothing else starts; the files on disk are left as they are.
class GameBoot : public engine::Behaviour {
 public:
  // Runs after the tables, before the balancing (which needs the episode count).
  std::function<void()> bindResources;
  // Runs once everything is in place.
  std::function<void()> onReady;

  void Begin();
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
