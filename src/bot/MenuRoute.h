#pragma once
// Which menu screens each run went through and what was tapped on them, for
// the runs table: "continue offer: continue by video; game over: play again".
// A screen counts once it has stayed up for a glance, so the start screen that
// a restart replaces within a frame is not a screen passed.

#include <string>
#include <string_view>
#include <vector>

namespace velmo::platform {
class Telemetry;
}

namespace velmo::bot {

class MenuRoute {
 public:
  static constexpr double kGlanceSeconds = 0.1;

  // Each frame the menus may be up; `run` is the run they belong to, from 1.
  void Look(int run, const platform::Telemetry& telemetry, double now);
  // A tap on "Screen/control", made for `run`.
  void Tapped(int run, std::string_view query);

  // The screen up now, once it has been counted as passed.
  std::string_view passing() const { return noted_ ? shown_ : std::string_view(); }

  // One line per run: its number and its screens with their taps.
  std::string Text() const;

 private:
  struct Visit {
    std::string_view screen;  // as the table words it
    std::vector<std::string> taps;
  };
  void Arrive(int run);

  std::vector<std::vector<Visit>> runs_;
  std::string_view shown_;
  double since_ = 0;
  bool noted_ = false;
  int notedRun_ = 0;  // the run the shown screen was noted for
};

}  // namespace velmo::bot
