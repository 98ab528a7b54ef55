/*
 * Gives the rest of the game one door to process-wide values and to the stored attribution status.
 * The public references are bound to members of ProcessState::current, so writing through them
 * changes that shared object. A changed status is stored through PlayerData and then announced,
 * and IsNonOrganic reads it back from there.
 */
#include "core/GameStateData.h"

#include "core/GameData.h"
#include "core/PlayerData.h"
#include "core/ProcessState.h"

namespace velmo {

bool& GameStateData::restartAndStartGameImmediately = ProcessState::current.restartAndStartGameImmediately;
Multicast& GameStateData::OnAFStatusChanged = ProcessState::current.OnAFStatusChanged;
int& GameStateData::curLevelIndex = ProcessState::current.curLevelIndex;

std::string GameStateData::VersionName() { return ProcessState::current.VersionName.Get(); }
void GameStateData::VersionName(std::string value) { ProcessState::current.VersionName.Set(std::move(value)); }
std::string GameStateData::VersionCode() { return ProcessState::current.VersionCode.Get(); }
void GameStateData::VersionCode(std::string value) { ProcessState::current.VersionCode.Set(std::move(value)); }
std::string GameStateData::AndroidID() { return ProcessState::current.AndroidID.Get(); }
void GameStateData::AndroidID(std::string value) { ProcessState::current.AndroidID.Set(std::move(value)); }

// The cast does no range check, so an unknown stored number passes through and matches no
// enumerator.
AFStatus GameStateData::AfStatus() { return static_cast<AFStatus>(PlayerData::AFStatus()); }

void GameStateData::AfStatus(AFStatus value) {
  const int32_t stored = static_cast<int32_t>(value);
  if (stored == PlayerData::AFStatus()) return;
  // Stored before the call, so subscribers that ask for the status get the new value.
  PlayerData::AFStatus(stored);
  OnAFStatusChanged();
}

bool GameStateData::IsNonOrganic() { return AfStatus() == AFStatus::NonOrganic; }

int32_t GameStateData::CanGainCashCount() { return GameData::MaxCanGainCashCount(); }

}  // namespace velmo
