#pragma once
// The small synthesizer the game's sounds are made with: notes with soft
// envelopes, pitch sweeps and filtered noise, mixed onto a tape. Everything is
// deterministic (the noise is a fixed-seed generator), so every start-up makes
// the same samples.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/sound/AudioClip.h"

namespace velmo::content::sounds {

constexpr int kSampleRate = 44100;

// Equal temperament, A4 (MIDI 69) = 440 Hz.
double NoteHz(int midi);

// A mono or stereo buffer of float samples. A looping tape wraps what runs off
// its end back onto its start, so a track's last notes ring into its first
// bars and the loop has no seam.
class Tape {
 public:
  Tape(double seconds, int channels, bool loops);
  // A looping tape of `times` copies of layer, one after the other.
  static Tape Repeat(const Tape& layer, size_t times);

  size_t frames() const { return frames_; }
  int channels() const { return channels_; }
  double seconds() const { return static_cast<double>(frames_) / kSampleRate; }
  // Equal-power gains of a position from -1 (left) to 1 (right), worked out
  // once per note rather than per sample.
  struct Pan {
    explicit Pan(float position = 0);
    float left, right;
  };
  // Mixes values in from frame on; a mono tape ignores the pan.
  void AddRun(size_t frame, std::span<const float> values, const Pan& pan);
  // Scales the whole tape so its loudest sample is exactly peak, then makes
  // the clip: loudness is set here, never by clipping.
  platform::ClipPtr ToClip(std::string name, float peak) &&;
  // The same scaling, giving the clip's samples.
  std::vector<int16_t> ToPcm(float peak) &&;
  // How many frames a tape of this many seconds holds.
  static size_t FramesFor(double seconds);

 private:
  size_t frames_;
  int channels_;
  bool loops_;
  std::vector<float> samples_;
};

// One harmonic of a tone: a whole multiple of the pitch (1 to 8; AddNote throws
// std::invalid_argument for any other) and its share of the level.
struct Partial {
  int multiple = 1;
  float gain = 1;
};

// The colour and envelope of an instrument.
struct Tone {
  std::vector<Partial> partials{{1, 1}};
  double attack = 0.005;  // seconds, smoothstep rise
  double decay = 0;       // exponential time constant, seconds; 0 holds the level
  double release = 0.05;  // seconds of fade after the note's length
  double detuneCents = 0; // a second, slightly detuned copy for width; 0 for none
};

// A note of fixed pitch starting at `start` seconds.
void AddNote(Tape& tape, const Tone& tone, double start, double length, double hz, float gain, float pan = 0);

// A tone whose pitch glides exponentially from hz0 to hz1.
struct Sweep {
  double hz0 = 440, hz1 = 440;
  double start = 0, length = 0.1;
  float gain = 0.5f;
  double attack = 0.005, release = 0.05;
  std::vector<Partial> partials{{1, 1}};
};
void AddSweep(Tape& tape, const Sweep& sweep);

// Noise through a low-pass filter whose cut-off glides from cutoff0 to cutoff1,
// decaying exponentially with time constant `decay`.
struct NoiseBurst {
  double start = 0, length = 0.2;
  float gain = 0.3f;
  double cutoff0 = 2000, cutoff1 = 500;
  double attack = 0.002, decay = 0.1;
  uint32_t seed = 1;
};
void AddNoise(Tape& tape, const NoiseBurst& burst);

}  // namespace velmo::content::sounds
