#pragma once
#include <functional>
#include <string>

#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Vellmora::content {

class CampaignGame;

// A player's fingers and patience on the game of a campaign: taps and drags
// on what the screen shows, through the simulated input, so they meet the
// input cover, popups and locks as a finger does, and waits of game time.
// Objects are named as scripts name them (ObjectPath). Every step of a frame
// goes through here, so the watcher sees each one.
class CampaignHands {
 public:
  // How long a tap waits for the input cover of an opening popup to lift.
  static constexpr double COVER_WAIT_SECONDS = 5.0;

  explicit CampaignHands(CampaignGame& game) : game_(game) {}

  // Called after every frame stepped (the soak's and the monkey's checks).
  std::function<void()> watcher;

  void Frames(int frames);
  void Wait(double seconds);
  // Steps until done() holds, at most maxSeconds of game time; whether it held.
  bool Until(const std::function<bool()>& done, double maxSeconds);
  // Until the object at the path is active.
  bool UntilShown(const std::string& path, double maxSeconds);
  // Until the input cover of an opening or closing popup has lifted.
  bool UntilUncovered(double maxSeconds = COVER_WAIT_SECONDS);

  // A finger on the active object at the path, once the cover has lifted;
  // false (nothing pressed) when it is not shown, is off the screen or under
  // something else.
  bool Tap(const std::string& path);
  bool Tap(engine::GameObject& target);
  // Presses on from, moves to `to` over the seconds, releases there.
  bool Drag(engine::GameObject& from, engine::GameObject& to, double seconds = 0.5);
  // A raw tap at a screen pixel, wherever it lands.
  void TapAt(engine::Vector2 screen);
  // A raw drag between screen pixels.
  void DragAt(engine::Vector2 from, engine::Vector2 to, double seconds);
  void Back();

  // The active object at the path; null when none is shown.
  static engine::GameObject* Shown(const std::string& path);
  // The text the object at the path shows; empty when none.
  static std::string TextAt(const std::string& path);
  // The whole number the object at the path shows (separators and signs
  // ignored); the fallback when it shows none.
  static long long NumberAt(const std::string& path, long long fallback = -1);
  // Where a finger touches the object on screen; false when it is neither UI nor a collider.
  static bool ScreenOf(engine::GameObject& target, engine::Vector2& screen);
  // Whether a finger at the screen point reaches the target (or what lies on it).
  static bool Reaches(engine::GameObject& target, engine::Vector2 screen);

  // Why the last tap or drag pressed nothing; empty after one that did.
  const std::string& miss() const { return miss_; }

 private:
  bool Aim(engine::GameObject& target, engine::Vector2& screen);

  CampaignGame& game_;
  std::string miss_;
};

}  // namespace Vellmora::content
