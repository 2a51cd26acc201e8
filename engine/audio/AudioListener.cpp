/*
 * Forwards the global pause and volume to whichever AudioSystem is current and holds no state
 * itself; without one, the setters do nothing and the getters report unpaused and full volume.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

bool AudioListener::pause() {
  AudioSystem* s = AudioSystem::Current();
  return s != nullptr && s->paused();
}

void AudioListener::set_pause(bool paused) {
  if (AudioSystem* s = AudioSystem::Current()) s->set_paused(paused);
}

float AudioListener::volume() {
  AudioSystem* s = AudioSystem::Current();
  return s != nullptr ? s->volume() : 1.0f;
}

void AudioListener::set_volume(float volume) {
  if (AudioSystem* s = AudioSystem::Current()) s->set_volume(volume);
}

}  // namespace engine
