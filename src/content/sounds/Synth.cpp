#include "content/sounds/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace velmo::content::sounds {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Below this a decaying note is inaudible and its tail is not worth rendering.
constexpr double kSilentLevel = 1e-4;
constexpr float kSecondsPerSample = 1.0f / kSampleRate;

// Notes are rendered in blocks of float samples whose values do not depend on
// each other, so the loops vectorise.
constexpr size_t kBlock = 64;
using Block = std::array<float, kBlock>;

// A sine of fixed frequency: each block rotates the block's starting angle by a
// table of offsets, so there is no trigonometry per sample and no chain from
// one sample to the next.
class BlockOscillator {
 public:
  explicit BlockOscillator(double hz) {
    const double w = kTwoPi * hz / kSampleRate;
    for (size_t k = 0; k < kBlock; ++k) {
      offsetCos_[k] = static_cast<float>(std::cos(w * static_cast<double>(k)));
      offsetSin_[k] = static_cast<float>(std::sin(w * static_cast<double>(k)));
    }
    stepCos_ = std::cos(w * kBlock);
    stepSin_ = std::sin(w * kBlock);
  }
  // The sine and cosine of this block's angles; then moves on a block.
  void Fill(Block& sine, Block& cosine) {
    const auto s = static_cast<float>(s_), c = static_cast<float>(c_);
    for (size_t k = 0; k < kBlock; ++k) {
      sine[k] = s * offsetCos_[k] + c * offsetSin_[k];
      cosine[k] = c * offsetCos_[k] - s * offsetSin_[k];
    }
    const double nextC = c_ * stepCos_ - s_ * stepSin_;
    s_ = c_ * stepSin_ + s_ * stepCos_;
    c_ = nextC;
  }

 private:
  Block offsetCos_, offsetSin_;
  double stepCos_, stepSin_;
  double c_ = 1, s_ = 0;  // the block's start, kept in double so it does not drift
};

// A tone's harmonic levels by multiple, so the per-sample loop is a plain sum.
constexpr int kMaxMultiple = 8;
using HarmonicGains = std::array<float, kMaxMultiple + 1>;

HarmonicGains GainsOf(const std::vector<Partial>& partials, int& highest) {
  HarmonicGains gains{};
  highest = 0;
  for (const Partial& p : partials) {
    if (p.multiple < 1 || p.multiple > kMaxMultiple)
      throw std::invalid_argument("harmonic " + std::to_string(p.multiple) + " is outside 1 to " +
                                  std::to_string(kMaxMultiple));
    gains[static_cast<size_t>(p.multiple)] += p.gain;
    highest = std::max(highest, p.multiple);
  }
  return gains;
}

// Adds the tone's harmonics of a block of angles x to out, from the recurrence
// sin((n+1)x) = 2 cos(x) sin(nx) - sin((n-1)x).
void AddHarmonics(const Block& sine, const Block& cosine, const HarmonicGains& gains, int highest, Block& out) {
  Block prev{}, cur = sine;
  for (int n = 1; n <= highest; ++n) {
    const float g = gains[static_cast<size_t>(n)];
    for (size_t k = 0; k < kBlock; ++k) {
      out[k] += g * cur[k];
      const float next = 2 * cosine[k] * cur[k] - prev[k];
      prev[k] = cur[k];
      cur[k] = next;
    }
  }
}

// An envelope: a smoothstep rise (so the start has no click), a hold, then a
// straight fade; written without branches so a block of it vectorises.
struct Envelope {
  Envelope(double attack, double length, double release)
      : perAttack(attack > 0 ? static_cast<float>(1 / attack) : 1e9f),
        length(static_cast<float>(length)),
        perRelease(release > 0 ? static_cast<float>(1 / release) : 1e9f) {}
  float operator()(float t) const {
    float x = t * perAttack;
    x = x < 1 ? x : 1;
    float fade = 1 - (t - length) * perRelease;
    fade = fade < 0 ? 0 : (fade > 1 ? 1 : fade);
    return x * x * (3 - 2 * x) * fade;
  }
  float perAttack, length, perRelease;
};

size_t ToFrame(double seconds) { return static_cast<size_t>(std::llround(std::max(0.0, seconds) * kSampleRate)); }

}  // namespace

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Tape::Tape(double seconds, int channels, bool loops)
    : frames_(ToFrame(seconds)), channels_(channels), loops_(loops), samples_(frames_ * static_cast<size_t>(channels)) {}

Tape::Pan::Pan(float position) {
  double angle = (std::clamp(position, -1.0f, 1.0f) + 1) * std::numbers::pi / 4;
  left = static_cast<float>(std::cos(angle));
  right = static_cast<float>(std::sin(angle));
}

Tape Tape::Repeat(const Tape& layer, size_t times) {
  Tape out(0, layer.channels_, true);
  out.frames_ = layer.frames_ * times;
  out.samples_.reserve(layer.samples_.size() * times);
  for (size_t i = 0; i < times; ++i) out.samples_.insert(out.samples_.end(), layer.samples_.begin(), layer.samples_.end());
  return out;
}

void Tape::AddRun(size_t frame, std::span<const float> values, const Pan& pan) {
  if (loops_ && frames_ > 0) frame %= frames_;
  while (!values.empty() && frame < frames_) {
    const size_t n = std::min(values.size(), frames_ - frame);
    float* out = samples_.data() + frame * static_cast<size_t>(channels_);
    if (channels_ == 1) {
      for (size_t k = 0; k < n; ++k) out[k] += values[k];
    } else {
      for (size_t k = 0; k < n; ++k) {
        out[2 * k] += values[k] * pan.left;
        out[2 * k + 1] += values[k] * pan.right;
      }
    }
    values = values.subspan(n);
    frame = loops_ ? 0 : frames_;
  }
}

platform::ClipPtr Tape::ToClip(std::string name, float peak) && {
  const int channels = channels_;
  return std::make_shared<const platform::AudioClip>(std::move(name), kSampleRate, channels, std::move(*this).ToPcm(peak));
}

std::vector<int16_t> Tape::ToPcm(float peak) && {
  float loudest = 0;
  for (float s : samples_) loudest = std::max(loudest, std::abs(s));
  if (loudest > 0) {
    float scale = peak / loudest;
    for (float& s : samples_) s *= scale;
  }
  std::vector<int16_t> pcm = platform::AudioClip::ToPcm(samples_);
  samples_ = {};
  return pcm;
}

size_t Tape::FramesFor(double seconds) { return ToFrame(seconds); }

void AddNote(Tape& tape, const Tone& tone, double start, double length, double hz, float gain, float pan) {
  int highest = 0;
  const HarmonicGains gains = GainsOf(tone.partials, highest);
  const bool wide = tone.detuneCents != 0;
  BlockOscillator main(hz);
  BlockOscillator detuned(hz * std::pow(2.0, tone.detuneCents / 1200));
  const double level = gain * (wide ? 0.5 : 1.0);
  const Tape::Pan place(pan);
  const size_t first = ToFrame(start);
  const size_t count = ToFrame(length + tone.release);
  // The decay within a block, and from one block to the next.
  Block decayWithin;
  const double decayRate = tone.decay > 0 ? 1.0 / (tone.decay * kSampleRate) : 0;
  for (size_t k = 0; k < kBlock; ++k) decayWithin[k] = static_cast<float>(std::exp(-decayRate * static_cast<double>(k)));
  const double decayPerBlock = std::exp(-decayRate * kBlock);
  double decay = 1;
  const Envelope envelope(tone.attack, length, tone.release);
  Block sine, cosine, wave;
  for (size_t i = 0; i < count && decay >= kSilentLevel; i += kBlock) {
    wave.fill(0);
    main.Fill(sine, cosine);
    AddHarmonics(sine, cosine, gains, highest, wave);
    if (wide) {
      detuned.Fill(sine, cosine);
      AddHarmonics(sine, cosine, gains, highest, wave);
    }
    const auto blockGain = static_cast<float>(level * decay);
    for (size_t k = 0; k < kBlock; ++k) {
      const float t = static_cast<float>(i + k) * kSecondsPerSample;
      wave[k] *= blockGain * envelope(t) * decayWithin[k];
    }
    tape.AddRun(first + i, std::span(wave.data(), std::min(kBlock, count - i)), place);
    decay *= decayPerBlock;
  }
}

void AddSweep(Tape& tape, const Sweep& sweep) {
  const size_t first = ToFrame(sweep.start);
  const size_t count = ToFrame(sweep.length);
  const double ratio = sweep.hz1 / sweep.hz0;
  double phase = 0;
  std::vector<float> wave(count);
  for (size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double hz = sweep.hz0 * std::pow(ratio, t / sweep.length);
    phase = std::fmod(phase + kTwoPi * hz / kSampleRate, kTwoPi);
    double v = 0;
    for (const Partial& p : sweep.partials) v += p.gain * std::sin(phase * p.multiple);
    double env = Envelope(sweep.attack, sweep.length - sweep.release, sweep.release)(static_cast<float>(t));
    wave[i] = static_cast<float>(sweep.gain * env * v);
  }
  tape.AddRun(first, wave, Tape::Pan());
}

void AddNoise(Tape& tape, const NoiseBurst& burst) {
  const size_t first = ToFrame(burst.start);
  const size_t count = ToFrame(burst.length);
  uint32_t state = burst.seed ? burst.seed : 1;
  double low = 0;
  const double decayStep = std::exp(-1.0 / (burst.decay * kSampleRate));
  double decay = 1;
  std::vector<float> wave(count);
  for (size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // xorshift32: a fixed sequence, so the same burst every time.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    double white = static_cast<double>(state) / 2147483648.0 - 1;
    double cutoff = burst.cutoff0 * std::pow(burst.cutoff1 / burst.cutoff0, t / burst.length);
    low += (1 - std::exp(-kTwoPi * cutoff / kSampleRate)) * (white - low);
    double env = Envelope(burst.attack, burst.length * 0.8, burst.length * 0.2)(static_cast<float>(t)) * decay;
    decay *= decayStep;
    wave[i] = static_cast<float>(burst.gain * env * low);
  }
  tape.AddRun(first, wave, Tape::Pan());
}

}  // namespace velmo::content::sounds
