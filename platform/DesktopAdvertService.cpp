/*
 * Imitates an advert service on the desktop, with the outcome chosen by a mode string from
 * ServiceModes. Load and Show each start a timed routine on the VellmoraSDK host, and Answer hands
 * the resulting events to the unit's listener; without a host the wait is skipped. Per-unit state
 * lives in _units: a successful load sets bLoaded and an accepted show uses it up, so each show
 * needs a new load. The overlay doubles as the mark that an advert is on screen.
 */
#include "platform/DesktopAdvertService.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/VellmoraSDK.h"
#include "game/services/ServiceModes.h"
#include "platform/ServiceLog.h"
#include "platform/ServiceThread.h"

namespace Vellmora {

namespace {
const char* EventName(AdvertService::E_Event e) {
  switch (e) {
    case AdvertService::E_Event::LOADED:
      return "loaded";
    case AdvertService::E_Event::LOAD_FAILED:
      return "load_failed";
    case AdvertService::E_Event::SHOW_FAILED:
      return "show_failed";
    case AdvertService::E_Event::REWARDED:
      return "rewarded";
    case AdvertService::E_Event::CLOSED:
      return "closed";
  }
  return "?";
}
// Read afresh on each call, so a changed mode applies from the next request; Load and Show keep
// one copy for their whole run.
std::string Mode() { return ServiceModes::Get(DesktopAdvertService::SERVICE); }
}  // namespace

const std::vector<std::string>& DesktopAdvertService::Modes() {
  // These strings must match the comparisons in Load, IsLoaded, Show and MakeOverlay. Load and
  // Show do not test for "fill"; it takes their default branches.
  static const std::vector<std::string> modes = {
      "fill", "no_fill", "slow", "closed_early", "reward_after_close", "show_fails", "never_answers"};
  return modes;
}

DesktopAdvertService::DesktopAdvertService() { ServiceModes::Declare(SERVICE, Modes()); }

DesktopAdvertService::~DesktopAdvertService() = default;

void DesktopAdvertService::Answer(const std::string& strUnitId_, const Listener& listener_,
                                  const std::vector<E_Event>& arrEvent_) {
  // The lambda captures by reference, so it has to run before Deliver returns.
  ServiceThread::Deliver([&] {
    for (E_Event e : arrEvent_) {
      ServiceLog::Answer(SERVICE, EventName(e), {{"unit", strUnitId_}});
      if (listener_) listener_(e);
    }
  });
}

void DesktopAdvertService::Initialize(std::function<void()> onComplete_) {
  ServiceLog::Call(SERVICE, "initialize", {{"mode", Mode()}});
  ServiceThread::Deliver([&] {
    ServiceLog::Answer(SERVICE, "initialized");
    if (onComplete_) onComplete_();
  });
}

void DesktopAdvertService::Load(E_Kind eKind_, const std::string& strUnitId_, Listener listener_) {
  const std::string mode = Mode();
  ServiceLog::Call(SERVICE, "load",
                   {{"unit", strUnitId_},
                    {"kind", eKind_ == E_Kind::REWARDED ? "rewarded" : "interstitial"},
                    {"mode", mode}});
  Unit& unit = _units[strUnitId_];
  unit.eKind = eKind_;
  // Cleared at once, so an advert from an earlier load cannot be shown while the new request is
  // pending.
  unit.bLoaded = false;
  unit.listener = std::move(listener_);
  // Numbers the request so that an outdated routine can tell. After two quick loads the count is
  // 2; the first routine wakes holding 1 and ends silently, and only the second answers.
  ++unit.nLoad;
  const float seconds = mode == "slow" ? LOAD_SECONDS * SLOW_FACTOR : LOAD_SECONDS;
  const bool fill = mode != "no_fill";
  if (VellmoraSDK* host = VellmoraSDK::singletonInstance()) {
    host->StartRoutine(LoadRoutine(strUnitId_, unit.nLoad, seconds, fill));
  } else {
    unit.bLoaded = fill;
    Answer(strUnitId_, unit.listener, {fill ? E_Event::LOADED : E_Event::LOAD_FAILED});
  }
}

// The id is taken by value because the routine outlives the caller's string.
engine::Routine DesktopAdvertService::LoadRoutine(std::string strUnitId_, uint32_t nLoad_, float fSeconds_,
                                                  bool bFill_) {
  co_await engine::WaitForSecondsRealtime{fSeconds_};
  auto it = _units.find(strUnitId_);
  if (it == _units.end() || it->second.nLoad != nLoad_) co_return;  // a newer request replaced it
  // Set before the answer, so a listener can call Show straight from LOADED.
  it->second.bLoaded = bFill_;
  Answer(strUnitId_, it->second.listener, {bFill_ ? E_Event::LOADED : E_Event::LOAD_FAILED});
}

bool DesktopAdvertService::IsLoaded(const std::string& strUnitId_) const {
  auto it = _units.find(strUnitId_);
  // No fill also covers an advert loaded before the mode changed: none is on offer now.
  const bool loaded = it != _units.end() && it->second.bLoaded && Mode() != "no_fill";
  ServiceLog::Call(SERVICE, "is_loaded", {{"unit", strUnitId_}, {"loaded", loaded}});
  return loaded;
}

void DesktopAdvertService::Show(const std::string& strUnitId_) {
  const std::string mode = Mode();
  ServiceLog::Call(SERVICE, "show", {{"unit", strUnitId_}, {"mode", mode}});
  auto it = _units.find(strUnitId_);
  if (it == _units.end() || !it->second.bLoaded || mode == "show_fails" || _goOverlay) {
    // One advert at a time, as the SDK does.
    Listener listener = it != _units.end() ? it->second.listener : Listener{};
    // A refused show leaves bLoaded as it was, so a loaded advert can still be shown later.
    Answer(strUnitId_, listener, {E_Event::SHOW_FAILED});
    return;
  }
  Unit& unit = it->second;
  // Used up from here on, whatever the mode, even if no event ever follows.
  unit.bLoaded = false;
  const bool rewarded = unit.eKind == E_Kind::REWARDED;
  std::vector<E_Event> events;
  float seconds = SAMPLE_SECONDS;
  // For a rewarded unit the default order is REWARDED, then CLOSED; "reward_after_close" turns it
  // round and "closed_early" sends CLOSED alone. Interstitials get no REWARDED in any mode.
  if (mode == "closed_early") {
    seconds = CLOSED_EARLY_SECONDS;
    events = {E_Event::CLOSED};
  } else if (mode == "reward_after_close") {
    events = {E_Event::CLOSED};
    if (rewarded) events.push_back(E_Event::REWARDED);
  } else if (mode == "never_answers") {
    // The overlay still goes away after SAMPLE_SECONDS, but the listener hears nothing.
    events = {};
  } else {
    if (mode == "slow") seconds *= SLOW_FACTOR;
    if (rewarded) events.push_back(E_Event::REWARDED);
    events.push_back(E_Event::CLOSED);
  }
  // Made before the routine starts, so a second Show during the wait is refused.
  _goOverlay = MakeOverlay(mode);
  if (VellmoraSDK* host = VellmoraSDK::singletonInstance()) {
    // The routine holds its own copy of the listener, so loading the same unit during the show
    // does not change who hears the result.
    host->StartRoutine(ShowRoutine(strUnitId_, unit.listener, seconds, std::move(events)));
  } else {
    RemoveOverlay();
    Answer(strUnitId_, unit.listener, events);
  }
}

engine::Routine DesktopAdvertService::ShowRoutine(std::string strUnitId_, Listener listener_, float fSeconds_,
                                                  std::vector<E_Event> arrEvent_) {
  co_await engine::WaitForSecondsRealtime{fSeconds_};
  // Removed before answering; otherwise a listener that shows the next advert from CLOSED would
  // get SHOW_FAILED.
  RemoveOverlay();
  Answer(strUnitId_, listener_, arrEvent_);
}

void DesktopAdvertService::RemoveOverlay() {
  if (_goOverlay) engine::Destroy(_goOverlay.get());
  // Emptied here rather than left to Destroy, since Show reads a set reference as an advert still
  // on screen.
  _goOverlay = nullptr;
}

// Banners are only logged and flagged: nothing is drawn, and the position goes no further than the
// log.
void DesktopAdvertService::ShowBanner(const std::string& strUnitId_, int32_t position_) {
  ServiceLog::Call(SERVICE, "show_banner", {{"unit", strUnitId_}, {"position", position_}});
  _bBanner = true;
}

void DesktopAdvertService::HideBanner(const std::string& strUnitId_) {
  ServiceLog::Call(SERVICE, "hide_banner", {{"unit", strUnitId_}});
  _bBanner = false;
}

engine::GameObject* DesktopAdvertService::MakeOverlay(const std::string& strMode_) {
  const int layer = engine::LayerMask::NameToLayer("UI");
  engine::Transform* parent = nullptr;
  if (engine::Runtime* rt = engine::Runtime::TryCurrent()) {
    for (engine::Canvas* canvas : rt->FindObjectsOfType<engine::Canvas>()) {
      // The last canvas on the layer wins; with none, the overlay is created without a parent.
      if (canvas->gameObject()->layer() == layer) parent = canvas->transform();
    }
  }
  engine::GameObject* go = engine::GameObject::Create("SampleAdvert", parent);
  go->set_layer(layer < 0 ? 0 : layer);
  go->AddComponent<engine::RectTransform>()->Stretch();
  go->AddComponent<engine::Image>()->set_color(engine::Color(0.08f, 0.08f, 0.12f, 0.94f));
  engine::GameObject* label = engine::GameObject::Create("Title", go->transform());
  label->AddComponent<engine::RectTransform>()->set_sizeDelta({600.0f, 120.0f});
  auto* text = label->AddComponent<engine::Text>();
  // Modes other than "fill" are named on screen, for example "Sample advert (slow)".
  text->set_text(strMode_ == "fill" ? std::string("Sample advert") : "Sample advert (" + strMode_ + ")");
  text->set_fontSize(48);
  text->set_alignment(engine::TextAnchor::MiddleCenter);
  return go;
}

}  // namespace Vellmora
