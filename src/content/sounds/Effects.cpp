// The effects: short, soft-edged, bright for good news and low for bad.

#include "content/sounds/SoundBank.h"
#include "content/sounds/Synth.h"

namespace velmo::content::sounds {
namespace {

constexpr float kEffectPeak = 0.8f;

const Tone kBell{.partials = {{1, 1}, {2, 0.35f}, {3, 0.12f}}, .attack = 0.003, .decay = 0.18, .release = 0.05};
const Tone kSoftPluck{.partials = {{1, 1}, {2, 0.2f}}, .attack = 0.004, .decay = 0.12, .release = 0.04};

platform::ClipPtr Click() {
  Tape tape(0.06, 1, false);
  AddNote(tape, kSoftPluck, 0, 0.02, 1568, 0.7f);  // G6
  AddNoise(tape, {.length = 0.015, .gain = 0.25f, .cutoff0 = 6000, .cutoff1 = 3000, .attack = 0.001, .decay = 0.004});
  return std::move(tape).ToClip("click", kEffectPeak * 0.7f);
}

platform::ClipPtr GemPickup() {
  Tape tape(0.35, 1, false);
  AddNote(tape, kBell, 0, 0.06, NoteHz(88), 0.6f);     // E7
  AddNote(tape, kBell, 0.06, 0.2, NoteHz(95), 0.7f);   // B7
  return std::move(tape).ToClip("gem-pickup", kEffectPeak);
}

platform::ClipPtr SpeedPad() {
  Tape tape(0.4, 1, false);
  AddSweep(tape, {.hz0 = 330, .hz1 = 1320, .length = 0.38, .gain = 0.5f, .attack = 0.01, .release = 0.12,
                  .partials = {{1, 1}, {2, 0.25f}}});
  return std::move(tape).ToClip("speed-pad", kEffectPeak);
}

platform::ClipPtr Launch() {
  Tape tape(0.7, 1, false);
  AddSweep(tape, {.hz0 = 196, .hz1 = 784, .length = 0.55, .gain = 0.45f, .attack = 0.02, .release = 0.2,
                  .partials = {{1, 1}, {3, 0.2f}}});
  AddNoise(tape, {.length = 0.7, .gain = 0.35f, .cutoff0 = 400, .cutoff1 = 3000, .attack = 0.05, .decay = 0.3,
                  .seed = 7});
  return std::move(tape).ToClip("launch", kEffectPeak);
}

platform::ClipPtr Landing() {
  Tape tape(0.3, 1, false);
  AddSweep(tape, {.hz0 = 110, .hz1 = 55, .length = 0.25, .gain = 0.8f, .attack = 0.002, .release = 0.2});
  AddNoise(tape, {.length = 0.12, .gain = 0.3f, .cutoff0 = 900, .cutoff1 = 200, .attack = 0.001, .decay = 0.04,
                  .seed = 11});
  return std::move(tape).ToClip("landing", kEffectPeak);
}

platform::ClipPtr Crash() {
  Tape tape(0.9, 1, false);
  AddNoise(tape, {.length = 0.9, .gain = 0.8f, .cutoff0 = 3500, .cutoff1 = 250, .attack = 0.001, .decay = 0.22,
                  .seed = 23});
  AddSweep(tape, {.hz0 = 80, .hz1 = 40, .length = 0.5, .gain = 0.6f, .attack = 0.002, .release = 0.4});
  return std::move(tape).ToClip("crash", kEffectPeak);
}

platform::ClipPtr Fall() {
  Tape tape(1.0, 1, false);
  AddSweep(tape, {.hz0 = 660, .hz1 = 110, .length = 1.0, .gain = 0.5f, .attack = 0.02, .release = 0.4,
                  .partials = {{1, 1}, {2, 0.15f}}});
  return std::move(tape).ToClip("fall", kEffectPeak * 0.8f);
}

platform::ClipPtr CountdownBeep() {
  Tape tape(0.2, 1, false);
  AddNote(tape, {.partials = {{1, 1}, {2, 0.1f}}, .attack = 0.008, .release = 0.06}, 0, 0.12, NoteHz(81), 0.6f);
  return std::move(tape).ToClip("countdown-beep", kEffectPeak * 0.7f);
}

platform::ClipPtr Reward() {
  Tape tape(1.0, 1, false);
  const int arpeggio[] = {72, 76, 79, 84};  // C major, up to the octave
  for (int i = 0; i < 4; ++i) AddNote(tape, kBell, i * 0.08, 0.3, NoteHz(arpeggio[i]), 0.5f);
  return std::move(tape).ToClip("reward", kEffectPeak);
}

platform::ClipPtr Refuse() {
  Tape tape(0.4, 1, false);
  const Tone low{.partials = {{1, 1}, {3, 0.2f}, {5, 0.08f}}, .attack = 0.006, .release = 0.05};
  AddNote(tape, low, 0, 0.1, NoteHz(64), 0.5f);      // E4
  AddNote(tape, low, 0.14, 0.16, NoteHz(60), 0.5f);  // C4
  return std::move(tape).ToClip("refuse", kEffectPeak * 0.8f);
}

platform::ClipPtr LevelUp() {
  Tape tape(0.7, 1, false);
  const int chime[] = {79, 84, 88};  // G5 C6 E6
  for (int i = 0; i < 3; ++i) AddNote(tape, kBell, i * 0.1, 0.25, NoteHz(chime[i]), 0.5f);
  return std::move(tape).ToClip("level-up", kEffectPeak);
}

}  // namespace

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
