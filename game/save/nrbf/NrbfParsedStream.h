#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/save/nrbf/NrbfClassMetadata.h"
#include "game/save/nrbf/NrbfObject.h"

namespace Vellmora {

// Every library, class description and object of one stream, looked up by id.
// Filled by NrbfRecordReader; by the time a caller sees it, all references
// resolve and the root exists.
class NrbfParsedStream {
 public:
  std::int32_t rootId() const { return rootId_; }
  void set_rootId(std::int32_t id) { rootId_ = id; }

  // False when the id is taken already.
  bool AddLibrary(std::int32_t id, std::string name);
  bool HasLibrary(std::int32_t id) const { return libraries_.contains(id); }
  const std::string* FindLibrary(std::int32_t id) const;

  std::size_t AddMetadata(NrbfClassMetadata metadata);
  const NrbfClassMetadata& metadata(std::size_t index) const { return metadata_[index]; }
  const NrbfClassMetadata& MetadataOf(const NrbfObject& object) const { return metadata_[object.metadataIndex]; }

  // False when the id is taken already.
  bool AddObject(NrbfObject object);
  bool HasObject(std::int32_t id) const { return objectIndex_.contains(id); }
  const NrbfObject* FindObject(std::int32_t id) const;

 private:
  std::int32_t rootId_ = 0;
  std::unordered_map<std::int32_t, std::string> libraries_;
  std::vector<NrbfClassMetadata> metadata_;
  std::vector<NrbfObject> objects_;
  std::unordered_map<std::int32_t, std::size_t> objectIndex_;
};

}  // namespace Vellmora
