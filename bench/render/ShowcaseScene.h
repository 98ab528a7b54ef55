#pragma once
// A stand-in for a moment of play, built from the renderer's own parts: twelve
// track pieces running down a slope with rails, pads, gems, obstacles and
// decor on both sides, the ball with its shadow, effects, and an interface
// (the start screen or the in-game bar). Used to measure a frame and to take
// a picture of it (--screenshot).

namespace velmo::platform {
class Scene;
}

namespace velmo::bench {

enum class ShowcaseScreen { Start, Playing };

inline constexpr int kShowcasePieces = 12;

void BuildShowcase(platform::Scene& scene, ShowcaseScreen screen);

}  // namespace velmo::bench
