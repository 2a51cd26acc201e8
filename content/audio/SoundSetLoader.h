#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "content/sound/SoundSet.h"

namespace Vellmora::content {

// Makes a sound set on a worker thread of its own, so that the game shows
// while its sounds are loaded or synthesized. The game's set comes from
// Shared(); tests give their own job.
//
// Ownership: the loader owns the worker and the finished set; its destructor
// waits for the worker (a process that ends while the worker runs waits for
// it at exit). The job runs on the worker: it must touch no engine object and
// log nothing, and returns a line for the log instead (empty for none), which
// the thread that first sees the set writes.
class SoundSetLoader {
 public:
  using Job = std::function<SoundSet(std::string& logLine)>;

  // Starts the worker at once (runs the job here when no thread can be had).
  explicit SoundSetLoader(Job job);
  ~SoundSetLoader();
  SoundSetLoader(const SoundSetLoader&) = delete;
  SoundSetLoader& operator=(const SoundSetLoader&) = delete;

  // The set once the worker has finished, else null. Never blocks, allocates
  // nothing while the worker runs: cheap enough to ask every frame.
  const SoundSet* TryGet();
  // The set, waiting for the worker if need be.
  const SoundSet& Wait();

  // The game's set, through the sound cache in the cache folder (CacheFolder,
  // read on the first call): started by the first call, kept until exit.
  static SoundSetLoader& Shared();

 private:
  void Run(const Job& job);
  // Joins the worker and writes its log line, once, on the calling thread.
  void Collect();

  SoundSet set_;
  std::string logLine_;
  std::atomic<bool> done_{false};
  std::once_flag collected_;
  std::thread worker_;
};

}  // namespace Vellmora::content
