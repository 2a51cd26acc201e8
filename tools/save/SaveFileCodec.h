#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/nrbf/NrbfResult.h"
#include "tools/save/SaveGraph.h"

namespace Vellmora::savetool {

// Save files to and from their graphs through the game's own reader and
// writer, so that the tool accepts exactly what the game accepts. Every
// refusal of a stream starts with the byte offset it was found at
// ("offset 123: ...").
class SaveFileCodec {
 public:
  // The kind the game files under this name: "MergeAbilityData_<KIND>.dat" for
  // the four merge boards, and the timer service's "DateTime.dat" and
  // "SerializableList`1.dat". None for any other name.
  static std::optional<SaveGraph::Kind> KindOfFileName(std::string_view fileName);

  // Reads with the game's reader of the kind. Without a kind, the class of
  // the stream's root object picks the reader.
  static NrbfResult<SaveGraph> Read(std::span<const std::uint8_t> bytes,
                                    std::optional<SaveGraph::Kind> kind = std::nullopt);
  // Loads the file first as the game's store does: a file that is not a
  // regular file, is empty or is too big for a save is refused before reading.
  static NrbfResult<SaveGraph> ReadFile(const std::string& path, std::optional<SaveGraph::Kind> kind);

  // The bytes the game's writer makes for the graph. The game names one
  // library only; a graph filed under another one is refused.
  static NrbfResult<std::vector<std::uint8_t>> Write(const SaveGraph& graph);

  // One line about the content: "MergeAbilityData POWER, 3 items".
  static std::string Describe(const SaveGraph& graph);
};

}  // namespace Vellmora::savetool
