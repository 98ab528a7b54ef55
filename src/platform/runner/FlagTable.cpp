/*
 * Holds the table of flags and the readers that turn each flag's text into a value. A row's reader
 * checks the text and stores the result in RunOptions; if the text does not fit, Expected throws.
 * The command line parser catches that exception and adds the flag's name and the text it was
 * given. Checks that involve more than one flag do not belong here, since a reader cannot know
 * which flags are still to come.
 */
#include "platform/runner/FlagTable.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/runner/script/ValueParsers.h"

namespace velmo::platform::runner {
namespace {

// Must stay std::invalid_argument, the one type the parser catches around a reader. "--frames 0"
// ends up as: --frames: expected a whole number above 0, got "0" (see --help). Being noreturn, it
// lets the readers end without a return.
[[noreturn]] void Expected(std::string_view what) { throw std::invalid_argument("expected " + std::string(what)); }

double PositiveSeconds(std::string_view v) {
  auto s = ParseNumber(v);
  // The empty result is tested first, because reading a value from it would be undefined.
  if (!s || *s <= 0) Expected("a number of seconds above 0");
  return *s;
}

// Unlike PositiveSeconds this accepts 0, so a rewarded video may take no time at all.
double SecondsOrZero(std::string_view v) {
  auto s = ParseNumber(v);
  if (!s || *s < 0) Expected("a number of seconds, 0 or more");
  return *s;
}

uint64_t PositiveCount(std::string_view v) {
  auto n = ParseUnsigned(v);
  if (!n || *n == 0) Expected("a whole number above 0");
  return *n;
}

// Catches --prefs= and the like. An empty path in the options stands for a flag not given, so
// letting it through would silently ignore the flag. The view returned still points into the
// argument.
std::string_view NonEmpty(std::string_view v, std::string_view what) {
  if (v.empty()) Expected(what);
  return v;
}

WindowSize ReadSize(std::string_view v) {
  // Built once, from kMaxWindowSide, so the message follows the limit if that changes.
  static const std::string kExpected =
      "WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kMaxWindowSide) + ", e.g. 540x960";
  size_t x = v.find('x');
  if (x == std::string_view::npos) Expected(kExpected);
  // Splits at the first 'x': 540x960 gives "540" and "960". With nothing after the 'x' the second
  // part is an empty view, not an error in substr.
  auto w = ParseInt(v.substr(0, x)), h = ParseInt(v.substr(x + 1));
  if (!w || !h || *w <= 0 || *h <= 0 || *w > kMaxWindowSide || *h > kMaxWindowSide) Expected(kExpected);
  return {*w, *h};
}

// Every entry of a class path (separated by ':') must be there: a misspelt one
// would leave the build's own classes to answer without a word.
std::string_view ExistingClassPath(std::string_view v) {
  NonEmpty(v, "a class path");
  // The <= lets an empty last entry be seen. For "a:b" start goes 0, 2, 4 and stops past the size
  // of 3; for "a:" the second round starts at 2, the size, and refuses the empty entry.
  for (size_t start = 0; start <= v.size();) {
    // find gives npos for the last entry, which min brings down to the end of the text.
    size_t end = std::min(v.find(':', start), v.size());
    const std::string entry(v.substr(start, end - start));
    std::error_code error;
    // The overload with an error code answers false when the entry cannot be looked at. The
    // throwing one would raise a filesystem_error, which the parser does not catch.
    if (entry.empty() || !std::filesystem::exists(entry, error))
      Expected("a class path whose folders and jars exist (\"" + entry + "\" does not)");
    start = end + 1;
  }
  return v;
}

// The spelling must match exactly, so "Java" is refused.
HostKind ReadHost(std::string_view v) {
  if (v == "desktop") return HostKind::Desktop;
  if (v == "java") return HostKind::Java;
  Expected("desktop or java");
}

Attribution ReadAttribution(std::string_view v) {
  if (v == "organic") return Attribution::Organic;
  if (v == "non-organic") return Attribution::NonOrganic;
  if (v == "error") return Attribution::Error;
  Expected("organic, non-organic or error");
}

}  // namespace

// Made on the first call and shared from then on. The rows' order is the order of --help, and
// names must be unique because the lookup stops at the first match. Readers are plain function
// pointers, so their lambdas cannot capture anything.
const std::vector<FlagSpec>& FlagTable() {
  static const std::vector<FlagSpec> table = {
      {"--help", "", "list every flag and exit", [](RunOptions& o, std::string_view) { o.help = true; }},
      {"--version", "", "print the version name and code and exit",
       [](RunOptions& o, std::string_view) { o.version = true; }},
      {"--headless", "", "no window, GL or audio output; every frame advances by exactly 1/60 s",
       [](RunOptions& o, std::string_view) { o.headless = true; }},
      {"--fixed-dt", "", "every frame advances by exactly 1/60 s in a window too",
       [](RunOptions& o, std::string_view) { o.fixedDt = true; }},
      {"--seed", "N", "seed of the engine's random source (default: drawn at start, shown by --summary)",
       [](RunOptions& o, std::string_view v) {
         auto n = ParseUnsigned(v);
         // 0 is a valid seed, so this does not go through PositiveCount.
         if (!n) Expected("a whole number, 0 or more");
         o.seed = *n;
       }},
      {"--date", "\"YYYY-MM-DD HH:MM:SS\"", "the local date and time at start (default: the system clock)",
       [](RunOptions& o, std::string_view v) {
         o.date = LocalDateTime::Parse(v);
         // The date is stored before it is checked; that does no harm, as the throw abandons the
         // options being built.
         if (!o.date) Expected("a real date and time as \"YYYY-MM-DD HH:MM:SS\"");
       }},
      {"--frames", "N", "stop after N frames", [](RunOptions& o, std::string_view v) { o.frames = PositiveCount(v); }},
      {"--seconds", "S", "stop after S seconds of game time",
       [](RunOptions& o, std::string_view v) { o.seconds = PositiveSeconds(v); }},
      {"--prefs", "FILE",
       "the settings store (default $XDG_DATA_HOME/velmo/prefs.db, else ~/.local/share/velmo/prefs.db)",
       [](RunOptions& o, std::string_view v) { o.prefsPath = NonEmpty(v, "a file path"); }},
      {"--script", "FILE", "play the automation script FILE; the run ends after its last command",
       [](RunOptions& o, std::string_view v) { o.scriptPath = NonEmpty(v, "a file path"); }},
      {"--trace", "FILE", "write what happens (state, screen, host, event, prefs, log, run) to FILE as JSON Lines",
       [](RunOptions& o, std::string_view v) { o.tracePath = NonEmpty(v, "a file path"); }},
      {"--record", "FILE", "record the session (build, seed, date, stored values, every input) to FILE",
       [](RunOptions& o, std::string_view v) { o.recordPath = NonEmpty(v, "a file path"); }},
      {"--replay", "FILE",
       "play the recording FILE back, checking its state fingerprints (add --headless to verify without a window)",
       [](RunOptions& o, std::string_view v) { o.replayPath = NonEmpty(v, "a file path"); }},
      {"--summary", "", "print frames, game seconds, phases seen and the ends of runs at the end",
       [](RunOptions& o, std::string_view) { o.summary = true; }},
      {"--probe-window", "", "exit 0 if a window can be opened, 1 otherwise",
       [](RunOptions& o, std::string_view) { o.probeWindow = true; }},
      {"--list-names", "", "print the names scripts may use, one KIND NAME a line (screen, control, tag, ...), and exit",
       [](RunOptions& o, std::string_view) { o.listNames = true; }},
      {"--size", "WxH", "window size in pixels (default 540x960)",
       [](RunOptions& o, std::string_view v) { o.size = ReadSize(v); }},
      {"--offscreen", "", "draw frames with no display (EGL surfaceless), so screenshots work anywhere",
       [](RunOptions& o, std::string_view) { o.offscreen = true; }},
      {"--autoplay", "", "the bot plays, through the same pointer input a player uses",
       [](RunOptions& o, std::string_view) { o.autoplay = true; }},
      {"--runs", "N", "play N runs back to back and print a table of them",
       [](RunOptions& o, std::string_view v) {
         auto n = ParseInt(v);
         // PositiveCount returns a 64-bit count, so the runs go through ParseInt and repeat the
         // check for above zero here.
         if (!n || *n <= 0) Expected("a whole number above 0");
         o.runs = *n;
       }},
      {"--max-run-seconds", "S", "end a run after S seconds of play (default 600)",
       [](RunOptions& o, std::string_view v) { o.maxRunSeconds = PositiveSeconds(v); }},
      {"--host", "desktop|java",
       "the host: the in-process desktop stand-in or the Java activity in a JVM (default desktop)",
       [](RunOptions& o, std::string_view v) { o.host = ReadHost(v); }},
      {"--java-classpath", "PATH", "where --host java looks for sdks.SdkActivity first",
       [](RunOptions& o, std::string_view v) { o.javaClasspath = ExistingClassPath(v); }},
      {"--attribution", "organic|non-organic|error", "the install attribution the host reports (default organic)",
       [](RunOptions& o, std::string_view v) { o.attribution = ReadAttribution(v); }},
      {"--video-seconds", "S", "how long a rewarded video plays on the desktop host (default 3)",
       [](RunOptions& o, std::string_view v) { o.videoSeconds = SecondsOrZero(v); }},
  };
  return table;
}

}  // namespace velmo::platform::runner
