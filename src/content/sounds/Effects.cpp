// The effects: short, soft-edged, bright for good news and low for bad.

#include "content/sounds/SoundBank.h"
#include "content/sounds/Synth.h"

namespace velmo::content::sounds {
namespace {

constexpr float kEffectPeak = 0.8f;

// A mono effect of `seconds`, recorded by `record` and scaled to `peak` when it
// is first wanted (played, or made ahead by the sound device), not at set-up:
// the first frame need not wait for sounds that it does not play.
platform::ClipPtr Effect(std::string name, double seconds, float peak, void (*record)(Tape&)) {
  // The frame count is announced before anything is rendered. It agrees with the later tape
  // because both round the same seconds: 0.06 s is 2646 frames at 44100 Hz.
  return platform::AudioClip::Deferred(std::move(name), kSampleRate, 1, Tape::FramesFor(seconds),
                                       [seconds, peak, record] {
                                         // One channel, not looping: whatever runs past the end is
                                         // cut off rather than wrapped to the start, so notes and
                                         // their releases must fit within the effect's seconds.
                                         Tape tape(seconds, 1, false);
                                         record(tape);
                                         // ToPcm empties the tape and can only be called on an
                                         // rvalue, hence the move.
                                         return std::move(tape).ToPcm(peak);
                                       });
}

const Tone kBell{.partials = {{1, 1}, {2, 0.35f}, {3, 0.12f}}, .attack = 0.003, .decay = 0.18, .release = 0.05};
const Tone kSoftPluck{.partials = {{1, 1}, {2, 0.2f}}, .attack = 0.004, .decay = 0.12, .release = 0.04};

platform::ClipPtr Click() {
  return Effect("click", 0.06, kEffectPeak * 0.7f, [](Tape& tape) {
    // The release comes after the note's length, so 0.02 + 0.04 s fills the 0.06 s tape exactly.
    AddNote(tape, kSoftPluck, 0, 0.02, 1568, 0.7f);  // G6
    AddNoise(tape, {.length = 0.015, .gain = 0.25f, .cutoff0 = 6000, .cutoff1 = 3000, .attack = 0.001, .decay = 0.004});
  });
}

platform::ClipPtr GemPickup() {
  return Effect("gem-pickup", 0.35, kEffectPeak, [](Tape& tape) {
    AddNote(tape, kBell, 0, 0.06, NoteHz(88), 0.6f);     // E7
    // Starts as the first note begins its 0.05 s release, so the two overlap briefly. It ends at
    // 0.06 + 0.2 + 0.05 = 0.31 s, inside the 0.35 s tape.
    AddNote(tape, kBell, 0.06, 0.2, NoteHz(95), 0.7f);   // B7
  });
}

platform::ClipPtr SpeedPad() {
  return Effect("speed-pad", 0.4, kEffectPeak, [](Tape& tape) {
    // Two octaves up at an even 0.19 s each, as the glide is exponential. Unlike a note's, a
    // sweep's release lies within its length: the fade starts at 0.38 - 0.12 = 0.26 s.
    AddSweep(tape, {.hz0 = 330, .hz1 = 1320, .length = 0.38, .gain = 0.5f, .attack = 0.01, .release = 0.12,
                    .partials = {{1, 1}, {2, 0.25f}}});
  });
}

platform::ClipPtr Launch() {
  return Effect("launch", 0.7, kEffectPeak, [](Tape& tape) {
    AddSweep(tape, {.hz0 = 196, .hz1 = 784, .length = 0.55, .gain = 0.45f, .attack = 0.02, .release = 0.2,
                    .partials = {{1, 1}, {3, 0.2f}}});
    AddNoise(tape, {.length = 0.7, .gain = 0.35f, .cutoff0 = 400, .cutoff1 = 3000, .attack = 0.05, .decay = 0.3,
                    .seed = 7});
  });
}

platform::ClipPtr Landing() {
  return Effect("landing", 0.3, kEffectPeak, [](Tape& tape) {
    // With no partials given, this is a bare sine falling one octave; its fade already begins at
    // 0.05 s.
    AddSweep(tape, {.hz0 = 110, .hz1 = 55, .length = 0.25, .gain = 0.8f, .attack = 0.002, .release = 0.2});
    AddNoise(tape, {.length = 0.12, .gain = 0.3f, .cutoff0 = 900, .cutoff1 = 200, .attack = 0.001, .decay = 0.04,
                    .seed = 11});
  });
}

platform::ClipPtr Crash() {
  return Effect("crash", 0.9, kEffectPeak, [](Tape& tape) {
    AddNoise(tape, {.length = 0.9, .gain = 0.8f, .cutoff0 = 3500, .cutoff1 = 250, .attack = 0.001, .decay = 0.22,
                    .seed = 23});
    AddSweep(tape, {.hz0 = 80, .hz1 = 40, .length = 0.5, .gain = 0.6f, .attack = 0.002, .release = 0.4});
  });
}

platform::ClipPtr Fall() {
  return Effect("fall", 1.0, kEffectPeak * 0.8f, [](Tape& tape) {
    AddSweep(tape, {.hz0 = 660, .hz1 = 110, .length = 1.0, .gain = 0.5f, .attack = 0.02, .release = 0.4,
                    .partials = {{1, 1}, {2, 0.15f}}});
  });
}

platform::ClipPtr CountdownBeep() {
  return Effect("countdown-beep", 0.2, kEffectPeak * 0.7f, [](Tape& tape) {
    // No decay is set, so the beep holds its level until the release.
    AddNote(tape, {.partials = {{1, 1}, {2, 0.1f}}, .attack = 0.008, .release = 0.06}, 0, 0.12, NoteHz(81), 0.6f);
  });
}

platform::ClipPtr Reward() {
  return Effect("reward", 1.0, kEffectPeak, [](Tape& tape) {
    const int arpeggio[] = {72, 76, 79, 84};  // C major, up to the octave
    // Each note lasts 0.35 s with its release but the next starts after 0.08 s, so all four ring
    // together from 0.24 s. The final scaling keeps their sum within the peak.
    for (int i = 0; i < 4; ++i) AddNote(tape, kBell, i * 0.08, 0.3, NoteHz(arpeggio[i]), 0.5f);
  });
}

platform::ClipPtr Refuse() {
  return Effect("refuse", 0.4, kEffectPeak * 0.8f, [](Tape& tape) {
    const Tone low{.partials = {{1, 1}, {3, 0.2f}, {5, 0.08f}}, .attack = 0.006, .release = 0.05};
    // Lasts 0.15 s with its release, overlapping the lower note by 0.01 s so there is no gap.
    AddNote(tape, low, 0, 0.1, NoteHz(64), 0.5f);      // E4
    AddNote(tape, low, 0.14, 0.16, NoteHz(60), 0.5f);  // C4
  });
}

platform::ClipPtr LevelUp() {
  return Effect("level-up", 0.7, kEffectPeak, [](Tape& tape) {
    const int chime[] = {79, 84, 88};  // G5 C6 E6
    for (int i = 0; i < 3; ++i) AddNote(tape, kBell, i * 0.1, 0.25, NoteHz(chime[i]), 0.5f);
  });
}

}  // namespace

// Renders no samples: each call returns a deferred clip. The designated initializers must keep the
// order of the fields in Effects.
Effects SynthesizeEffects() {
  return Effects{
      .click = Click(),
      .gemPickup = GemPickup(),
      .speedPad = SpeedPad(),
      .launch = Launch(),
      .landing = Landing(),
      .crash = Crash(),
      .fall = Fall(),
      .countdownBeep = CountdownBeep(),
      .reward = Reward(),
      .refuse = Refuse(),
      .levelUp = LevelUp(),
  };
}

SoundBank SynthesizeSoundBank() { return SoundBank{SynthesizeEffects(), SynthesizeMusic()}; }

}  // namespace velmo::content::sounds
