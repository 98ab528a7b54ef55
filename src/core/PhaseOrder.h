#pragma once
// The one table of who hears each phase change of the game, in order. First
// the scene's IListener components by kind (components of one kind in scene
// order), then the subscribers beyond the scene. The core names no module:
// each listener says its kind (IListener::phaseOrder), and each subscriber
// fills its own slot (SubscribeToPhases) in the module that provides it.

#include <cstdint>

namespace velmo {

enum class PhaseOrder : uint8_t {
  Ball,       // BallController
  Camera,     // CameraFollow
  WorldBend,  // CurvedController
  Spawner,    // HandleSpawnAndSpeed
  Menus,      // MenuManager
  Other,      // any other listener
  Music,      // the sound manager: the music starts at the end of a scene's first frame
  Analytics,  // the host's events: a run's start
};

// What a subscriber beyond the scene hears; either may be null.
struct PhaseSubscriber {
  void (*firstFrameEnded)() = nullptr;  // of each scene load
  void (*runStarted)() = nullptr;       // after the run's ball was taken
};

// Fills a subscriber's slot (Music or later); made once, at start-up.
void SubscribeToPhases(PhaseOrder slot, PhaseSubscriber subscriber);
// Tells every subscriber in slot order.
void TellSubscribers(void (*PhaseSubscriber::*event)());

}  // namespace velmo
