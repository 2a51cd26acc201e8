#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "content/stage/StageBotRun.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/lobby/TutorialManager.h"
#include "game/services/AdvertService.h"
#include "game/services/AnalyticsKit.h"
#include "game/stage/Game.h"
#include "game/ui/PopupManager.h"
#include "platform/DesktopAdvertService.h"
#include "platform/DesktopAnalyticsKit.h"
#include "support/TempDir.h"

namespace stagetest {

// The whole game as a player meets it, headless: start-up, the lobby, the
// stage through its popups, the currency bar and the desktop's sample
// adverts, driven by taps and the back key through the simulated input.
class GameFlowFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  // lessons false: a player past every lesson, for tests of other parts of the game.
  explicit GameFlowFixture(std::uint32_t seed, bool lessons = true) : seed_(seed), lessons_(lessons) {}

  void SetUp() override {
    Vellmora::AdvertService::Set(&adverts_);
    Vellmora::AnalyticsKit::Set(&analytics_);
    Boot();
  }
  void TearDown() override {
    session_.reset();
    Vellmora::AnalyticsKit::Reset();
    Vellmora::AdvertService::Reset();
  }

  // A fresh launch on the same data folder.
  void Boot() {
    session_.reset();
    StageSession::Options o = TestOptions(dir_.str(), seed_);
    o.popups = true;
    o.sound = sound_;
    o.host.display = display_;
    o.lessons = lessons_;
    session_ = std::make_unique<StageSession>(o);
    ASSERT_TRUE(session_->Boot()) << session_->error();
  }

  Vellmora::Game* game() const { return session_->scene().game; }
  static Vellmora::PopupManager* popups() { return Vellmora::PopupManager::Instance(); }
  static bool Shown(Vellmora::E_Resource e) { return popups()->IsShow(e); }
  template <typename P>
  static P* Popup(Vellmora::E_Resource e) {
    return popups()->Get<P>(e);
  }

  void Frames(int n) { session_->host().StepFrames(n, kFrame); }
  // Steps until the condition holds, at most maxSeconds of game time.
  bool Until(const std::function<bool()>& done, double maxSeconds = 10.0) {
    for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  // A finger on the button's centre, through the event system of its canvas.
  void Tap(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << button->gameObject()->name();
    engine::Canvas* canvas = button->GetComponentInParent<engine::Canvas>()->rootCanvas();
    const engine::Vector3 at = button->transform()->position();
    session_->host().simulatedInput().Tap(canvas->WorldToScreenPoint({at.x, at.y}));
    Frames(3);
  }
  // The lesson on screen, or NONE.
  static Vellmora::TutorialManager::E_Phase Lesson() {
    Vellmora::TutorialManager* t = Vellmora::TutorialManager::singletonInstance();
    return t != nullptr && Vellmora::TutorialManager::isPlaying() && t->gameObject()->activeInHierarchy()
               ? t->ePhase()
               : Vellmora::TutorialManager::E_Phase::NONE;
  }
  // Waits for the lesson and for its button to open, then taps it as a player would.
  void TapLesson(Vellmora::TutorialManager::E_Phase phase, double maxSeconds = 10.0) {
    using Vellmora::TutorialManager;
    ASSERT_TRUE(Until([phase] { return Lesson() == phase; }, maxSeconds))
        << "no lesson " << TutorialManager::PhaseName(phase)
        << "; on screen: " << TutorialManager::PhaseName(Lesson());
    TutorialManager* t = TutorialManager::singletonInstance();
    ASSERT_TRUE(Until([t] { return !t->preventClose(); }, 2.0));
    Tap(t->arrButton[static_cast<std::size_t>(phase)].get());
  }
  void Back() {
    session_->host().simulatedInput().PressBack();
    Frames(2);
  }

  testsupport::TempDir dir_;
  // Offscreen for tests that read back what was drawn.
  engine::EngineHost::Display display_ = engine::EngineHost::Display::Null;
  Vellmora::DesktopAdvertService adverts_;
  Vellmora::DesktopAnalyticsKit analytics_;
  std::unique_ptr<StageSession> session_;
  // Set before SetUp: the sound set is made and bound as in the game.
  bool sound_ = false;

 private:
  std::uint32_t seed_;
  bool lessons_;
};

}  // namespace stagetest
