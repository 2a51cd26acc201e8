// Data bundles: deciphering a 1 MB bundle from memory, checking its hash and
// opening it, against the 16.7 ms of one frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/AssetBundleArchive.h"
#include "game/data/AssetBundleLoaderBase.h"
#include "game/data/AssetBundleUtility.h"

namespace {

using Vellmora::AssetBundleArchive;
using Vellmora::AssetBundleUtility;

// Eight 128 KB JSON-like texts: about 1 MB.
std::vector<std::uint8_t> EncipheredBundle() {
  AssetBundleArchive archive;
  for (int i = 0; i < 8; ++i) {
    std::string text;
    // The size is tested before each append, so a text ends up to 29 bytes past 131,072. Each id
    // is the offset its row starts at: 0, 25, 51, 77, so no two rows of a text are alike.
    while (text.size() < (128u << 10))
      text += R"({"id":)" + std::to_string(text.size()) + R"(,"English":"row"},)";
    archive.Add("Assets/JsonData/big/part" + std::to_string(i) + ".json", std::move(text));
  }
  std::vector<std::uint8_t> out;
  // Must be the key the timed loop deciphers with.
  AssetBundleUtility::Encrypt(archive.ToBytes(), Vellmora::AssetBundleLoaderBase::DEFAULT_DECRIPT_KEY, out);
  return out;
}

void BM_DecipherAndOpenOneMegabyte(benchmark::State& state) {
  // Built once ahead of the loop, so making and enciphering the bundle stays out of the timing.
  const std::vector<std::uint8_t> enciphered = EncipheredBundle();
  const std::string password = Vellmora::AssetBundleLoaderBase::DEFAULT_DECRIPT_KEY;
  std::vector<std::uint8_t> plain;
  for (auto _ : state) {
    AssetBundleUtility::Decrypt(enciphered, password, plain);
    // The hash covers the deciphered bytes, so Decrypt has to come first.
    std::string hash = AssetBundleUtility::HashOf(plain);
    auto archive = AssetBundleArchive::Open(plain);
    benchmark::DoNotOptimize(hash);
    benchmark::DoNotOptimize(archive);
  }
  // Counts the enciphered size once per pass, though deciphering, hashing and opening all share
  // that time.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * enciphered.size()));
}
// In this unit one frame is about 16,700.
BENCHMARK(BM_DecipherAndOpenOneMegabyte)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
