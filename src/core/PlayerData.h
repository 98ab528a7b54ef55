#pragma once
// The player's stored values: each property reads or writes one key of the
// engine's settings store at once (the store keeps everything in memory, so a
// read is a lookup). This is the only game code that touches the store.
//
// Encodings: ints as ints; booleans as ints, true only when exactly 1;
// sensitivity as a float; LastLoginTime as "YYYY-MM-DD HH:MM:SS" text.
// An absent key reads as its default and is not written (MaxCashCount aside).
// Skins: "UnlockBall<id>" holds 1 once skin <id> is bought; skin 0 is always unlocked.
//
// InitData runs once per process, before the first access of any of these.

#include <cstdint>

#include "platform/time/Clock.h"

namespace velmo {

class PlayerData {
 public:
  static int32_t RatedCount();
  static void RatedCount(int32_t value);
  // The settings store's revision (PrefsStore::revision): while it is the same,
  // every value below reads as it did.
  static uint64_t StoreRevision();
  static int32_t StoreDiamond();
  static void StoreDiamond(int32_t value);
  static int32_t BestDistance();
  static void BestDistance(int32_t value);
  static int32_t StoreMagnet();
  static void StoreMagnet(int32_t value);
  static int32_t StoreShield();
  static void StoreShield(int32_t value);
  static int32_t StoreX2();
  static void StoreX2(int32_t value);
  static bool isSoundOpen();
  static void isSoundOpen(bool value);
  static bool isMusicOpen();
  static void isMusicOpen(bool value);
  static bool isVibrationOpen();
  static void isVibrationOpen(bool value);
  // No camera moves and calmer particles; stored as the int "reducedMotion", 0 or 1.
  static bool reducedMotion();
  static void reducedMotion(bool value);
  static int32_t ballPickedID();
  static void ballPickedID(int32_t value);
  // The steering slider's range and first value. A stored value outside the
  // range reads as the nearest end, a non-finite one as the default.
  static constexpr float kSensitivityMin = 1;
  static constexpr float kSensitivityMax = 10;
  static constexpr float kSensitivityDefault = 5;
  static float sensitivity();
  static void sensitivity(float value);
  static int32_t CashCount();
  static void CashCount(int32_t value);
  static int32_t BallCount();
  static void BallCount(int32_t value);
  static bool Rated();
  static void Rated(bool value);
  // The stored local date and time; the current one when absent, empty or unreadable.
  static platform::LocalDateTime LastLoginTime();
  static void LastLoginTime(const platform::LocalDateTime& value);
  // This install's cash ceiling in cents, 900 to 980: drawn and stored at the
  // first read (a stored 0 counts as absent), fixed afterwards.
  static int32_t MaxCashCount();
  static bool FirstPlay();
  static void FirstPlay(bool value);
  static bool ClickedShop();
  static void ClickedShop(bool value);
  static bool ClickedCash();
  static void ClickedCash(bool value);
  // An AFStatus value (GameStateData.h), stored as an int.
  static int32_t AFStatus();
  static void AFStatus(int32_t value);

  static void UnlockBall(int32_t id);
  static bool isBallUnlocked(int32_t id);

 private:
  // Resets RatedCount when today's day of the year is earlier than the last
  // start's (the year is not compared), then records this start.
  static void InitData();
  friend class PlayerDataAccess;
};

}  // namespace velmo
