#pragma once
#include <string>
#include <vector>

#include "content/art/ArtJob.h"

namespace Vellmora::content {

// The list of every picture of the game, gathered from the drawers of each
// group. Order matters: it is the order of the art set and of the gallery.
class ArtCatalog {
 public:
  // Every picture of the game.
  static ArtCatalog Everything();

  ArtJob& Add(std::string name, ArtCategory category, int width, int height,
              std::function<void(engine::art::Image&)> draw);
  const std::vector<ArtJob>& jobs() const { return jobs_; }
  std::vector<ArtJob>& jobs() { return jobs_; }

 private:
  std::vector<ArtJob> jobs_;
};

}  // namespace Vellmora::content
