/*
 * Plays a campaign through simulated input, turning object paths and game objects into screen
 * points that are tapped or dragged. The checked calls wait for the input cover, find the target,
 * work out its pixel and test it, and only then press; a refusal leaves its reason in miss_. The
 * raw calls skip those tests. All waiting and pressing steps the game through Frames, which runs
 * the watcher after each step, so a watcher's checks also run in the middle of a tap or drag.
 */
#include "content/campaign/CampaignHands.h"

#include <cctype>
#include <cmath>

#include "content/campaign/CampaignGame.h"
#include "content/script/ObjectPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/SimulatedInput.h"
#include "engine/input/UiRaycaster.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Vellmora::content {

namespace {

// The walk starts at the object itself, so an object counts as under itself.
bool IsUnder(const engine::GameObject* object, const engine::GameObject* ancestor) {
  for (const engine::Transform* t = object->transform(); t != nullptr; t = t->parent()) {
    if (t->gameObject() == ancestor) return true;
  }
  return false;
}

}  // namespace

void CampaignHands::Frames(int frames) {
  for (int i = 0; i < frames; ++i) {
    game_.Step();
    if (watcher) watcher();
  }
}

void CampaignHands::Wait(double seconds) {
  // Rounds to the nearest frame, with an exact half going down: 30.4 frames gives ceil(29.9) = 30,
  // 30.5 gives 30 and 30.6 gives 31. A wait of half a frame or less steps nothing.
  Frames(static_cast<int>(std::ceil(seconds / CampaignGame::FRAME_SECONDS - 0.5)));
}

bool CampaignHands::Until(const std::function<bool()>& done, double maxSeconds) {
  // Rounded up, so a positive limit shorter than a frame still allows one step.
  const int frames = static_cast<int>(std::ceil(maxSeconds / CampaignGame::FRAME_SECONDS));
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  // The loop tests before each step, so the state after the last frame needs this final look.
  return done();
}

bool CampaignHands::UntilShown(const std::string& path, double maxSeconds) {
  const ObjectPath p(path);
  return Until([&p] { return p.FindActive() != nullptr; }, maxSeconds);
}

bool CampaignHands::UntilUncovered(double maxSeconds) {
  // The dim object being active stands for the cover being down; success here means it can no
  // longer be found active.
  const ObjectPath dim("CanvasCoverManager/Dim");
  return Until([&dim] { return dim.FindActive() == nullptr; }, maxSeconds);
}

engine::GameObject* CampaignHands::Shown(const std::string& path) { return ObjectPath(path).FindActive(); }

std::string CampaignHands::TextAt(const std::string& path) {
  engine::GameObject* object = Shown(path);
  const std::string* text = object != nullptr ? ObjectPath::TextOf(*object) : nullptr;
  return text != nullptr ? *text : std::string();
}

long long CampaignHands::NumberAt(const std::string& path, long long fallback) {
  const std::string text = TextAt(path);
  long long value = 0;
  // Tells a shown 0 from a text without digits, which yields the fallback.
  bool any = false;
  for (char c : text) {
    // Skipped characters do not end the number, so "1,250" reads as 1250, "-5" as 5 and "3/10" as
    // 310. Point this at a text that holds a single number.
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) continue;
    value = value * 10 + (c - '0');
    any = true;
  }
  return any ? value : fallback;
}

bool CampaignHands::ScreenOf(engine::GameObject& target, engine::Vector2& screen) {
  // A RectTransform decides the case first; the collider branch is reached only by objects without
  // one.
  if (auto* rect = target.GetComponent<engine::RectTransform>()) {
    engine::Canvas* canvas = target.GetComponentInParent<engine::Canvas>();
    if (canvas == nullptr) return false;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the rectangle
    // wherever its pivot is.
    const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    screen = canvas->rootCanvas()->WorldToScreenPoint(centre);
    return true;
  }
  if (target.GetComponent<engine::Collider2D>() != nullptr) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return false;
    const engine::Vector3 at = camera->WorldToScreenPoint(target.transform()->position());
    screen = {at.x, at.y};
    return true;
  }
  return false;
}

bool CampaignHands::Reaches(engine::GameObject& target, engine::Vector2 screen) {
  engine::UiRaycaster* raycaster = engine::EventSystem::uiRaycaster();
  engine::GameObject* hit = raycaster != nullptr ? raycaster->RaycastUi(screen) : nullptr;
  // With no UI under the point, a UI target is missed, while an object outside the UI has nothing
  // lying over it.
  if (hit == nullptr) return target.GetComponent<engine::RectTransform>() == nullptr;
  // Both directions count: the ray may hit a label inside the target button, or a parent graphic
  // that holds the target.
  return IsUnder(hit, &target) || IsUnder(&target, hit);
}

bool CampaignHands::Aim(engine::GameObject& target, engine::Vector2& screen) {
  if (!target.activeInHierarchy()) {
    miss_ = target.name() + " is not shown";
    return false;
  }
  if (!ScreenOf(target, screen)) {
    miss_ = target.name() + " is neither on a canvas nor a collider";
    return false;
  }
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // The upper bounds are exclusive: on a screen 1080 wide the last column is 1079.
  if (screen.x < 0.0f || screen.y < 0.0f || screen.x >= w || screen.y >= h) {
    miss_ = target.name() + " is off the screen";
    return false;
  }
  return true;
}

bool CampaignHands::Tap(const std::string& path) {
  UntilUncovered();
  engine::GameObject* target = Shown(path);
  if (target == nullptr) {
    miss_ = path + " is not shown";
    return false;
  }
  return Tap(*target);
}

bool CampaignHands::Tap(engine::GameObject& target) {
  // When called through the path overload the cover has usually lifted already, and this returns
  // without stepping a frame.
  UntilUncovered();
  engine::Vector2 screen;
  if (!Aim(target, screen)) return false;
  // Only UI targets go through the raycast; a collider is tapped at its projected position.
  if (target.GetComponent<engine::RectTransform>() != nullptr && !Reaches(target, screen)) {
    miss_ = target.name() + " is covered";
    return false;
  }
  // The search includes parents, so a tap on the label of a disabled button is refused as well.
  if (auto* button = target.GetComponentInParent<engine::Button>();
      button != nullptr && !button->interactable()) {
    miss_ = target.name() + " is not interactable";
    return false;
  }
  miss_.clear();
  TapAt(screen);
  return true;
}

void CampaignHands::TapAt(engine::Vector2 screen) {
  game_.session().host().simulatedInput().Tap(screen);
  // A press and its release reach the game in two consecutive frames.
  Frames(3);
}

bool CampaignHands::Drag(engine::GameObject& from, engine::GameObject& to, double seconds) {
  UntilUncovered();
  engine::Vector2 a, b;
  // The start is tested first, so when both ends fail miss_ names the start.
  if (!Aim(from, a) || !Aim(to, b)) return false;
  miss_.clear();
  DragAt(a, b, seconds);
  return true;
}

void CampaignHands::DragAt(engine::Vector2 a, engine::Vector2 b, double seconds) {
  engine::SimulatedInput& input = game_.session().host().simulatedInput();
  input.Press(a);
  // The press gets a frame of its own, or a move queued with it reads as the press.
  Frames(1);
  // At least one step, so a drag of zero seconds still moves to its end. With 4 steps t runs 0.25,
  // 0.5, 0.75, 1, and the last move lands on b before the release there.
  const int steps = std::max(1, static_cast<int>(std::ceil(seconds / CampaignGame::FRAME_SECONDS)));
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    input.MoveTo(a + (b - a) * t);
    Frames(1);
  }
  input.Release(b);
  Frames(2);
}

void CampaignHands::Back() {
  game_.session().host().simulatedInput().PressBack();
  Frames(2);
}

}  // namespace Vellmora::content
