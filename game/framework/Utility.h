#pragma once
#include <algorithm>
#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "game/framework/Debug.h"
#include "game/framework/FormatArg.h"
#include "game/framework/VellmoraSDK.h"

namespace Vellmora {

// Small shared helpers: text formatting, the count-up of numbers, shuffling,
// the JSON array wrapper, platform facts and folder copying.
class Utility {
 public:
  // Composite formatting ("{0}", "{1:n0}", "{0:D2}", "{0:.##}", "{0:F2}") through
  // one shared buffer. Main thread only. A malformed format or a missing
  // argument is logged and gives the empty string.
  template <typename... Args>
  static std::string UseStringBuilder(std::string_view strFormat_, const Args&... args_) {
    const std::array<FormatArg, sizeof...(Args)> arr{FormatArg(args_)...};
    return UseStringBuilder(strFormat_, std::span<const FormatArg>(arr));
  }
  static std::string UseStringBuilder(std::string_view strFormat_, std::span<const FormatArg> args_);

  // Counts a label from start to target over 0.5 s (or nDuration_), on the
  // framework's routine host. TextT is any engine object with set_text(string);
  // a label destroyed meanwhile is skipped and onComplete_ still runs.
  template <typename TextT>
  static void AnimateNumber(TextT* text_, int nStartCount_, int nTargetCount_, bool bComma_,
                            std::function<void()> onComplete_ = {}) {
    AnimateNumber(text_, nStartCount_, nTargetCount_, 0.5f, bComma_, std::move(onComplete_));
  }
  template <typename TextT>
  static void AnimateNumber(TextT* text_, int nStartCount_, int nTargetCount_, float nDuration_, bool bComma_,
                            std::function<void()> onComplete_ = {}) {
    VellmoraSDK::Instance()->StartRoutine(AnimateNumberRoutine(engine::Ref<TextT>(text_), nStartCount_, nTargetCount_,
                                                               nDuration_, bComma_, std::move(onComplete_)));
  }
  static std::string GetAnimateNumber(int nCount_, bool bComma_);

  // Fisher-Yates over the first nLength_ elements with the engine's random source.
  template <typename T>
  static void ShuffleList(std::vector<T>& list_) {
    ShuffleList(list_, static_cast<int>(list_.size()));
  }
  template <typename T>
  static void ShuffleList(std::vector<T>& list_, int nLength_) {
    ShuffleArray(std::span<T>(list_), nLength_);
  }
  template <typename T>
  static void ShuffleArray(std::span<T> arr_) {
    ShuffleArray(arr_, static_cast<int>(arr_.size()));
  }
  template <typename T>
  static void ShuffleArray(std::span<T> arr_, int nLength_) {
    int n = std::clamp(nLength_, 0, static_cast<int>(arr_.size()));
    for (int i = 0; i < n; ++i) {
      int j = engine::Random::Range(i, n);
      std::swap(arr_[static_cast<std::size_t>(i)], arr_[static_cast<std::size_t>(j)]);
    }
  }

  // JSON arrays wrapped as {"Items": [...]}; T needs from_json / to_json.
  template <typename T>
  static std::vector<T> FromJson(const std::string& json) {
    try {
      return nlohmann::json::parse(json).at("Items").get<std::vector<T>>();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("FromJson: ") + e.what());
      return {};
    }
  }
  template <typename T>
  static std::string ToJson(const std::vector<T>& array) {
    nlohmann::json j;
    j["Items"] = array;
    return j.dump();
  }

  static std::string GetPlatformString() { return "Android"; }
  static std::string GetDeviceID();
  static void CopyAllFiles(const std::string& strFromPath_, const std::string& strDestinationPath_, bool bDelete_ = true);

 private:
  template <typename TextT>
  static engine::Routine AnimateNumberRoutine(engine::Ref<TextT> text_, int nStart, int nTarget, float nDuration,
                                              bool bComma, std::function<void()> onComplete) {
    float elapsed = 0.0f;
    while (elapsed < nDuration) {
      float t = std::clamp(elapsed / nDuration, 0.0f, 1.0f);
      float value = static_cast<float>(nStart) + static_cast<float>(nTarget - nStart) * t;
      if (TextT* label = text_.get()) label->set_text(GetAnimateNumber(static_cast<int>(value), bComma));
      co_await engine::NextFrame{};
      elapsed += engine::Time::deltaTime();
    }
    if (TextT* label = text_.get()) label->set_text(GetAnimateNumber(nTarget, bComma));
    if (onComplete) onComplete();
  }
};

}  // namespace Vellmora
