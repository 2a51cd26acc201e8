#pragma once

namespace Vellmora {

// The merge inventory of the four abilities. So far only its loading entry
// point; the records and their files come with the saving work.
class MergeData {
 public:
  void Initialize();
};

}  // namespace Vellmora
