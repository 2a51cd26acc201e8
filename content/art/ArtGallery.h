#pragma once
#include <string>

#include "content/art/ArtSet.h"
#include "engine/art/Image.h"
#include "engine/art/Status.h"

namespace Vellmora::content {

// A contact sheet of every generated picture, grouped by category, each with
// a small label: for checking the art by eye. Needs no window.
class ArtGallery {
 public:
  // Builds the whole art set and writes its sheet as a PNG file. The one call
  // behind the game's gallery option.
  static engine::art::Status WriteGallery(const std::string& path);

  static engine::art::Status Write(const ArtSet& set, const std::string& path);
  // The sheet itself. Labels are left out when no font can be found.
  static engine::art::Image Compose(const ArtSet& set);
};

}  // namespace Vellmora::content
