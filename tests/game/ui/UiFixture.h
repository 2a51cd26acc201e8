/*
 * Gives each UI test its own engine host, a fresh data folder and renewed game singletons, and
 * takes them down again afterwards. Tests bind popup templates after SetUp and then advance time
 * by stepping frames.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/host/EngineHost.h"
#include "engine/ui/Canvas.h"
#include "game/framework/ResourceManager.h"
#include "game/framework/support/RecordingAnalyticsKit.h"
#include "game/save/PrefsManager.h"
#include "game/save/SkillManager.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AdvertManager.h"
#include "game/services/AnalyticsManager.h"
#include "support/TempDir.h"

namespace gametest {

// A headless world with every engine service and the game's process-wide
// state put back, plus a canvas on the UI layer for the popup host.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineHost::Options o;
    o.runtime.dataDir = dir_.str();
    o.runtime.assetsDir = FENNRICK_ASSETS_DIR;
    // Fixed seed and language keep random draws and texts the same from run to run.
    o.runtime.seed = 12345;
    o.runtime.language = "en";
    host_ = std::make_unique<engine::EngineHost>(o);
    Vellmora::PrefsManager::SetUID("uid");
    Vellmora::UserInfoManager::Instance().NewInstance();
    Vellmora::SkillManager::Instance().NewInstance();
    Vellmora::AdvertManager::Instance().NewInstance();
    Vellmora::AnalyticsKit::Set(&analytics_);
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->set_layer(5);
    canvas->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    // The host goes first, while the recording kit is still registered and alive; the kit is then
    // unregistered before the member it points to is destroyed.
    host_.reset();
    Vellmora::AnalyticsKit::Reset();
    Vellmora::PrefsManager::Reset();
  }

  void Bind(Vellmora::E_Resource e, engine::Template t) {
    auto& slots = Vellmora::ResourceManager::Instance()->arrResouce;
    const auto i = static_cast<std::size_t>(e);
    // Slots are indexed by the enum's value, so the list grows on demand: binding value 7 in an
    // empty list makes 8 slots. Binding again replaces the template.
    if (slots.size() <= i) slots.resize(i + 1);
    slots[i] = std::move(t);
  }
  void Frames(int n, double dt = 1.0 / 60.0) { host_->StepFrames(n, dt); }
  engine::EngineHost& host() { return *host_; }

  testsupport::TempDir dir_;
  std::unique_ptr<engine::EngineHost> host_;
  RecordingAnalyticsKit analytics_;
};

}  // namespace gametest
