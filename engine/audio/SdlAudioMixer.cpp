/*
 * Plays voices on SDL_mixer channels. Open starts the audio subsystem and the device; ChunkFor
 * converts a clip to the device's format and caches it by the clip's address, so Forget has to run
 * before that address can be used by another clip. Start puts the chunk on a free channel and
 * writes the voice id into owners_, which later calls search to get back from id to channel. A
 * channel stays taken until Stop or Forget clears it, even when its sound has run out.
 */
#include "engine/audio/SdlAudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kFirstChannels = 16;

// Scales to SDL's range, where MIX_MAX_VOLUME is 128: 0.5 becomes 64.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlAudioMixer> SdlAudioMixer::Open(int frequency, int bufferFrames) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no sound: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, bufferFrames) != 0) {
    Log::Warning(std::string("no sound: ") + Mix_GetError());
    // Undoes the initialisation above, as there is no mixer object yet whose destructor would do
    // it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int f = 0;
  int ch = 0;
  Uint16 format = 0;
  // The device may have opened with other settings than those asked for, so clips are converted to
  // what it reports.
  Mix_QuerySpec(&f, &format, &ch);
  // The constructor is private, which rules out make_unique.
  auto mixer = std::unique_ptr<SdlAudioMixer>(new SdlAudioMixer(f, format, ch));
  Mix_AllocateChannels(kFirstChannels);
  mixer->owners_.assign(kFirstChannels, 0);
  return mixer;
}

SdlAudioMixer::SdlAudioMixer(int frequency, std::uint16_t format, int channels)
    : frequency_(frequency), format_(format), channels_(channels) {}

SdlAudioMixer::~SdlAudioMixer() {
  // Halts all channels first, because they read from the chunks freed next.
  Mix_HaltChannel(-1);
  for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioMixer::Chunk* SdlAudioMixer::ChunkFor(const AudioClip& clip) {
  if (auto it = chunks_.find(&clip); it != chunks_.end()) return &it->second;
  // An empty clip has no chunk, so Start returns 0 for it, the id for no voice.
  if (clip.samples() == 0) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.frequency(), format_,
                        static_cast<Uint8>(channels_), frequency_) < 0) {
    Log::Error("sound \"" + clip.name() + "\" cannot be converted: " + SDL_GetError());
    return nullptr;
  }
  const std::size_t bytes = clip.data().size() * sizeof(std::int16_t);
  Chunk c;
  // SDL converts in place and may need len_mult times the room: 2000 bytes with a multiplier of 2
  // take a 4000 byte buffer.
  c.pcm.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(c.pcm.data(), clip.data().data(), bytes);
  cvt.buf = c.pcm.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
    Log::Error("sound \"" + clip.name() + "\" cannot be converted: " + SDL_GetError());
    return nullptr;
  }
  // Cuts off the spare room, which would otherwise be played as part of the sound.
  c.pcm.resize(static_cast<std::size_t>(cvt.needed != 0 ? cvt.len_cvt : cvt.len));
  // The chunk points into our buffer; SDL frees only the chunk record.
  c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
  if (c.chunk == nullptr) {
    Log::Error("sound \"" + clip.name() + "\" cannot be loaded: " + Mix_GetError());
    return nullptr;
  }
  // Moving the vector keeps its buffer where it is, so the chunk's pointer stays good. Map
  // elements do not move either, so the returned pointer outlives later insertions.
  return &chunks_.emplace(&clip, std::move(c)).first->second;
}

int SdlAudioMixer::FreeChannel() {
  for (std::size_t i = 0; i < owners_.size(); ++i) {
    if (owners_[i] == 0) return static_cast<int>(i);
  }
  const int before = static_cast<int>(owners_.size());
  // With all 16 channels taken this makes 32 and returns 16, the first new one.
  Mix_AllocateChannels(before * 2);
  owners_.resize(static_cast<std::size_t>(before) * 2, 0);
  return before;
}

int SdlAudioMixer::ChannelOf(VoiceId voice) const {
  // Free channels hold 0, so searching for it would find one of them.
  if (voice == 0) return -1;
  auto it = std::find(owners_.begin(), owners_.end(), voice);
  return it != owners_.end() ? static_cast<int>(it - owners_.begin()) : -1;
}

void SdlAudioMixer::Preload(const AudioClip& clip) { ChunkFor(clip); }

AudioMixer::VoiceId SdlAudioMixer::Start(const AudioClip& clip, float volume, bool loop) {
  Chunk* c = ChunkFor(clip);
  if (c == nullptr) return 0;
  const int channel = FreeChannel();
  // Set before playing, or the sound would begin at the volume left by the channel's last voice.
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, c->chunk, loop ? -1 : 0) < 0) {
    Log::Warning(std::string("sound \"") + clip.name() + "\" did not start: " + Mix_GetError());
    return 0;
  }
  const VoiceId id = next_++;
  // Skips 0 when the counter wraps, since that value marks a free channel.
  if (next_ == 0) next_ = 1;
  owners_[static_cast<std::size_t>(channel)] = id;
  return id;
}

void SdlAudioMixer::Stop(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  owners_[static_cast<std::size_t>(channel)] = 0;
}

void SdlAudioMixer::SetVolume(VoiceId voice, float volume) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioMixer::SetPaused(VoiceId voice, bool paused) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  if (paused) {
    Mix_Pause(channel);
  } else {
    Mix_Resume(channel);
  }
}

void SdlAudioMixer::SetMasterVolume(float volume) { Mix_MasterVolume(MixVolume(volume)); }

void SdlAudioMixer::Forget(const AudioClip& clip) {
  auto it = chunks_.find(&clip);
  if (it == chunks_.end()) return;
  for (std::size_t i = 0; i < owners_.size(); ++i) {
    // SDL reports the last chunk played on a channel, so this compares chunks instead of voice ids
    // and clears each channel that used the clip before its memory is freed.
    if (Mix_GetChunk(static_cast<int>(i)) == it->second.chunk) {
      Mix_HaltChannel(static_cast<int>(i));
      owners_[i] = 0;
    }
  }
  Mix_FreeChunk(it->second.chunk);
  chunks_.erase(it);
}

}  // namespace engine
