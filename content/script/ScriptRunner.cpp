/*
 * Plays a checked list of script commands against the running game, spread over its frames. Tick
 * first finishes the pending wait through Continue, then starts commands through Begin until one
 * has to wait, one fails or the list ends. Begin does what is immediate and sets wait_ for the
 * rest, with until_, framesLeft_ or the drag fields holding the progress. Tap and drag go through
 * Aim, which turns a path, board point or design point into a pixel and checks what lies there.
 * Fail records the message and ends the run.
 */
#include "content/script/ScriptRunner.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "content/script/ScriptPrinter.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/SystemClock.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/SimulatedInput.h"
#include "engine/input/UiRaycaster.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/ScreenFit.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/merge/AbilitySlot.h"
#include "game/merge/MergeInventory.h"
#include "game/merge/MergeTile.h"
#include "game/merge/PopupMerge.h"
#include "game/services/ServiceModes.h"

namespace Vellmora::content {

namespace {

using Verb = ScriptCommand::Verb;

constexpr double kFrameSeconds = 1.0 / 60.0;
// A press and its release reach the game in two consecutive frames.
constexpr int kTapFrames = 2;

// Indexed by ScriptPoint::kind, so the order must stay that of the parser's kBoardKinds;
// PrintBoard also prints these as the words to type in a script.
constexpr const char* kBoardNames[] = {"power", "speed", "rateoffire", "hp"};

// The walk starts at the object itself, so an object counts as under itself. Aim relies on this
// when the hit is the target.
bool IsUnder(const engine::GameObject* object, const engine::GameObject* ancestor) {
  for (const engine::Transform* t = object->transform(); t != nullptr; t = t->parent()) {
    if (t->gameObject() == ancestor) return true;
  }
  return false;
}

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", s);
  return text;
}

std::string Describe(engine::Vector2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}

// The stored setting as text and its kind; false when there is no such key.
bool StoredSetting(const std::string& key, std::string& value, const char*& kind) {
  if (!engine::PlayerPrefs::HasKey(key)) return false;
  // A getter answers its fallback for a value of another type: two fallbacks tell the type.
  if (engine::PlayerPrefs::GetInt(key, 0) == engine::PlayerPrefs::GetInt(key, 1)) {
    value = std::to_string(engine::PlayerPrefs::GetInt(key));
    kind = "integer";
  } else if (engine::PlayerPrefs::GetFloat(key, 0.0f) == engine::PlayerPrefs::GetFloat(key, 1.0f)) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(engine::PlayerPrefs::GetFloat(key)));
    value = text;
    kind = "float";
  } else {
    value = engine::PlayerPrefs::GetString(key);
    kind = "string";
  }
  return true;
}

bool SameSetting(const std::string& stored, const char* kind, const std::string& expected) {
  // Integers and strings are compared as text, so a stored 120 does not match an expected '0120'
  // or '120.0'.
  if (std::string(kind) != "float") return stored == expected;
  char* end = nullptr;
  const double want = std::strtod(expected.c_str(), &end);
  if (end == expected.c_str() || *end != '\0') return false;
  const double have = std::strtod(stored.c_str(), nullptr);
  // The tolerance is a millionth, taken of the expected value when that is above 1: 0.000001 for
  // 0.5, 0.0025 for 2500.
  return std::fabs(have - want) <= 1e-6 * std::max(1.0, std::fabs(want));
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, Hooks hooks)
    : commands_(std::move(commands)), hooks_(std::move(hooks)) {}

// Moves the origin from the centre to a corner and scales to pixels, each axis on its own. On a
// 1080 x 1920 screen the design point (180, -320) gives (0.25 + 0.5) * 1080 = 810 and (-0.25 +
// 0.5) * 1920 = 480.
engine::Vector2 ScriptRunner::DesignToScreen(engine::Vector2 design) {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  return {(design.x / engine::ScreenFit::kDesignWidth + 0.5f) * w,
          (design.y / engine::ScreenFit::kDesignHeight + 0.5f) * h};
}

// Meant to be called once per frame, because frame waits count calls. Commands that need no time
// run one after another in the same call. Once the run has failed or finished, further calls
// return that status and do nothing.
ScriptRunner::Status ScriptRunner::Tick() {
  if (status_ != Status::Running) return status_;
  if (wait_ != Wait::None && !Continue()) return status_;
  while (next_ < commands_.size()) {
    // next_ moves on before the command starts, so after a wait the loop picks up the following
    // one. current_ stays on this command, as Continue and Fail read it in later frames; commands_
    // must therefore not change during a run.
    current_ = &commands_[next_++];
    if (!Begin(*current_)) return status_;
    if (current_->verb == Verb::Quit) break;
    if (wait_ != Wait::None && !Continue()) return status_;
  }
  status_ = Status::Finished;
  return status_;
}

// Hands a pending relaunch over once: wait_ is cleared, so a second call gives nothing and the
// next Tick goes on with the following command. The answer is optional because 0 seconds is a
// valid relaunch.
std::optional<double> ScriptRunner::TakeRelaunch() {
  if (status_ != Status::Running || wait_ != Wait::Relaunch) return std::nullopt;
  wait_ = Wait::None;
  return current_->seconds;
}

// Returns false so that callers can write return Fail(...). Needs current_ set, as the message is
// built from it, in the form 'name:12: tap A/B: covered by C'.
bool ScriptRunner::Fail(const std::string& what) {
  status_ = Status::Failed;
  wait_ = Wait::None;
  failure_ = hooks_.scriptName + ":" + std::to_string(current_->line) + ": " + current_->source + ": " + what;
  return false;
}

// With 2, Continue in the same tick leaves 1, the next tick leaves 0 and the one after lets the
// script go on, so the next command starts two frames later.
void ScriptRunner::WaitFrames(int frames) {
  wait_ = Wait::Frames;
  framesLeft_ = frames;
}

// True means the command is done or has set a wait; false means Fail was called. Where no wait is
// set, the next command runs in the same tick.
bool ScriptRunner::Begin(const ScriptCommand& c) {
  switch (c.verb) {
    case Verb::Wait:
      wait_ = Wait::GameTime;
      until_ = engine::Time::timeAsDouble() + c.seconds;
      return true;
    case Verb::Frames:
      WaitFrames(c.frames);
      return true;
    case Verb::Until:
      wait_ = Wait::Until;
      // The limit runs on unscaled time while wait above uses game time; Continue must read the
      // matching clock for each.
      until_ = engine::Time::unscaledTime() + c.seconds;
      return true;
    case Verb::Tap:
      return Tap(c);
    case Verb::Drag:
      return Drag(c);
    case Verb::KeyBack:
      hooks_.input->PressBack();
      WaitFrames(kTapFrames);
      return true;
    case Verb::Expect:
      return Expect(c);
    case Verb::ExpectText:
      return ExpectText(c);
    case Verb::ExpectPref:
      return ExpectPref(c);
    case Verb::ExpectFile:
      return ExpectFile(c);
    case Verb::Screenshot:
      return Screenshot(c);
    case Verb::PrintPrefs:
      ScriptPrinter::Prefs(hooks_.out);
      return true;
    case Verb::PrintPopups:
      ScriptPrinter::Popups(hooks_.out);
      return true;
    case Verb::PrintTree:
      ScriptPrinter::Tree(hooks_.out, c.from.byPath() ? &c.from.path : nullptr);
      return true;
    case Verb::PrintBoard:
      return PrintBoard(c);
    case Verb::Bot:
      return Bot(c);
    case Verb::Clock:
      engine::SystemClock::Advance(c.seconds);
      return true;
    case Verb::Focus:
      engine::Runtime::Current().SendApplicationFocus(c.flag);
      return true;
    case Verb::Relaunch:
      // Tick returns here; the host takes the relaunch before the next frame.
      wait_ = Wait::Relaunch;
      return true;
    case Verb::Service:
      return Service(c);
    case Verb::Quit:
      return true;
  }
  return true;
}

// True means the wait is over and wait_ is None again. False means still waiting or failed; Tick
// returns status_ for both, which tells them apart.
bool ScriptRunner::Continue() {
  switch (wait_) {
    case Wait::None:
      return true;
    case Wait::Frames:
      if (framesLeft_ <= 0) break;
      --framesLeft_;
      return false;
    case Wait::GameTime:
      // Half a frame early counts: game time moves in whole frames.
      if (engine::Time::timeAsDouble() + kFrameSeconds * 0.5 >= until_) break;
      return false;
    case Wait::Until: {
      engine::GameObject* active = current_->from.path.FindActive();
      // Tested before the deadline, so a state reached in the last frame still counts. Past this
      // line with flag false, active cannot be null, so the message below may use it.
      if ((active != nullptr) == current_->flag) break;
      if (engine::Time::unscaledTime() < until_) return false;
      if (!current_->flag)
        return Fail("still active after " + Seconds(current_->seconds) + " (" +
                    ObjectPath::FullPath(*active) + ")");
      if (current_->from.path.FindAny() != nullptr)
        return Fail("still inactive after " + Seconds(current_->seconds));
      Resolve(current_->from.path);  // fails, naming the nearest objects
      failure_ += " after " + Seconds(current_->seconds);
      return false;
    }
    case Wait::Relaunch:
      return false;  // until the host has taken it
    case Wait::Drag:
      // The press gets a frame of its own: a move queued with it would be seen
      // as the press itself, away from where the drag starts.
      if (dragFrame_ < 0) {
        dragFrame_ = 0;
        return false;
      }
      // Moves go out one per frame, with t ending at exactly 1. For 0.04 seconds dragFrames_ is 3:
      // moves to a third, two thirds and the full way, then the release in the frame after.
      if (dragFrame_ < dragFrames_) {
        ++dragFrame_;
        const float t = static_cast<float>(dragFrame_) / static_cast<float>(dragFrames_);
        hooks_.input->MoveTo(dragFrom_ + (dragTo_ - dragFrom_) * t);
        return false;
      }
      hooks_.input->Release(dragTo_);
      // One frame less than a tap, as the press had its own frame long before. Calling Continue
      // uses up that frame at once, so the next command starts one frame after the release.
      WaitFrames(kTapFrames - 1);
      return Continue();
  }
  wait_ = Wait::None;
  return true;
}

engine::GameObject* ScriptRunner::Resolve(const ObjectPath& path) {
  if (engine::GameObject* found = path.FindActive()) return found;
  if (engine::GameObject* inactive = path.FindAny()) {
    Fail("inactive (" + ObjectPath::FullPath(*inactive) + ")");
    return nullptr;
  }
  std::string nearest;
  for (const std::string& name : path.Nearest()) nearest += (nearest.empty() ? "" : ", ") + name;
  Fail("no such object" + (nearest.empty() ? std::string() : "; nearest: " + nearest));
  return nullptr;
}

// kind must be 0 to 3, as the parser leaves it, since it indexes kBoardNames. A built board is
// returned even when it is not the one shown, which lets print board read it; ResolveBoardPoint
// adds that check for touches.
MergeInventory* ScriptRunner::OpenBoard(int kind) {
  engine::GameObject* screen = ObjectPath("PopupMerge").FindActive();
  auto* popup = screen != nullptr ? screen->GetComponent<PopupMerge>() : nullptr;
  if (popup == nullptr) {
    Fail("the merge screen is not open");
    return nullptr;
  }
  MergeInventory* board = popup->GetMergeInventory(static_cast<E_Ability>(kind));
  if (board == nullptr || !board->isCreateTiles()) {
    Fail(std::string("the ") + kBoardNames[kind] + " board is not built yet (open its tab)");
    return nullptr;
  }
  return board;
}

engine::GameObject* ScriptRunner::ResolveBoardPoint(const ScriptPoint& point, MergeInventory*& board) {
  board = OpenBoard(point.kind);
  if (board == nullptr) return nullptr;
  if (!board->gameObject()->activeInHierarchy()) {
    Fail(std::string("the ") + kBoardNames[point.kind] + " board is not the one shown (tap its tab)");
    return nullptr;
  }
  engine::GameObject* target = nullptr;
  if (point.board == ScriptPoint::Board::Slot) {
    if (board->abilitySlot) target = board->abilitySlot->gameObject();
  } else if (MergeTile* tile = board->GetTile(point.row, point.column)) {
    target = tile->gameObject();
  } else {
    Fail("no tile " + std::to_string(point.row) + ":" + std::to_string(point.column) + " on the " +
         kBoardNames[point.kind] + " board");
    return nullptr;
  }
  if (target == nullptr) Fail(std::string("the ") + kBoardNames[point.kind] + " board has no slot");
  return target;
}

bool ScriptRunner::ScreenOf(engine::GameObject& target, engine::Vector2& screen) {
  if (auto* rect = target.GetComponent<engine::RectTransform>()) {
    engine::Canvas* canvas = target.GetComponentInParent<engine::Canvas>();
    if (canvas == nullptr) return Fail("a UI element outside any canvas");
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite ones, so their midpoint is the middle of the rectangle wherever
    // its pivot lies.
    const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    screen = canvas->rootCanvas()->WorldToScreenPoint(centre);
    return true;
  }
  if (target.GetComponent<engine::Collider2D>() != nullptr) {
    // Shown in a canvas (the merge pieces): placed by that canvas's view, not the world camera's.
    if (auto* canvas = target.GetComponentInParent<engine::Canvas>()) {
      const engine::Vector3 at = target.transform()->position();
      screen = canvas->rootCanvas()->WorldToScreenPoint({at.x, at.y});
      return true;
    }
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return Fail("no camera shows the world");
    const engine::Vector3 at = camera->WorldToScreenPoint(target.transform()->position());
    screen = {at.x, at.y};
    return true;
  }
  return Fail("neither a UI element nor an object with a collider (" + ObjectPath::FullPath(target) + ")");
}

// Finds the pixel, then checks that it is on the screen, then that no other UI lies over the
// target. A bare design point has no target, so for it the last check is skipped.
bool ScriptRunner::Aim(const ScriptPoint& point, engine::Vector2& screen) {
  engine::GameObject* target = nullptr;
  MergeInventory* board = nullptr;
  if (point.onBoard()) {
    target = ResolveBoardPoint(point, board);
    if (target == nullptr || !ScreenOf(*target, screen)) return false;
  } else if (!point.byPath()) {
    screen = DesignToScreen(point.at);
  } else {
    target = Resolve(point.path);
    if (target == nullptr || !ScreenOf(*target, screen)) return false;
  }
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // The upper edges are outside: with a width of 1080 the last pixel column starts at 1079, and x
  // = 1080 fails.
  if (screen.x < 0.0f || screen.y < 0.0f || screen.x >= w || screen.y >= h)
    return Fail("off the screen at pixel " + Describe(screen));
  engine::UiRaycaster* raycaster = engine::EventSystem::uiRaycaster();
  engine::GameObject* hit = raycaster != nullptr ? raycaster->RaycastUi(screen) : nullptr;
  if (target == nullptr || hit == nullptr) return true;
  // A finger on a tile or the slot meets the item lying there or the screen's backdrop: anything of
  // the merge screen counts, only what lies over it covers.
  if (board != nullptr) {
    if (auto* popup = board->GetComponentInParent<PopupMerge>();
        popup != nullptr && IsUnder(hit, popup->gameObject()))
      return true;
    return Fail("covered by " + ObjectPath::FullPath(*hit));
  }
  // A finger on a button's label presses the button, and one on a scene object shown in a canvas
  // meets that object: anything on the same branch is the target.
  if (IsUnder(hit, target) || IsUnder(target, hit)) {
    // The nearest button at or above the hit takes the press. A disabled one fails the command
    // only if the target belongs to it; otherwise the target merely encloses some other button.
    if (auto* button = hit->GetComponentInParent<engine::Button>();
        button != nullptr && IsUnder(target, button->gameObject()) && !button->interactable()) {
      return Fail("not interactable (" + ObjectPath::FullPath(*button->gameObject()) + ")");
    }
    return true;
  }
  return Fail("covered by " + ObjectPath::FullPath(*hit));
}

bool ScriptRunner::Tap(const ScriptCommand& c) {
  engine::Vector2 screen;
  if (!Aim(c.from, screen)) return false;
  hooks_.input->Tap(screen);
  WaitFrames(kTapFrames);
  return true;
}

bool ScriptRunner::Drag(const ScriptCommand& c) {
  // Both ends are worked out before the press, so a missing target leaves no finger down. The end
  // stays at this pixel even if its object moves during the drag.
  if (!Aim(c.from, dragFrom_) || !Aim(c.to, dragTo_)) return false;
  hooks_.input->Press(dragFrom_);
  dragFrame_ = -1;
  // Rounded up and at least 1, so a drag of 0 seconds still makes one move to its end. 0.04
  // seconds is 2.4 frames and becomes 3.
  dragFrames_ = std::max(1, static_cast<int>(std::ceil(c.seconds / kFrameSeconds)));
  wait_ = Wait::Drag;
  return true;
}

bool ScriptRunner::Expect(const ScriptCommand& c) {
  engine::GameObject* active = c.from.path.FindActive();
  if (c.flag) return active != nullptr || Resolve(c.from.path) != nullptr;
  if (active != nullptr) return Fail("active (" + ObjectPath::FullPath(*active) + ")");
  // A path that finds no object at all counts as inactive and passes.
  return true;
}

bool ScriptRunner::ExpectText(const ScriptCommand& c) {
  engine::GameObject* object = Resolve(c.from.path);
  if (object == nullptr) return false;
  const std::string* text = ObjectPath::TextOf(*object);
  if (text == nullptr) return Fail("shows no text (" + ObjectPath::FullPath(*object) + ")");
  if (*text != c.key) return Fail("the text is \"" + *text + "\"");
  return true;
}

bool ScriptRunner::ExpectPref(const ScriptCommand& c) {
  std::string stored;
  const char* kind = "";
  if (!StoredSetting(c.key, stored, kind)) return Fail("no setting of that key");
  if (!SameSetting(stored, kind, c.value)) return Fail("the setting is " + stored + " (" + kind + ")");
  return true;
}

bool ScriptRunner::ExpectFile(const ScriptCommand& c) {
  const std::filesystem::path path = std::filesystem::path(engine::Application::persistentDataPath()) / c.key;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return Fail("no such file in the data folder");
  if (!std::filesystem::is_regular_file(status)) return Fail("there, but not a regular file");
  return true;
}

bool ScriptRunner::Screenshot(const ScriptCommand& c) {
  engine::RenderSystem* render = engine::RenderSystem::Current();
  if (render == nullptr || dynamic_cast<engine::NullBackend*>(&render->backend()) != nullptr)
    return Fail("nothing is drawn; run with --backend offscreen");
  const std::filesystem::path file(c.key);
  std::error_code ec;
  const std::filesystem::path parent = file.parent_path();
  // A bare file name has no parent and skips this test. An error while looking counts as no
  // directory.
  if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
    return Fail("the folder '" + parent.string() + "' does not exist");
  std::string error;
  if (!engine::ScreenCapture::CaptureScreenshot(c.key, &error)) return Fail(error);
  return true;
}

bool ScriptRunner::Service(const ScriptCommand& c) {
  std::string why;
  // A wrong service or mode comes to light here, since the parser takes the two words as they are.
  if (!ServiceModes::Set(c.key, c.value, &why)) return Fail(why);
  return true;
}

bool ScriptRunner::PrintBoard(const ScriptCommand& c) {
  MergeInventory* board = OpenBoard(c.from.kind);
  if (board == nullptr) return false;
  ScriptPrinter::Board(hooks_.out, *board, kBoardNames[c.from.kind]);
  return true;
}

bool ScriptRunner::Bot(const ScriptCommand& c) {
  if (!hooks_.bot) return Fail("no bot in this run");
  hooks_.bot(c.flag);
  return true;
}

}  // namespace Vellmora::content
