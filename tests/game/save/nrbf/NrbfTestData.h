#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/save/nrbf/NrbfDateTime.h"
#include "game/save/nrbf/NrbfList.h"
#include "game/save/nrbf/NrbfMergeAbility.h"
#include "game/save/nrbf/NrbfTimerItem.h"

namespace nrbf_test {

using Bytes = std::vector<std::uint8_t>;

// The reference streams written by a standard BinaryFormatter, their JSON
// descriptions, and helpers shared by the codec's tests.
class NrbfTestData {
 public:
  enum class Graph { MergeAbility, TimerList, DateTime };

  struct Reference {
    const char* name;  // file name without extension
    Graph graph;
  };

  static const std::vector<Reference>& References();
  static Bytes Load(std::string_view name);
  static nlohmann::json Sidecar(std::string_view name);

  static std::int32_t AbilityValue(const nlohmann::json& value);
  static Vellmora::NrbfMergeAbility MergeAbility(const nlohmann::json& sidecar);
  static Vellmora::NrbfList<Vellmora::NrbfTimerItem> TimerList(const nlohmann::json& sidecar);
  static Vellmora::NrbfDateTime DateTime(const nlohmann::json& sidecar);

  // Reads the bytes with the reader of the graph; returns the error, empty on success.
  static std::string ReadError(Graph graph, const Bytes& bytes);
  // Writes the content of a sidecar with the writer of the graph.
  static Bytes WriteSidecar(Graph graph, const nlohmann::json& sidecar);

  // Offset of the first occurrence of pattern; fails the test if there is none.
  static std::size_t Find(const Bytes& bytes, const Bytes& pattern, std::size_t from = 0);
  static Bytes Int32Bytes(std::int32_t value);
};

}  // namespace nrbf_test
