#pragma once
#include <string>

namespace engine::art {

// Why an art operation failed, in words fit for a log line.
struct Error {
  std::string message;
};

}  // namespace engine::art
