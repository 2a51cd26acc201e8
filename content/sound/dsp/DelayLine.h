#pragma once
#include <cstddef>
#include <vector>

namespace Vellmora::content::dsp {

// Fixed-length circular delay: Read() returns what was written `length` samples ago.
class DelayLine {
 public:
  explicit DelayLine(std::size_t length);

  float Read() const { return buffer_[index_]; }
  void Write(float x) {
    buffer_[index_] = x;
    if (++index_ == buffer_.size()) index_ = 0;
  }

 private:
  std::vector<float> buffer_;
  std::size_t index_ = 0;
};

}  // namespace Vellmora::content::dsp
