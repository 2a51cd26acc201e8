// Frame-by-frame input as the thrower and the back-key handler read it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tests/engine/input/InputFixture.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

using InputFrames = inputtest::InputFixture;

// What one finger looks like in one frame.
struct TouchFrame {
  // Queues the input for the coming frame; the other fields are what must be read after it.
  std::function<void(engine::SimulatedInput&)> act;
  int count;
  TouchPhase phase;
  Vector2 position;
  Vector2 delta;
  bool down, held, up;  // mouse button 0, driven by the finger
};

TEST_F(InputFrames, TouchGoesThroughItsPhasesAndDrivesTheMouse) {
  using S = engine::SimulatedInput;
  // The rows are one gesture of finger 3, and each delta is measured from the position in the row
  // before.
  const TouchFrame frames[] = {
      {[](S& s) {
         s.TouchDown(3, {100, 200});
       },
       1,
       TouchPhase::Began,
       {100, 200},
       {0, 0},
       true,
       true,
       false},
      {[](S&) {}, 1, TouchPhase::Stationary, {100, 200}, {0, 0}, false, true, false},
      {[](S& s) {
         // Two moves in one frame merge into one: the last position counts, and the delta spans
         // both, from (100, 200) to (130, 180), which is (30, -20).
         s.TouchMove(3, {110, 190});
         s.TouchMove(3, {130, 180});
       },
       1,
       TouchPhase::Moved,
       {130, 180},
       {30, -20},
       false,
       true,
       false},
      {[](S&) {}, 1, TouchPhase::Stationary, {130, 180}, {0, 0}, false, true, false},
      {[](S& s) {
         // A lift at a new position reports Ended together with its last movement, without a Moved
         // frame in between.
         s.TouchUp(3, {140, 180});
       },
       1,
       TouchPhase::Ended,
       {140, 180},
       {10, 0},
       false,
       false,
       true},
      {[](S&) {}, 0, TouchPhase::Began, {}, {}, false, false, false},
  };
  int n = 0;
  for (const TouchFrame& f : frames) {
    SCOPED_TRACE(testing::Message() << "frame " << n++);
    f.act(sim_);
    Frame();
    ASSERT_EQ(Input::touchCount(), f.count);
    EXPECT_EQ(Input::GetMouseButtonDown(0), f.down);
    EXPECT_EQ(Input::GetMouseButton(0), f.held);
    EXPECT_EQ(Input::GetMouseButtonUp(0), f.up);
    // Asking for a touch that is not there logs an error and returns a blank, so the last row
    // stops here.
    if (f.count == 0) continue;
    // The argument is an index into the touches of this frame, not a finger id: index 0 holds
    // finger 3.
    engine::Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId(), 3);
    EXPECT_EQ(t.phase(), f.phase);
    EXPECT_EQ(t.position(), f.position);
    EXPECT_EQ(t.deltaPosition(), f.delta);
    EXPECT_EQ(Vector2(Input::mousePosition()), f.position);
  }
}

TEST_F(InputFrames, APressAndItsReleaseAreSeenInTwoFrames) {
  // Queued together: the release waits a frame, and so does everything queued after it.
  sim_.Tap({50, 60});
  // The release of the tap slips to the second frame and takes the back key with it, so Escape
  // goes down in frame two and up in frame three. Had the key overtaken the release, it would
  // already be down in frame one.
  sim_.PressBack();
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::GetTouch(0).phase(), TouchPhase::Began);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase(), TouchPhase::Ended);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(Input::touchCount(), 0);
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputFrames, BackKeyIsDownForExactlyOneFrame) {
  sim_.KeyDown(KeyCode::Escape);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  // A second down without an up between them keeps the key held but is not a new press.
  sim_.KeyDown(KeyCode::Escape);  // auto-repeat
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  sim_.KeyUp(KeyCode::Escape);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputFrames, SecondFingerKeepsItsOwnIdAndLeavesTheMouseToTheFirst) {
  sim_.TouchDown(0, {10, 10});
  Frame();
  sim_.TouchDown(1, {500, 500});
  sim_.TouchMove(0, {20, 20});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase(), TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).fingerId(), 1);
  EXPECT_EQ(Input::GetTouch(1).phase(), TouchPhase::Began);
  EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(20, 20));
  // Once finger 0 has left the list, finger 1 moves from index 1 to index 0 and keeps its id. Code
  // that follows a finger must therefore compare ids, not indices.
  sim_.TouchUp(0);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  sim_.TouchMove(1, {510, 500});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_FALSE(Input::GetMouseButton(0)) << "a finger already down does not take over the mouse";
  EXPECT_EQ(Input::GetTouch(0).fingerId(), 1);
}

TEST_F(InputFrames, MouseCanStandInForAFingerOnTheDesktop) {
  // With this switch on, the left button also appears as a touch, while the mouse button itself
  // can still be read.
  input_->state().set_mouseSimulatesTouch(true);
  sim_.MouseDown({30, 40});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase(), TouchPhase::Began);
  sim_.MouseMove({35, 40});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase(), TouchPhase::Moved);
  // The pointer also moves here, from y 40 to 45, but the lift decides the phase.
  sim_.MouseUp({35, 45});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase(), TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputFrames, LosingFocusCancelsEverything) {
  sim_.TouchDown(0, {10, 10});
  sim_.KeyDown(KeyCode::Space);
  Frame();
  // Touch, mouse button and key are all let go in one frame, so nothing stays held. The touch is
  // seen as Canceled for that frame and is gone in the next.
  sim_.CancelAll();
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase(), TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFrames, ReadingATouchThatIsNotThereLogsAndGivesABlank) {
  std::vector<std::string> errors;
  // The sink captures a local by reference, so the previous one is put back straight after the
  // read, before that local can go out of scope.
  auto previous = engine::Log::SetSink([&](engine::Log::Level l, std::string_view m) {
    if (l == engine::Log::Level::Error) errors.emplace_back(m);
  });
  engine::Touch t = Input::GetTouch(2);
  engine::Log::SetSink(previous);
  // The blank has id 0, the same as a real first finger, so a caller can tell them apart only by
  // checking touchCount first.
  EXPECT_EQ(t.fingerId(), 0);
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
