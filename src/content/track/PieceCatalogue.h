#pragma once
// The builders of each piece group; TrackPieces.cpp puts them together.

#include <vector>

#include "content/track/PieceBuilder.h"
#include "track/WeightedObject.h"

namespace velmo::content::track {

constexpr float kPieceLength = 12;
constexpr float kLaunchLength = 30;
constexpr float kDrop = 0.6f;  // how far the far side of a gap sits lower

std::vector<WeightedObject> EasyPieces(platform::Scene& scene);
std::vector<WeightedObject> MediumPieces(platform::Scene& scene);
std::vector<WeightedObject> HardPieces(platform::Scene& scene);

}  // namespace velmo::content::track
