#pragma once
// Game time, real time since start and the local date and time.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmo::platform {

struct LocalDateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  int DayOfYear() const;  // 1 to 366
  LocalDateTime PlusSeconds(int64_t seconds) const;
  // "YYYY-MM-DD HH:MM:SS"; Parse reads the same form back.
  std::string ToText() const;
  static std::optional<LocalDateTime> Parse(std::string_view text);
  static LocalDateTime SystemNow();
  bool operator==(const LocalDateTime&) const = default;
};

class Clock {
 public:
  // fixedStep: every frame advances by exactly fixedDelta, and real time with it.
  Clock(bool fixedStep, double fixedDelta, std::optional<LocalDateTime> startDate);

  // Advances to the next frame; realDelta is the measured wall time, used
  // only when the step is not fixed.
  void BeginFrame(double realDelta);

  double time() const { return time_; }
  float deltaTime() const { return static_cast<float>(delta_); }
  double deltaTimeExact() const { return delta_; }
  float fixedDeltaTime() const { return static_cast<float>(fixedDelta_); }
  double fixedDeltaExact() const { return fixedDelta_; }
  double realtimeSinceStartup() const { return realtime_; }
  uint64_t frameCount() const { return frame_; }
  bool fixedStep() const { return fixedStep_; }
  LocalDateTime Now() const;
  // The local date and time the clock started at.
  const LocalDateTime& startDate() const { return start_; }

 private:
  bool fixedStep_;
  double fixedDelta_;
  LocalDateTime start_;
  double time_ = 0;
  double delta_ = 0;
  double realtime_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace velmo::platform
