/*
 * Runs a job on a worker thread and hands its result over once. Run stores the set and log line,
 * then raises done_; TryGet looks at that flag, while Wait simply joins. Both go through Collect,
 * whose once flag lets several callers share one join.
 */
#include "content/audio/SoundSetLoader.h"

#include <exception>
#include <system_error>

#include "content/cache/CacheFolder.h"
#include "content/sound/SoundCache.h"
#include "engine/core/Log.h"

namespace Vellmora::content {

SoundSetLoader::SoundSetLoader(Job job) {
  auto work = [this, job = std::move(job)] { Run(job); };
  try {
    worker_ = std::thread(work);
  } catch (const std::system_error&) {
    // The thread was given a copy of work, so it is still whole here. worker_ stays unjoinable and
    // Collect skips the join.
    work();  // no thread to be had: make it here
  }
}

SoundSetLoader::~SoundSetLoader() {
  // Shares Collect's flag: a set nobody asked for is joined here without logging.
  std::call_once(collected_, [this] {
    if (worker_.joinable()) worker_.join();
  });
}

void SoundSetLoader::Run(const Job& job) {
  try {
    set_ = job(logLine_);
  } catch (const std::exception& e) {
    // Out of memory, most likely: the game goes on without sounds.
    set_ = {};
    logLine_ = std::string("the sound set could not be made: ") + e.what();
  } catch (...) {
    set_ = {};
    logLine_ = "the sound set could not be made";
  }
  // Comes last: the release pairs with TryGet's acquire, so a caller that sees true also sees the
  // finished set and log line.
  done_.store(true, std::memory_order_release);
}

void SoundSetLoader::Collect() {
  std::call_once(collected_, [this] {
    if (worker_.joinable()) worker_.join();
    if (!logLine_.empty()) engine::Log::Info(logLine_);
  });
}

const SoundSet* SoundSetLoader::TryGet() {
  if (!done_.load(std::memory_order_acquire)) return nullptr;
  Collect();
  return &set_;
}

const SoundSet& SoundSetLoader::Wait() {
  Collect();
  return set_;
}

SoundSetLoader& SoundSetLoader::Shared() {
  static SoundSetLoader loader([folder = CacheFolder::Path()](std::string& logLine) {
    const std::string path = folder.empty() ? std::string() : SoundCache::FilePath(folder);
    SoundCache::Loaded loaded = SoundCache::LoadOrGenerate(path);
    logLine = SoundCache::Report(loaded, path);
    return std::move(loaded.set);
  });
  return loader;
}

}  // namespace Vellmora::content
