/*
 * Loads the sound set from its cache file, or makes it with the given generator and stores it when
 * Read refuses the file. Write and Read have to walk LISTS in the same order: one pass for the
 * table of names and rows of all three lists, then a second pass for the samples. Read builds the
 * set as it goes and hands it out only if the reader finishes with Ok. Key is worked out once per
 * load and used for both reading and writing.
 */
#include "content/sound/SoundCache.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <span>
#include <string_view>
#include <type_traits>

#include "content/cache/CacheKey.h"
#include "content/cache/CacheWriter.h"
#include "content/sound/ClipMastering.h"
#include "content/sound/SoundBank.h"

namespace Vellmora::content {

using engine::art::Error;
using Verdict = CacheReader::Verdict;

namespace {

constexpr std::size_t MAX_NAME = 256;
constexpr std::int32_t MAX_RATE = 384000;

// One clip of the table, as stored.
struct Row {
  std::int32_t sampleRate = 0;
  std::int32_t channels = 0;
  std::uint64_t sampleCount = 0;  // values, all channels together
  double lengthSeconds = 0.0;
};
// 4 + 4 + 8 + 8 = 24 bytes leaves no room for padding, so no undefined bytes reach the file.
// Changing a field's type or order changes the file's layout.
static_assert(std::is_trivially_copyable_v<Row> && sizeof(Row) == 24,
              "rows are stored as they lie in memory");

// The set's three lists with the names each must hold, in enumeration order.
struct List {
  // A pointer to member, so one table serves reading into one set and writing from another through
  // set.*list.clips.
  std::vector<SoundClip> SoundSet::*clips;
  std::span<const std::string_view> names;
};
constexpr std::array<List, 3> LISTS{{
    {&SoundSet::bgm, SoundBank::BGM_NAMES},
    {&SoundSet::jingles, SoundBank::JINGLE_NAMES},
    {&SoundSet::sfx, SoundBank::SFX_NAMES},
}};

// The channel test comes before the remainder, so a stored zero never becomes a divisor. A stereo
// row with 7 values is refused, as 7 % 2 leaves half a frame.
bool Valid(const Row& r) {
  return r.sampleRate > 0 && r.sampleRate <= MAX_RATE && (r.channels == 1 || r.channels == 2) &&
         r.sampleCount % static_cast<std::uint64_t>(r.channels) == 0 && std::isfinite(r.lengthSeconds);
}

}  // namespace

std::string SoundCache::FilePath(const std::string& folder) {
  // The build flavour is part of the name, so builds of different flavours sharing a folder keep
  // separate files.
  return (std::filesystem::path(folder) / ("sound-" + std::string(CacheKey::BuildFlavour()) + ".cache"))
      .string();
}

std::uint64_t SoundCache::Key() {
  CacheKey key;
  key.Text("sound").Int(KIND).Text(CacheKey::SoundGenerators());
  key.Int(ClipMastering::SAMPLE_RATE).Text("pcm s16 interleaved");
  for (const List& list : LISTS) {
    // The count goes in ahead of the names, so moving a name across the border between two lists
    // changes what is hashed even though the run of names stays the same.
    key.Int(static_cast<std::int64_t>(list.names.size()));
    for (std::string_view name : list.names) key.Text(name);
  }
  return key.value();
}

engine::art::Result<SoundSet> SoundCache::Read(const std::string& path, std::uint64_t key, Verdict* verdict) {
  CacheReader in;
  // Every refusal leaves through here, pairing the verdict with the reader's own reason. The
  // caller may pass no verdict pointer.
  auto refuse = [&](Verdict v) -> engine::art::Result<SoundSet> {
    if (verdict != nullptr) *verdict = v;
    return Error{in.reason()};
  };
  if (const Verdict v = in.Open(path, KIND, key); v != Verdict::Ok) return refuse(v);

  SoundSet set;
  std::vector<Row> rows;
  for (const List& list : LISTS) {
    std::uint32_t count = 0;
    if (!in.Get(count)) break;
    // Compared before the resize below, so a wrong count from the file never decides how much is
    // allocated.
    if (count != list.names.size()) {
      in.Fail("holds another list of clips");
      break;
    }
    std::vector<SoundClip>& clips = set.*list.clips;
    clips.resize(count);
    for (std::size_t i = 0; i < clips.size() && in.ok(); ++i) {
      Row row;
      if (!in.GetText(clips[i].name, MAX_NAME) || !in.Get(row)) break;
      // Names are matched by position, not looked up, because a clip's index is its enumeration
      // value; the right names in another order are refused.
      if (clips[i].name != list.names[i] || !Valid(row)) {
        in.Fail("holds a clip that does not fit: '" + clips[i].name + "'");
        break;
      }
      clips[i].sampleRate = row.sampleRate;
      clips[i].channels = row.channels;
      clips[i].lengthSeconds = row.lengthSeconds;
      // Kept for the second pass, since the samples start only after the table of all three lists.
      rows.push_back(row);
    }
  }
  // Runs on across the lists instead of starting again for each: with 3 music tracks and 2
  // jingles, the first jingle takes rows[3] and the first effect rows[5].
  std::size_t next = 0;
  for (const List& list : LISTS) {
    for (SoundClip& clip : set.*list.clips) {
      if (!in.ok() || next >= rows.size()) break;
      const std::uint64_t count = rows[next++].sampleCount;
      // Asked before the resize, so the stored count is checked before memory is taken for it.
      if (!in.Fits(count, sizeof(std::int16_t))) break;
      clip.samples.resize(static_cast<std::size_t>(count));
      in.Read(clip.samples.data(), clip.samples.size() * sizeof(std::int16_t));
    }
  }
  // A half-filled set is dropped here, whichever step above stopped early.
  if (in.Finish() != Verdict::Ok) return refuse(Verdict::Damaged);
  if (verdict != nullptr) *verdict = Verdict::Ok;
  return set;
}

// The set must hold the names of LISTS in their order, since Read refuses anything else.
engine::art::Status SoundCache::Write(const std::string& path, const SoundSet& set, std::uint64_t key) {
  CacheWriter out(path, KIND, key);
  for (const List& list : LISTS) {
    const std::vector<SoundClip>& clips = set.*list.clips;
    out.Put(static_cast<std::uint32_t>(clips.size()));
    for (const SoundClip& clip : clips) {
      out.PutText(clip.name);
      Row row;
      row.sampleRate = clip.sampleRate;
      row.channels = clip.channels;
      row.sampleCount = clip.samples.size();
      row.lengthSeconds = clip.lengthSeconds;
      out.Put(row);
    }
  }
  for (const List& list : LISTS) {
    for (const SoundClip& clip : set.*list.clips) {
      out.Write(clip.samples.data(), clip.samples.size() * sizeof(std::int16_t));
    }
  }
  return out.Commit();
}

SoundCache::Loaded SoundCache::LoadOrGenerate(const std::string& path) {
  return LoadOrGenerate(path, [] { return SoundBank::Generate(); });
}

SoundCache::Loaded SoundCache::LoadOrGenerate(const std::string& path,
                                              const std::function<SoundSet()>& generate) {
  Loaded out;
  if (path.empty()) {
    // The verdict keeps its initial Missing here, and Report stays silent because the path is
    // empty.
    out.reason = "caching is off";
    out.set = generate();
    return out;
  }
  const std::uint64_t key = Key();
  engine::art::Result<SoundSet> read = Read(path, key, &out.verdict);
  if (read.ok()) {
    out.set = std::move(read).value();
    return out;
  }
  out.reason = read.error();
  out.set = generate();
  // A failed store costs only the next start's time: the set just made is still returned, with the
  // error beside it.
  if (const engine::art::Status stored = Write(path, out.set, key); !stored.ok())
    out.writeError = stored.error();
  return out;
}

// A Missing verdict with a successful store gives no line; the same verdict with a write error
// does, and so does Damaged in either case.
std::string SoundCache::Report(const Loaded& loaded, const std::string& path) {
  if (path.empty() || loaded.verdict == Verdict::Ok) return {};
  // The first start, or a change to the sound code, is expected and not worth a line.
  if (loaded.verdict != Verdict::Damaged && loaded.writeError.empty()) return {};
  return "sound cache " + path + ": " + loaded.reason + "; sounds synthesized afresh" +
         (loaded.writeError.empty() ? "" : " and not stored: " + loaded.writeError);
}

}  // namespace Vellmora::content
