#pragma once
#include <functional>

namespace Vellmora {

// Runs a stand-in's answer on a worker thread, as a phone SDK answers, and
// waits for it, so a headless session stays in step frame by frame.
class ServiceThread {
 public:
  static void Deliver(const std::function<void()>& answer_);
};

}  // namespace Vellmora
