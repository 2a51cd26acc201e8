/*
 * Runs one StageSession at a time on a clock made of the start time plus the frames stepped, with
 * closed hours added through the clock's offset. Launch, Relaunch and Reinstall all end in Boot,
 * which makes a new session and, if it starts, its bot; Step needs a session made there.
 */
#include "content/campaign/CampaignGame.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "content/stage/StageBot.h"
#include "engine/core/SystemClock.h"

namespace Vellmora::content {

CampaignGame::CampaignGame(Options options) : options_(std::move(options)) {
  clockOffsetBefore_ = engine::SystemClock::offset();
  clockStart_ = engine::SystemClock::UtcNowSeconds();
  // Runs repeat exactly: the clock moves with the frames, not with this machine's speed.
  engine::SystemClock::SetSource([this] { return clockStart_ + playedSeconds_; });
}

CampaignGame::~CampaignGame() {
  bot_ = nullptr;
  session_.reset();
  // The source captures this, so it must be gone before the object is.
  engine::SystemClock::SetSource(nullptr);
  engine::SystemClock::Advance(clockOffsetBefore_ - engine::SystemClock::offset());
}

bool CampaignGame::Launch() { return Boot(); }

bool CampaignGame::Relaunch(double closedSeconds) {
  bot_ = nullptr;
  // The session's end sends the quit, as closing the app does.
  session_.reset();
  // Advanced between the two sessions, so the old one shuts down before the gap and the new one
  // starts after it.
  engine::SystemClock::Advance(closedSeconds);
  return Boot();
}

bool CampaignGame::Reinstall(double closedSeconds) {
  bot_ = nullptr;
  session_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(options_.dataDir, ignored);
  engine::SystemClock::Advance(closedSeconds);
  return Boot();
}

bool CampaignGame::Boot() {
  StageSession::Options so;
  so.host.runtime.dataDir = options_.dataDir;
  so.host.runtime.assetsDir = options_.assetsDir;
  // With seed 1 the launches get 1, 7920, 15839: they differ from one another, yet a rerun gets
  // the same ones.
  so.host.runtime.seed = options_.seed + static_cast<std::uint32_t>(launches_) * 7919u;
  so.popups = true;
  session_ = std::make_unique<StageSession>(so);
  ++launches_;
  if (!session_->Boot()) {
    error_ = session_->error();
    return false;
  }
  bot_ = session_->AttachBot();
  bot_->set_enabled(false);
  return true;
}

void CampaignGame::Step() {
  session_->host().Step(FRAME_SECONDS);
  playedSeconds_ += FRAME_SECONDS;
}

}  // namespace Vellmora::content
