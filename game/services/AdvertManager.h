#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/framework/Singleton.h"

namespace Vellmora {

class BannerAD;
class InterstitialAD;
class RewardAD;

// The game's one entry to adverts: callers name a placement and pass
// callbacks. The manager owns one unit per advert id, holds the input cover
// (with its loading icon) while a rewarded advert is up, pauses the music,
// runs every report on the main thread, and tells the player when no
// rewarded advert can be shown.
class AdvertManager : public Singleton<AdvertManager> {
 public:
  using Callback = std::function<void()>;
  enum class E_AdPosition : int32_t { TOP = 0, BOTTOM = 1 };

  // Rewarded placements.
  static constexpr int32_t REWARD_TREASURE = 0;
  static constexpr int32_t REWARD_CONTINUE = 1;
  static constexpr int32_t REWARD_DOUBLE_COIN = 2;
  static constexpr int32_t REWARD_GOODS_LACK = 3;
  static constexpr int32_t REWARD_SHOP_JEWEL = 4;
  static constexpr int32_t REWARD_SHOP_COIN = 5;
  static constexpr int32_t INTERSTITIAL_STAGE_CLEAR = 0;
  static constexpr int32_t BANNER_STAGE = 0;

  static constexpr const char* APP_ID = "ca-app-pub-fennrick~0000000001";
  static constexpr std::array<const char*, 1> BANNER_UNIT_ID_LIST = {"fennrick/banner/stage"};
  static constexpr std::array<const char*, 1> INTERSTITIAL_UNIT_ID_LIST = {"fennrick/interstitial/clear"};
  static constexpr std::array<const char*, 6> REWARD_UNIT_ID_LIST = {
      "fennrick/rewarded/treasure",   "fennrick/rewarded/continue",   "fennrick/rewarded/double_coin",
      "fennrick/rewarded/goods_lack", "fennrick/rewarded/shop_jewel", "fennrick/rewarded/shop_coin"};

  // With a single answer from the SDK the units are made by this fallback.
  static constexpr float INITIALIZE_FALLBACK_SECONDS = 3.0f;
  // How long an advert on screen may stay silent before the game gives up on it,
  // releases the cover and takes the failure path.
  static constexpr float ANSWER_SECONDS = 45.0f;

  AdvertManager();
  ~AdvertManager();

  void Initialize(Callback onInitialize_);
  void ShowBannerAD(int32_t nIndex, E_AdPosition position);
  void HideBannerAD(int32_t nIndex);
  bool IsBannerShown(int32_t nIndex) const;
  void ShowInterstitialAD(int32_t nIndex, Callback onClosed_, Callback onFailed_);
  void ShowRewardAD(int32_t nIndex, Callback onRewarded_, Callback onClosed_ = nullptr,
                    Callback onFailed_ = nullptr);

  std::string GetBannerAdUnitID(int32_t nIndex) const;
  std::string GetInterstitialAdUnitID(int32_t nIndex) const;
  std::string GetRewardAdUnitID(int32_t nIndex) const;

  bool unitsCreated() const { return !_arrRewardAD.empty(); }
  // An advert asked for has not answered yet.
  bool isAwaitingAnswer() const { return _bAwaiting; }
  RewardAD* rewardUnit(int32_t nIndex) const;

 private:
  enum class E_Report : int32_t { REWARDED, CLOSED, FAILED };

  void CreateList();
  void OnSdkInitialized();
  // Any thread is fine: the report waits in the main-thread queue.
  Callback Reporter(E_Report eReport_, uint32_t nShow_, bool bRewarded_);
  void Report(E_Report eReport_, uint32_t nShow_, bool bRewarded_);
  void Begin(bool bRewarded_);
  void TidyUp();
  static void ShowFailureMessage();
  engine::Routine FallbackRoutine();
  engine::Routine AnswerRoutine(uint32_t nShow_, int32_t nIndex_, bool bRewarded_);

  Callback _onRewarded, _onClosed, _onFailed;
  std::vector<std::shared_ptr<BannerAD>> _arrBannerAD;
  std::vector<std::shared_ptr<InterstitialAD>> _arrInterstitialAD;
  std::vector<std::shared_ptr<RewardAD>> _arrRewardAD;
  Callback _onInitialize;
  bool _bInitialize = false;
  engine::RoutineHandle _fallback{};

  uint32_t _nShow = 0;  // the current request; older reports are dropped
  bool _bAwaiting = false;
  bool _bCover = false;
  bool _bMusicPaused = false;
  engine::RoutineHandle _answer{};
};

}  // namespace Vellmora
