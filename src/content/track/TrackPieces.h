#pragma once
// The piece templates of the track, made once per process and kept with the
// scene's other templates: three weighted groups (easy, medium, hard), the
// start piece, the level marker and the background building.

#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "track/WeightedObject.h"

namespace velmo::content::track {

struct TrackPieces {
  std::vector<WeightedObject> easy;
  std::vector<WeightedObject> medium;
  std::vector<WeightedObject> hard;
  platform::Object* start = nullptr;
  platform::Object* marker = nullptr;
  platform::Object* building = nullptr;
  // Where the first spawned piece goes: the end of the start piece.
  platform::Vec3 firstPieceAt{};
};

// Finds the templates made by an earlier load, or makes them.
TrackPieces PieceTemplates(platform::Scene& scene);

}  // namespace velmo::content::track
