/*
 * Advances game and real time frame by frame and does the calendar arithmetic behind the local
 * date. BeginFrame moves the time; Now adds the whole real seconds elapsed to the start date
 * through PlusSeconds. That goes by way of a day count and back, so carries into months and years,
 * leap days included, fall out of the conversion. The system's local time is read only for the
 * start, when no date is given.
 */
#include "platform/time/Clock.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace velmo::platform {
namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m must be 1 to 12, as it indexes the table.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 for a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March here, which puts the leap day last; January and February belong
  // to the year before.
  y -= m <= 2;
  // Rounds down for negative years too: -1 falls in era -1, keeping yoe within 0 to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Days since 1 March: 1 March gives 0 and 1 April gives 155 / 5 = 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days; 719468 is the count from 1 March of year 0 to 1970-01-01.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing, so even the era's last day, 146096, gives year 399
  // and not 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // Back from March-based months: 0 is March, 10 is January. The next line returns January and
  // February to the following year.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

bool ReadInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole field must be consumed, so "7 " fails; a minus sign does parse and is left to the
  // caller's range checks.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

int LocalDateTime::DayOfYear() const {
  // For 1 March 2024 this is 1 + 31 + 29 = 61.
  int n = day;
  for (int m = 1; m < month; ++m) n += DaysInMonth(year, m);
  return n;
}

LocalDateTime LocalDateTime::PlusSeconds(int64_t seconds) const {
  int64_t total = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second + seconds;
  // Rounds down, so a total of -1 is day -1 with 86399 seconds left, 23:59:59, and rest is never
  // negative.
  int64_t days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
  int64_t rest = total - days * 86400;
  LocalDateTime r;
  CivilFromDays(days, r.year, r.month, r.day);
  r.hour = static_cast<int>(rest / 3600);
  r.minute = static_cast<int>(rest / 60 % 60);
  r.second = static_cast<int>(rest % 60);
  return r;
}

std::string LocalDateTime::ToText() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view t) {
  // YYYY-MM-DD HH:MM:SS
  if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':') return {};
  LocalDateTime r;
  if (!ReadInt(t.substr(0, 4), r.year) || !ReadInt(t.substr(5, 2), r.month) || !ReadInt(t.substr(8, 2), r.day) ||
      !ReadInt(t.substr(11, 2), r.hour) || !ReadInt(t.substr(14, 2), r.minute) ||
      !ReadInt(t.substr(17, 2), r.second))
    return {};
  // The month is checked before DaysInMonth uses it as an index.
  if (r.year < 1 || r.month < 1 || r.month > 12 || r.day < 1 || r.day > DaysInMonth(r.year, r.month) ||
      r.hour < 0 || r.hour > 23 || r.minute < 0 || r.minute > 59 || r.second < 0 || r.second > 59)
    return {};
  return r;
}

LocalDateTime LocalDateTime::SystemNow() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm counts years from 1900 and months from 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

Clock::Clock(bool fixedStep, double fixedDelta, std::optional<LocalDateTime> startDate)
    : fixedStep_(fixedStep), fixedDelta_(fixedDelta), start_(startDate ? *startDate : LocalDateTime::SystemNow()) {}

void Clock::BeginFrame(double realDelta) {
  // Counted first, so a fixed-step clock reads fixedDelta_ in frame 1.
  ++frame_;
  if (fixedStep_) {
    // Multiplying, not summing, keeps long headless runs free of drift.
    double next = static_cast<double>(frame_) * fixedDelta_;
    // The difference of the two times, so the deltas follow time_; it can differ from fixedDelta_
    // in the last bits.
    delta_ = next - time_;
    time_ = next;
    realtime_ = time_;
  } else {
    // A long stall (a debugger, a dragged window) is not a long frame of play.
    delta_ = std::clamp(realDelta, 0.0, 1.0 / 3.0);
    time_ += delta_;
    // Unclamped: a 2 s stall moves play by a third of a second but Now by the full 2 s.
    realtime_ += realDelta;
  }
}

LocalDateTime Clock::Now() const { return start_.PlusSeconds(static_cast<int64_t>(std::floor(realtime_))); }

}  // namespace velmo::platform
