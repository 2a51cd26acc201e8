#pragma once
#include <functional>

namespace engine {

// The wall clock (UTC) as the game reads it, for countdowns that go on while
// the game is closed. Frames never read it; only game code that needs the date
// does. The host may put in its own source; tests and scripts move the clock
// forward or back with Advance, which stays in force for the whole process, so
// a game that is shut down and started again sees the time that passed.
class SystemClock {
 public:
  // Seconds since 1970-01-01 00:00:00 UTC.
  using Source = std::function<double()>;

  // The source's time plus every Advance so far.
  static double UtcNowSeconds();
  static void Advance(double seconds);
  static double offset();
  // Null puts the system's own clock back.
  static void SetSource(Source source);
  // The system's clock, no offset.
  static void Reset();
};

}  // namespace engine
