/*
 * Gives the wall clock as the chosen source's time plus a running offset, both held in one
 * process-wide state.
 */
#include "engine/core/SystemClock.h"

#include <chrono>
#include <utility>

namespace engine {

namespace {

struct ClockState {
  SystemClock::Source source;
  double offset = 0.0;
};

// The function-local static is built on first use, so initializers of other static objects can
// already call the clock.
ClockState& State() {
  static ClockState state;
  return state;
}

double SystemSeconds() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(since).count();
}

}  // namespace

double SystemClock::UtcNowSeconds() {
  const ClockState& s = State();
  return (s.source ? s.source() : SystemSeconds()) + s.offset;
}

void SystemClock::Advance(double seconds) { State().offset += seconds; }

double SystemClock::offset() { return State().offset; }

void SystemClock::SetSource(Source source) { State().source = std::move(source); }

void SystemClock::Reset() { State() = ClockState{}; }

}  // namespace engine
