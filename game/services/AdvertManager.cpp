/*
 * Shows banners, interstitials and rewarded adverts and passes the outcome to the caller's
 * callbacks. A full-screen request stores its callbacks, and Begin gives it a new number in
 * _nShow, raises the cover for a rewarded advert and pauses the music. The unit gets callbacks
 * made by Reporter, which queue Report on the main thread; Report drops those whose number is out
 * of date, undoes Begin through TidyUp and then runs the matching callback. AnswerRoutine reports
 * the failure itself when no answer comes in time.
 */
#include "game/services/AdvertManager.h"

#include "engine/core/Routine.h"
#include "game/audio/BGMPlayer.h"
#include "game/audio/SoundManager.h"
#include "game/data/StringId.h"
#include "game/framework/Debug.h"
#include "game/framework/EngineThread.h"
#include "game/framework/VellmoraSDK.h"
#include "game/lobby/CoverManager.h"
#include "game/lobby/Lobby.h"
#include "game/services/AdvertService.h"
#include "game/services/BannerAD.h"
#include "game/services/InterstitialAD.h"
#include "game/services/RewardAD.h"

namespace Vellmora {

namespace {
// The upper bound is exclusive: with the six rewarded ids, 5 gives the last one, while -1 and 6
// give an empty string.
template <typename List>
std::string IdAt(const List& list, int32_t nIndex) {
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= list.size()) return {};
  return list[static_cast<std::size_t>(nIndex)];
}
// The list keeps ownership. Until CreateList has run the lists are empty, so UnitAt gives null,
// HideBannerAD does nothing and IsBannerShown is false.
template <typename T>
T* UnitAt(const std::vector<std::shared_ptr<T>>& list, int32_t nIndex) {
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(nIndex)].get();
}
}  // namespace

AdvertManager::AdvertManager() = default;
AdvertManager::~AdvertManager() = default;

void AdvertManager::Initialize(Callback onInitialize_) {
  _bInitialize = false;
  _onInitialize = std::move(onInitialize_);
  if (AdvertService* sdk = AdvertService::Current()) {
    sdk->Initialize([this] { EngineThread::AddThread([this] { OnSdkInitialized(); }); });
  }
  // Started even without an SDK; it then creates the units and runs the callback, unless a show
  // call gets there first.
  _fallback = VellmoraSDK::Instance()->StartRoutine(FallbackRoutine());
}

void AdvertManager::OnSdkInitialized() {
  if (&Instance() != this) return;
  // The first answer only sets the flag; a second one creates the units and stops the fallback.
  if (!_bInitialize) {
    _bInitialize = true;
    return;
  }
  CreateList();
  if (VellmoraSDK* host = VellmoraSDK::singletonInstance(); host && _fallback.IsRunning())
    host->StopRoutine(_fallback);
}

engine::Routine AdvertManager::FallbackRoutine() {
  co_await engine::WaitForSecondsRealtime{INITIALIZE_FALLBACK_SECONDS};
  CreateList();
}

// Can be called repeatedly: a list is filled only while empty, so existing units keep their state.
// SDK answer, fallback and show calls all end here, and whichever comes first runs the waiting
// initialise callback.
void AdvertManager::CreateList() {
  if (_arrBannerAD.empty()) {
    for (const char* id : BANNER_UNIT_ID_LIST) {
      _arrBannerAD.push_back(std::make_shared<BannerAD>());
      _arrBannerAD.back()->SetAdUnitID(id);
    }
  }
  if (_arrInterstitialAD.empty()) {
    for (const char* id : INTERSTITIAL_UNIT_ID_LIST) {
      _arrInterstitialAD.push_back(std::make_shared<InterstitialAD>());
      _arrInterstitialAD.back()->SetAdUnitID(id);
    }
  }
  if (_arrRewardAD.empty()) {
    for (const char* id : REWARD_UNIT_ID_LIST) {
      _arrRewardAD.push_back(std::make_shared<RewardAD>());
      _arrRewardAD.back()->SetAdUnitID(id);
    }
  }
  if (_onInitialize) {
    // Moved out and cleared before the call, so it runs once and may itself call Initialize with a
    // new callback.
    Callback done = std::move(_onInitialize);
    _onInitialize = nullptr;
    done();
  }
}

void AdvertManager::ShowBannerAD(int32_t nIndex, E_AdPosition position) {
  CreateList();
  if (BannerAD* banner = UnitAt(_arrBannerAD, nIndex)) banner->ShowAD(static_cast<int32_t>(position));
}

void AdvertManager::HideBannerAD(int32_t nIndex) {
  if (BannerAD* banner = UnitAt(_arrBannerAD, nIndex)) banner->HideAD();
}

bool AdvertManager::IsBannerShown(int32_t nIndex) const {
  const BannerAD* banner = UnitAt(_arrBannerAD, nIndex);
  return banner != nullptr && banner->isShown();
}

RewardAD* AdvertManager::rewardUnit(int32_t nIndex) const { return UnitAt(_arrRewardAD, nIndex); }

// Taking a new number makes late reports of the previous advert stale. _bMusicPaused keeps a
// second show from pausing again, so the single Resume in TidyUp matches a single Pause.
void AdvertManager::Begin(bool bRewarded_) {
  ++_nShow;
  _bAwaiting = true;
  if (bRewarded_) {
    if (CoverManager* cover = CoverManager::singletonInstance()) {
      cover->ShowImmediately(CoverManager::E_Type::AD, true);
      _bCover = true;
    }
  }
  if (SoundManager* sound = SoundManager::singletonInstance(); sound && !_bMusicPaused) {
    sound->bgm()->Pause();
    _bMusicPaused = true;
  }
}

void AdvertManager::ShowInterstitialAD(int32_t nIndex, Callback onClosed_, Callback onFailed_) {
  _onClosed = std::move(onClosed_);
  _onFailed = std::move(onFailed_);
  _onRewarded = nullptr;
  CreateList();
  Begin(false);
  const uint32_t show = _nShow;
  InterstitialAD* unit = UnitAt(_arrInterstitialAD, nIndex);
  if (unit == nullptr) {
    Report(E_Report::FAILED, show, false);
    return;
  }
  if (VellmoraSDK* host = VellmoraSDK::singletonInstance())
    _answer = host->StartRoutine(AnswerRoutine(show, nIndex, false));
  // The two kinds of unit take their callbacks in different orders: failed, closed here, but
  // rewarded, failed, closed in ShowRewardAD. All have the same type, so a swap would still
  // compile.
  unit->ShowAD(Reporter(E_Report::FAILED, show, false), Reporter(E_Report::CLOSED, show, false));
}

void AdvertManager::ShowRewardAD(int32_t nIndex, Callback onRewarded_, Callback onClosed_,
                                 Callback onFailed_) {
  _onRewarded = std::move(onRewarded_);
  _onClosed = std::move(onClosed_);
  _onFailed = std::move(onFailed_);
  CreateList();
  Begin(true);
  const uint32_t show = _nShow;
  RewardAD* unit = UnitAt(_arrRewardAD, nIndex);
  if (unit == nullptr) {
    Debug::LogWarning("AdvertManager: no rewarded placement " + std::to_string(nIndex));
    EngineThread::AddThread(Reporter(E_Report::FAILED, show, true));
    return;
  }
  if (VellmoraSDK* host = VellmoraSDK::singletonInstance())
    _answer = host->StartRoutine(AnswerRoutine(show, nIndex, true));
  unit->ShowAD(Reporter(E_Report::REWARDED, show, true), Reporter(E_Report::FAILED, show, true),
               Reporter(E_Report::CLOSED, show, true));
}

AdvertManager::Callback AdvertManager::Reporter(E_Report eReport_, uint32_t nShow_, bool bRewarded_) {
  return [this, eReport_, nShow_, bRewarded_] {
    EngineThread::AddThread([this, eReport_, nShow_, bRewarded_] { Report(eReport_, nShow_, bRewarded_); });
  };
}

// One rewarded show can report twice: REWARDED runs its callback and leaves _onClosed for the
// CLOSED that follows. If the reward callback starts another advert, _nShow moves from, say, 4 to
// 5 and the CLOSED of 4 is dropped.
void AdvertManager::Report(E_Report eReport_, uint32_t nShow_, bool bRewarded_) {
  if (&Instance() != this || nShow_ != _nShow) return;
  // Comes before the callback, which may start a new advert; tidying afterwards would take down
  // that advert's cover and timer.
  TidyUp();
  Callback run;
  switch (eReport_) {
    case E_Report::REWARDED:
      run = std::move(_onRewarded);
      _onRewarded = nullptr;
      break;
    case E_Report::CLOSED:
      run = std::move(_onClosed);
      _onClosed = nullptr;
      break;
    case E_Report::FAILED:
      // A failed show ends the request: nothing it asked for may run later.
      _onRewarded = nullptr;
      _onClosed = nullptr;
      run = std::move(_onFailed);
      _onFailed = nullptr;
      // The player asked for a rewarded advert and is owed a word; an
      // interstitial the player never asked for fails silently.
      if (bRewarded_) ShowFailureMessage();
      break;
  }
  if (run) run();
}

void AdvertManager::TidyUp() {
  _bAwaiting = false;
  if (_bCover) {
    _bCover = false;
    if (CoverManager* cover = CoverManager::singletonInstance()) cover->Hide(CoverManager::E_Type::AD);
  }
  if (_bMusicPaused) {
    _bMusicPaused = false;
    if (SoundManager* sound = SoundManager::singletonInstance()) sound->bgm()->Resume();
  }
  if (VellmoraSDK* host = VellmoraSDK::singletonInstance(); host && _answer.IsRunning())
    host->StopRoutine(_answer);
}

engine::Routine AdvertManager::AnswerRoutine(uint32_t nShow_, int32_t nIndex_, bool bRewarded_) {
  co_await engine::WaitForSecondsRealtime{ANSWER_SECONDS};
  // A new show overwrites _answer without stopping the older routine; the number check ends that
  // one here.
  if (&Instance() != this || nShow_ != _nShow || !_bAwaiting) co_return;
  Debug::LogWarning("AdvertManager: the advert did not answer; giving up on it");
  LoadedAD* unit = bRewarded_ ? static_cast<LoadedAD*>(UnitAt(_arrRewardAD, nIndex_))
                              : static_cast<LoadedAD*>(UnitAt(_arrInterstitialAD, nIndex_));
  if (unit != nullptr) unit->Abandon();
  // Without this reset, TidyUp would find this routine running and stop it from within itself.
  _answer = engine::RoutineHandle{};  // this routine; it ends on its own
  Report(E_Report::FAILED, nShow_, bRewarded_);
}

void AdvertManager::ShowFailureMessage() { Lobby::ShowMessage(StringId::AD_NOT_READY); }

std::string AdvertManager::GetBannerAdUnitID(int32_t nIndex) const {
  return IdAt(BANNER_UNIT_ID_LIST, nIndex);
}
std::string AdvertManager::GetInterstitialAdUnitID(int32_t nIndex) const {
  return IdAt(INTERSTITIAL_UNIT_ID_LIST, nIndex);
}
std::string AdvertManager::GetRewardAdUnitID(int32_t nIndex) const {
  return IdAt(REWARD_UNIT_ID_LIST, nIndex);
}

}  // namespace Vellmora
