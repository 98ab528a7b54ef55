// The background tracks: warm pads on consonant chords, a soft plucked
// arpeggio and a round bass, written as loops of whole bars.

#include <vector>

#include "content/sounds/SoundBank.h"
#include "content/sounds/Synth.h"

namespace velmo::content::sounds {
namespace {

constexpr float kMusicPeak = 0.6f;
constexpr size_t kEighthsPerBar = 8;

struct Chord {
  int bass;                // MIDI note
  std::vector<int> notes;  // the pad's voicing; the arpeggio plays them an octave up
};

struct Score {
  const char* name;
  double bpm;
  std::vector<Chord> bars;
  // Per eighth note: an index into the chord's notes (past the end wraps up an octave).
  std::vector<std::vector<int>> arpeggios;  // one pattern per pass through the bars
  int weight;
};

const Tone kPad{.partials = {{1, 1}, {2, 0.25f}}, .attack = 0.6, .release = 0.9, .detuneCents = 7};
const Tone kPluck{.partials = {{1, 1}, {2, 0.3f}, {3, 0.08f}}, .attack = 0.004, .decay = 0.3, .release = 0.15};
const Tone kBass{.partials = {{1, 1}, {2, 0.2f}}, .attack = 0.01, .decay = 0.6, .release = 0.2};

int ArpeggioNote(const Chord& chord, int index) {
  int size = static_cast<int>(chord.notes.size());
  return chord.notes[static_cast<size_t>(index % size)] + 12 * (1 + index / size);
}

std::vector<int16_t> Render(const Score& score) {
  const double beat = 60.0 / score.bpm;
  const double bar = 4 * beat;
  // Pads and bass are the same on every pass: made once on a loop of their
  // own and repeated, which halves the synthesis. Only the arpeggio changes.
  Tape harmony(bar * static_cast<double>(score.bars.size()), 2, true);
  for (size_t b = 0; b < score.bars.size(); ++b) {
    const Chord& chord = score.bars[b];
    const double start = bar * static_cast<double>(b);
    for (int note : chord.notes) AddNote(harmony, kPad, start, bar, NoteHz(note), 0.12f);
    AddNote(harmony, kBass, start, beat * 1.5, NoteHz(chord.bass), 0.35f);
    AddNote(harmony, kBass, start + 2 * beat, beat * 1.5, NoteHz(chord.bass), 0.3f);
  }
  const size_t passes = score.arpeggios.size();
  Tape tape = Tape::Repeat(harmony, passes);
  const double passLength = harmony.seconds();
  for (size_t pass = 0; pass < passes; ++pass) {
    const auto& pattern = score.arpeggios[pass];
    for (size_t b = 0; b < score.bars.size(); ++b) {
      const Chord& chord = score.bars[b];
      const double start = passLength * static_cast<double>(pass) + bar * static_cast<double>(b);
      for (size_t e = 0; e < kEighthsPerBar; ++e) {
        const float pan = e % 2 ? 0.35f : -0.35f;
        const float accent = e % 4 == 0 ? 0.2f : 0.15f;
        AddNote(tape, kPluck, start + static_cast<double>(e) * beat / 2, beat / 2,
                NoteHz(ArpeggioNote(chord, pattern[e])), accent, pan);
      }
    }
  }
  return std::move(tape).ToPcm(kMusicPeak);
}

// A track is a few megabytes of samples and the most costly sound to make:
// it is made when it first plays, which a run with no sound output never asks.
platform::ClipPtr Deferred(const Score& score) {
  const double bar = 4 * 60.0 / score.bpm;
  const size_t frames = Tape::FramesFor(bar * static_cast<double>(score.bars.size())) * score.arpeggios.size();
  return platform::AudioClip::Deferred(score.name, kSampleRate, 2, frames, [score] { return Render(score); });
}

// C major, I-vi-IV-V: bright and easy.
Score Drift() {
  return Score{
      .name = "music-drift",
      .bpm = 92,
      .bars = {{36, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}},
      .arpeggios = {{0, 1, 2, 3, 2, 1, 0, 1}, {0, 2, 1, 3, 2, 4, 3, 1}},
      .weight = 1,
  };
}

// F major sevenths, IV-V-iii-vi in C: slower and dreamier.
Score Glide() {
  return Score{
      .name = "music-glide",
      .bpm = 80,
      .bars = {{41, {57, 60, 64, 65}}, {43, {55, 59, 62, 67}}, {40, {55, 59, 62, 64}}, {45, {55, 60, 64, 67}}},
      .arpeggios = {{0, 2, 4, 2, 1, 3, 5, 3}, {4, 3, 2, 1, 2, 3, 4, 6}},
      .weight = 1,
  };
}

}  // namespace

std::vector<MusicTrack> SynthesizeMusic() {
  std::vector<MusicTrack> tracks;
  for (const Score& score : {Drift(), Glide()}) tracks.push_back({Deferred(score), score.weight});
  return tracks;
}

}  // namespace velmo::content::sounds
