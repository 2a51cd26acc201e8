#pragma once
#include <cstddef>
#include <span>
#include <vector>

namespace Vellmora::content::dsp {

// Planar float stereo buffer that voices are mixed into.
class StereoBuffer {
 public:
  explicit StereoBuffer(std::size_t frames = 0);

  std::size_t Frames() const { return left_.size(); }
  std::vector<float>& Left() { return left_; }
  std::vector<float>& Right() { return right_; }
  const std::vector<float>& Left() const { return left_; }
  const std::vector<float>& Right() const { return right_; }

  void Resize(std::size_t frames);
  // Adds a mono voice starting at frame `offset` (may be negative or run past
  // the end; only the overlapping part is mixed). Pan -1 is hard left, +1 hard
  // right, with an equal-power law so a voice keeps its loudness as it moves.
  void AddMono(std::span<const float> voice, long offset, float gain, float pan);
  void Add(const StereoBuffer& other, float gain);
  // Turns a render of `loopFrames` plus ring-out into a seamless loop: frames
  // past the loop's end are added onto its start, as a second pass would hear them.
  void FoldTail(std::size_t loopFrames);
  void Scale(float gain);
  float Peak() const;

 private:
  std::vector<float> left_;
  std::vector<float> right_;
};

}  // namespace Vellmora::content::dsp
