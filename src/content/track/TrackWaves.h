#pragma once
// The speed waves of a run, in play order: each faster than the one before,
// with the weight moving from the easy group to the hard one.

#include <vector>

#include "track/UpdateWave.h"

namespace velmo::content::track {

const std::vector<UpdateWave>& Waves();

}  // namespace velmo::content::track
