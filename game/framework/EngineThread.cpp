/*
 * Keeps two first-in, first-out queues, one of plain callbacks and one of callbacks with a
 * parameter table, filled by AddThread and drained by Update. The counts mirror the queue sizes
 * and the parameter list runs in step with its callbacks, so they change together under s_lock.
 */
#include "game/framework/EngineThread.h"

#include "engine/core/SceneManager.h"

namespace Vellmora {

void EngineThread::AddThread(std::function<void()> callback_) {
  std::lock_guard<std::mutex> lock(s_lock);
  _listEngineThread.push_back(std::move(callback_));
  _nThreadCount = static_cast<std::int32_t>(_listEngineThread.size());
}

void EngineThread::AddThread(Hashtable param_, std::function<void(Hashtable&)> callback_) {
  std::lock_guard<std::mutex> lock(s_lock);
  _listParameter.push_back(std::move(param_));
  _listEngineThreadParam.push_back(std::move(callback_));
  _nThreadParamCount = static_cast<std::int32_t>(_listEngineThreadParam.size());
}

void EngineThread::VellmoraAwake() {
  SingletonForSceneObject<EngineThread>::VellmoraAwake();
  engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void EngineThread::Term() {
  std::lock_guard<std::mutex> lock(s_lock);
  _listEngineThread.clear();
  _nThreadCount = 0;
  _listEngineThreadParam.clear();
  _listParameter.clear();
  _nThreadParamCount = 0;
}

void EngineThread::Update() {
  std::function<void()> action;
  {
    std::lock_guard<std::mutex> lock(s_lock);
    if (_nThreadCount > 0) {
      --_nThreadCount;
      action = std::move(_listEngineThread.front());
      _listEngineThread.pop_front();
    }
  }
  // Runs after the lock is released, since the action may call AddThread, which would deadlock on
  // the non-recursive mutex. An empty callback uses up its turn without a call.
  if (action) action();

  std::function<void(Hashtable&)> paramAction;
  Hashtable param;
  {
    std::lock_guard<std::mutex> lock(s_lock);
    if (_nThreadParamCount > 0) {
      --_nThreadParamCount;
      paramAction = std::move(_listEngineThreadParam.front());
      param = std::move(_listParameter.front());
      _listEngineThreadParam.pop_front();
      _listParameter.pop_front();
    }
  }
  if (paramAction) paramAction(param);
}

}  // namespace Vellmora
