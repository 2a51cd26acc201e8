// libFuzzer entry for the save-file reader: any input goes through all three
// graph readers. Besides crashes and sanitizer reports, it checks that
// whatever is accepted can be written again, and that the written stream
// reads back to the same thing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "game/save/nrbf/NrbfReader.h"
#include "game/save/nrbf/NrbfWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

template <class T, class Read, class Write>
void CheckGraph(std::span<const std::uint8_t> input, Read read, Write write) {
  auto first = read(input);
  if (!first.ok()) {
    if (first.error().empty()) {
      std::abort();  // a refusal must say why
    }
    return;
  }
  auto written = write(first.value());
  if (!written.ok()) {
    std::abort();
  }
  auto second = read(std::span<const std::uint8_t>(written.value()));
  if (!second.ok()) {
    std::abort();
  }
  auto rewritten = write(second.value());
  if (!rewritten.ok() || rewritten.value() != written.value()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Vellmora;
  const std::span<const std::uint8_t> input(data, size);
  CheckGraph<NrbfMergeAbility>(input, &NrbfReader::ReadMergeAbility, &NrbfWriter::WriteMergeAbility);
  CheckGraph<NrbfList<NrbfTimerItem>>(input, &NrbfReader::ReadTimerList, &NrbfWriter::WriteTimerList);
  CheckGraph<NrbfDateTime>(input, &NrbfReader::ReadDateTime, &NrbfWriter::WriteDateTime);
  return 0;
}
