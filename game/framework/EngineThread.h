#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "game/framework/SingletonForSceneObject.h"

namespace Vellmora {

// The main-thread queue. Any thread may add work; the component runs at most
// one queued action of each kind per frame, in the order added. It is the one
// singleton that survives scene loads.
//
// The queues are process-wide so that AddThread never touches scene objects
// from a worker thread; they drain once an EngineThread exists (make it on the
// main thread at start-up). Work still queued when it is released is dropped.
class EngineThread : public SingletonForSceneObject<EngineThread> {
 public:
  using Hashtable = std::map<std::string, std::string>;

  static void AddThread(std::function<void()> callback_);
  static void AddThread(Hashtable param_, std::function<void(Hashtable&)> callback_);

  void VellmoraAwake() override;
  void Term() override;
  void Update() override;

 private:
  static inline std::mutex s_lock;
  static inline std::deque<std::function<void()>> _listEngineThread;
  static inline std::int32_t _nThreadCount = 0;
  static inline std::deque<std::function<void(Hashtable&)>> _listEngineThreadParam;
  static inline std::deque<Hashtable> _listParameter;
  static inline std::int32_t _nThreadParamCount = 0;
};

}  // namespace Vellmora
