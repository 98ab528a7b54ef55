/*
 * Reads and writes the player's values by key in the engine's PrefsStore and caches nothing
 * itself. Every property goes through the private Store(), which fetches the service from the
 * current engine and, on the first way in, runs InitData before the caller's own read or write.
 * The run-once flag is in ProcessState, so a new engine makes InitData run again.
 */
#include "core/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/CurrentEngine.h"
#include "core/GameData.h"
#include "core/ProcessState.h"
#include "platform/prefs/PrefsStore.h"

namespace velmo {

// The store every property goes through; InitData runs on the first way in.
class PlayerDataAccess {
 public:
  static platform::PrefsStore& Store() {
    platform::PrefsStore* store = CurrentEngine().service<platform::PrefsStore>();
    // Throws before the flag is touched, so a later access that does find a store still runs
    // InitData.
    if (!store) throw std::logic_error("PlayerData needs an engine with a PrefsStore service");
    bool& inited = ProcessState::current.playerDataInited;
    if (!inited) {
      // Must come before the call: InitData's own LastLoginTime() re-enters Store(), and with the
      // flag still false that would recurse without end.
      inited = true;  // InitData reads and writes properties itself
      PlayerData::InitData();
    }
    return *store;
  }
};

namespace {

platform::PrefsStore& Store() { return PlayerDataAccess::Store(); }

int32_t ReadInt(const char* key, int32_t def) { return Store().GetInt(key, def); }
void WriteInt(const char* key, int32_t value) { Store().SetInt(key, value); }
// A stored 2 or -1 reads as false even where the default is true, because the default counts only
// for an absent key.
bool ReadBool(const char* key, bool def) { return Store().GetInt(key, def ? 1 : 0) == 1; }
void WriteBool(const char* key, bool value) { Store().SetInt(key, value ? 1 : 0); }
std::string SkinKey(int32_t id) { return "UnlockBall" + std::to_string(id); }

platform::LocalDateTime Now() { return CurrentEngine().clock().Now(); }

}  // namespace

int32_t PlayerData::RatedCount() { return ReadInt("RatedCount", 0); }
void PlayerData::RatedCount(int32_t value) { WriteInt("RatedCount", value); }
// Going through Store() means that anything InitData writes is already in the store when the
// revision is read.
uint64_t PlayerData::StoreRevision() { return Store().revision(); }
int32_t PlayerData::StoreDiamond() { return ReadInt("Diamond", 100); }
void PlayerData::StoreDiamond(int32_t value) { WriteInt("Diamond", value); }
int32_t PlayerData::BestDistance() { return ReadInt("BestDistance", 0); }
void PlayerData::BestDistance(int32_t value) { WriteInt("BestDistance", value); }
int32_t PlayerData::StoreMagnet() { return ReadInt("StoreMagnet", 2); }
void PlayerData::StoreMagnet(int32_t value) { WriteInt("StoreMagnet", value); }
int32_t PlayerData::StoreShield() { return ReadInt("StoreShield", 2); }
void PlayerData::StoreShield(int32_t value) { WriteInt("StoreShield", value); }
int32_t PlayerData::StoreX2() { return ReadInt("StoreX2", 2); }
void PlayerData::StoreX2(int32_t value) { WriteInt("StoreX2", value); }
// The key is spelled isOpenSound, unlike the property; renaming it would make choices already
// stored read as the default.
bool PlayerData::isSoundOpen() { return ReadBool("isOpenSound", true); }
void PlayerData::isSoundOpen(bool value) { WriteBool("isOpenSound", value); }
bool PlayerData::isMusicOpen() { return ReadBool("isMusicOpen", true); }
void PlayerData::isMusicOpen(bool value) { WriteBool("isMusicOpen", value); }
bool PlayerData::isVibrationOpen() { return ReadBool("isVibrationOpen", true); }
void PlayerData::isVibrationOpen(bool value) { WriteBool("isVibrationOpen", value); }
bool PlayerData::reducedMotion() { return ReadBool("reducedMotion", false); }
void PlayerData::reducedMotion(bool value) { WriteBool("reducedMotion", value); }
int32_t PlayerData::ballPickedID() { return ReadInt("ballPickedID", 0); }
void PlayerData::ballPickedID(int32_t value) { WriteInt("ballPickedID", value); }
float PlayerData::sensitivity() {
  const float stored = Store().GetFloat("sensitivity", kSensitivityDefault);
  // The finite test comes first because NaN compares false with both bounds and would pass through
  // the clamp. A stored 12 reads as 10 and 0.2 as 1, but infinity reads as the default 5, not as
  // 10.
  return std::isfinite(stored) ? std::clamp(stored, kSensitivityMin, kSensitivityMax) : kSensitivityDefault;
}
// Stored as given; the range is applied when the value is read.
void PlayerData::sensitivity(float value) { Store().SetFloat("sensitivity", value); }
int32_t PlayerData::CashCount() { return ReadInt("CashCount", 0); }
void PlayerData::CashCount(int32_t value) { WriteInt("CashCount", value); }
int32_t PlayerData::BallCount() { return ReadInt("BallCount", GameData::originBallCount); }
void PlayerData::BallCount(int32_t value) { WriteInt("BallCount", value); }
bool PlayerData::Rated() { return ReadBool("Rated", false); }
void PlayerData::Rated(bool value) { WriteBool("Rated", value); }
bool PlayerData::FirstPlay() { return ReadBool("FirstPlay", true); }
void PlayerData::FirstPlay(bool value) { WriteBool("FirstPlay", value); }
bool PlayerData::ClickedShop() { return ReadBool("ClickedShop", false); }
void PlayerData::ClickedShop(bool value) { WriteBool("ClickedShop", value); }
bool PlayerData::ClickedCash() { return ReadBool("ClickedCash", false); }
void PlayerData::ClickedCash(bool value) { WriteBool("ClickedCash", value); }
int32_t PlayerData::AFStatus() { return ReadInt("AFStatus", 0); }
void PlayerData::AFStatus(int32_t value) { WriteInt("AFStatus", value); }

platform::LocalDateTime PlayerData::LastLoginTime() {
  // Static, so that the reference below stays valid even if GetString hands back the default
  // itself.
  static const std::string kAbsent;
  const std::string& text = Store().GetString("LastLoginTime", kAbsent);
  if (auto stored = platform::LocalDateTime::Parse(text)) return *stored;
  return Now();
}

void PlayerData::LastLoginTime(const platform::LocalDateTime& value) {
  Store().SetString("LastLoginTime", value.ToText());
}

int32_t PlayerData::MaxCashCount() {
  int32_t ceiling = ReadInt("MaxCashCount", 0);
  if (ceiling == 0) {
    // The upper bound is exclusive, so the largest draw is 980. No draw can be 0, so once the
    // value is stored this branch is not taken again.
    ceiling = CurrentEngine().random().Range(900, 981);
    WriteInt("MaxCashCount", ceiling);
  }
  return ceiling;
}

// The temporary key string lives until the end of the full expression, so its c_str() is valid
// throughout the call. Skin 3 is stored under UnlockBall3.
void PlayerData::UnlockBall(int32_t id) { WriteInt(SkinKey(id).c_str(), 1); }

bool PlayerData::isBallUnlocked(int32_t id) {
  if (id == 0) {
    Store();  // the first access of the process still runs InitData
    return true;
  }
  return ReadInt(SkinKey(id).c_str(), 0) == 1;
}

void PlayerData::InitData() {
  // Must be read before the last line overwrites it with this start. With nothing stored it is the
  // current time.
  platform::LocalDateTime last = LastLoginTime();
  platform::LocalDateTime now = Now();
  // A last start on day 364 and this one on day 2 resets the count; day 5 followed by day 6 keeps
  // it.
  if (now.DayOfYear() < last.DayOfYear()) RatedCount(0);
  LastLoginTime(now);
}

}  // namespace velmo
