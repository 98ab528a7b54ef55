/*
 * Plays clips on a fixed pool of OpenAL sources, where one index names a source, its voice and its
 * slot. Start gets the clip's buffer from BufferFor, attaches it to the first idle source and
 * issues an id, which the other voice calls turn back into a slot, doing nothing if none is found.
 * A voice that ends by itself keeps its clip until Stop, reuse of the slot or ReleaseUnusedClips.
 */
#include "platform/backends/openal/AlMixer.h"

#include <stdexcept>
#include <string>

namespace velmo::platform {

AlMixer::AlMixer(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
  MakeCurrent();
  // Clears any earlier error, so the check below sees only what alGenSources did.
  alGetError();
  alGenSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  if (ALenum err = alGetError(); err != AL_NO_ERROR) {
    // The destructor does not run when a constructor throws, so the context and device are given
    // back here.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
    throw std::runtime_error("cannot make " + std::to_string(sources_.size()) +
                             " OpenAL sources (error " + std::to_string(err) + ")");
  }
  // Game sounds are not placed in space: every source sits on the listener.
  for (ALuint s : sources_) {
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0);
  }
}

AlMixer::~AlMixer() {
  MakeCurrent();
  alSourceStopv(static_cast<ALsizei>(sources_.size()), sources_.data());
  // OpenAL refuses to delete a buffer still attached to a source, so detaching comes before the
  // deletions.
  for (ALuint s : sources_) alSourcei(s, AL_BUFFER, 0);
  alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  for (auto& [clip, upload] : uploads_) alDeleteBuffers(1, &upload.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void AlMixer::MakeCurrent() const {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

bool AlMixer::SlotBusy(size_t slot) const {
  ALint state = AL_STOPPED;
  alGetSourcei(sources_[slot], AL_SOURCE_STATE, &state);
  // A paused source still holds its place; only an initial or stopped one is free.
  return state == AL_PLAYING || state == AL_PAUSED;
}

ALuint AlMixer::BufferFor(const ClipPtr& clip) {
  auto it = uploads_.find(clip.get());
  if (it != uploads_.end()) {
    if (!it->second.clip.expired()) return it->second.buffer;
    // Same address, a new clip: the old one's buffer is attached nowhere (voices
    // hold their clip), so it can go.
    alDeleteBuffers(1, &it->second.buffer);
    uploads_.erase(it);
  }
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const auto& pcm = clip->samples();
  // The size is in bytes: 2000 samples of 16 bits make 4000.
  alBufferData(buffer, clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  // The entry refers to the clip only weakly, so the cache never keeps a clip alive.
  uploads_.emplace(clip.get(), Upload{clip, buffer});
  return buffer;
}

VoiceId AlMixer::Start(const ClipPtr& clip, float gain, bool loop) {
  if (!clip || clip->frames() == 0) return kNoVoice;
  MakeCurrent();
  for (size_t i = 0; i < sources_.size(); ++i) {
    if (SlotBusy(i)) continue;
    ALuint buffer = BufferFor(clip);
    if (buffer == 0) return kNoVoice;
    ALuint s = sources_[i];
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(s, AL_GAIN, gain);
    alSourcePlay(s);
    // Replaces the slot's former clip only now that the source has let go of its buffer.
    voices_[i].clip = clip;
    return slots_.Issue(i);
  }
  return kNoVoice;
}

void AlMixer::Stop(VoiceId voice) {
  auto slot = slots_.Find(voice);
  if (!slot) return;
  MakeCurrent();
  alSourceStop(sources_[*slot]);
  // Detach before dropping the clip: an expired clip must mean that its buffer is attached
  // nowhere.
  alSourcei(sources_[*slot], AL_BUFFER, 0);
  voices_[*slot].clip.reset();
}

void AlMixer::SetGain(VoiceId voice, float gain) {
  auto slot = slots_.Find(voice);
  if (!slot) return;
  MakeCurrent();
  alSourcef(sources_[*slot], AL_GAIN, gain);
}

void AlMixer::SetLoop(VoiceId voice, bool loop) {
  auto slot = slots_.Find(voice);
  if (!slot) return;
  MakeCurrent();
  alSourcei(sources_[*slot], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool AlMixer::IsPlaying(VoiceId voice) const {
  auto slot = slots_.Find(voice);
  if (!slot) return false;
  MakeCurrent();
  return SlotBusy(*slot);
}

// The first pass drops the clips of ended voices, which may expire them; the second can then
// delete their buffers in the same call. A clip held elsewhere keeps its buffer.
void AlMixer::ReleaseUnusedClips() {
  MakeCurrent();
  for (size_t i = 0; i < sources_.size(); ++i) {
    if (SlotBusy(i) || !voices_[i].clip) continue;
    alSourcei(sources_[i], AL_BUFFER, 0);
    voices_[i].clip.reset();
  }
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace velmo::platform
