#include "game/save/nrbf/NrbfParsedStream.h"

#include <utility>

namespace Vellmora {

bool NrbfParsedStream::AddLibrary(std::int32_t id, std::string name) {
  return libraries_.emplace(id, std::move(name)).second;
}

const std::string* NrbfParsedStream::FindLibrary(std::int32_t id) const {
  const auto found = libraries_.find(id);
  return found == libraries_.end() ? nullptr : &found->second;
}

std::size_t NrbfParsedStream::AddMetadata(NrbfClassMetadata metadata) {
  metadata_.push_back(std::move(metadata));
  return metadata_.size() - 1;
}

bool NrbfParsedStream::AddObject(NrbfObject object) {
  if (!objectIndex_.emplace(object.id, objects_.size()).second) {
    return false;
  }
  objects_.push_back(std::move(object));
  return true;
}

const NrbfObject* NrbfParsedStream::FindObject(std::int32_t id) const {
  const auto found = objectIndex_.find(id);
  return found == objectIndex_.end() ? nullptr : &objects_[found->second];
}

}  // namespace Vellmora
