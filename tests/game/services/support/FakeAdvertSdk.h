#pragma once
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "game/services/AdvertService.h"

namespace gametest {

// An advertising SDK the test drives: loads fill (or not) at once, and a shown
// advert answers with the events of `onShow` (none: the test fires them with
// Fire). Answers come from a worker thread, as a phone SDK's do.
class FakeAdvertSdk : public Vellmora::AdvertService {
 public:
  bool fill = true;
  std::vector<E_Event> onShow = {E_Event::REWARDED, E_Event::CLOSED};
  std::vector<std::string> shown;  // unit ids, oldest first
  std::vector<std::string> loads;
  bool banner = false;
  std::function<void()> initialized;

  void Initialize(std::function<void()> onComplete_) override { initialized = std::move(onComplete_); }
  void Load(E_Kind, const std::string& unit, Listener listener) override {
    loads.push_back(unit);
    units_[unit].listener = listener;
    units_[unit].loaded = fill;
    FromWorker(listener, {fill ? E_Event::LOADED : E_Event::LOAD_FAILED});
  }
  bool IsLoaded(const std::string& unit) const override {
    auto it = units_.find(unit);
    return it != units_.end() && it->second.loaded;
  }
  void Show(const std::string& unit) override {
    shown.push_back(unit);
    units_[unit].loaded = false;
    FromWorker(units_[unit].listener, onShow);
  }
  void ShowBanner(const std::string&, int32_t) override { banner = true; }
  void HideBanner(const std::string&) override { banner = false; }

  // Events about the advert last shown.
  void Fire(const std::vector<E_Event>& events) { FromWorker(units_[shown.back()].listener, events); }

 private:
  struct Unit {
    Listener listener;
    bool loaded = false;
  };
  static void FromWorker(const Listener& listener, const std::vector<E_Event>& events) {
    if (!listener || events.empty()) return;
    std::thread([&] {
      for (E_Event e : events) listener(e);
    }).join();
  }
  std::map<std::string, Unit> units_;
};

}  // namespace gametest
