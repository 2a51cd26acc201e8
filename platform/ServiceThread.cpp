/*
 * Runs a callback on a new thread and blocks until it returns.
 */
#include "platform/ServiceThread.h"

#include <thread>

namespace Vellmora {

void ServiceThread::Deliver(const std::function<void()>& answer_) {
  if (!answer_) return;
  std::thread worker(answer_);
  worker.join();
}

}  // namespace Vellmora
