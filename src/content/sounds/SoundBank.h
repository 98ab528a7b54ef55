#pragma once
// Every sound of the game, synthesized once at start-up and shared by every
// scene load after it.

#include <vector>

#include "platform/sound/AudioClip.h"

namespace velmo::content::sounds {

struct Effects {
  platform::ClipPtr click;          // a button
  platform::ClipPtr gemPickup;      // a gem or the cash box
  platform::ClipPtr speedPad;
  platform::ClipPtr launch;         // a launch pad
  platform::ClipPtr landing;
  platform::ClipPtr crash;          // the ball smashed on an obstacle
  platform::ClipPtr fall;           // the ball dropped off the track
  platform::ClipPtr countdownBeep;  // 3-2-1 before a respawned ball goes
  platform::ClipPtr reward;         // a skin unlocked, a prize paid
  platform::ClipPtr refuse;         // not enough gems
  platform::ClipPtr levelUp;        // a level gate passed
};

// A background track and how often it is picked among the others.
struct MusicTrack {
  platform::ClipPtr clip;
  int weight = 1;
};

struct SoundBank {
  Effects effects;
  // The first track is the one the first scene load plays.
  std::vector<MusicTrack> music;
};

Effects SynthesizeEffects();
std::vector<MusicTrack> SynthesizeMusic();
SoundBank SynthesizeSoundBank();

}  // namespace velmo::content::sounds
