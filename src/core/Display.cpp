/*
 * Turns the stored diamond count and the gem reward into text, read afresh on each call.
 */
#include "core/Display.h"

#include "core/GameData.h"
#include "core/PlayerData.h"

namespace velmo {

std::string Display::Diamond() { return std::to_string(PlayerData::StoreDiamond()); }

std::string Display::RewardDiamond() { return "FREE " + std::to_string(GameData::rewardedGemWatchAd); }

}  // namespace velmo
