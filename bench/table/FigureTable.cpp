/*
 * Turns the results of a benchmark run into the text of the closing table's rows. Each figure
 * holds a function that looks up benchmarks and counters by name, computes a value and formats it,
 * or returns nothing when an input is absent, and the table's main then leaves that row out. A
 * partial run therefore prints just the rows it has data for. Time and instruction figures read
 * the same result map, but the ratios tell apart results counted under callgrind from timed ones.
 * The list of counted benchmarks shares its names with the instruction figures, so the two must
 * change together.
 */
#include "table/FigureTable.h"

#include <cstdio>

namespace velmo::bench {
namespace {

// These must equal the result keys exactly. The reader cuts "/iterations:N" from a name but leaves
// an argument such as "/0" or "/28000" in place, so a change to a registered Arg has to be
// repeated here or the row silently disappears.
constexpr const char* kFrame = "BM_TrackFrameAtPieceLimit";
constexpr const char* kBare = "BM_TrackBareBulletStep";
constexpr const char* kFrameFromStart = "BM_FrameAtLimitFrom/0";
constexpr const char* kFrameLate = "BM_FrameAtLimitFrom/28000";

// The pointer leads into the caller's map and holds as long as that entry does; null means the
// benchmark did not run or reported an error.
const BenchResult* Find(const Results& r, const std::string& name) {
  auto it = r.find(name);
  return it == r.end() ? nullptr : &it->second;
}

// Empty both when the benchmark is missing and when it lacks the counter. A counter of 0 is still
// a value, so a frame without allocations shows as "0.000" and keeps its row.
std::optional<double> Counter(const Results& r, const std::string& bench, const std::string& counter) {
  const BenchResult* b = Find(r, bench);
  if (!b) return std::nullopt;
  auto it = b->counters.find(counter);
  if (it == b->counters.end()) return std::nullopt;
  return it->second;
}

// The pattern must take exactly one double. snprintf cuts a text longer than 63 characters instead
// of writing past the buffer.
std::string Format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// Divides the first benchmark by the second and shows both inputs beside the quotient. By time,
// 130000 ns over 100000 ns gives "1.30x (130.0 / 100.0 us)".
std::optional<std::string> Ratio(const Results& r, const std::string& over, const std::string& under, bool instructions) {
  const BenchResult* a = Find(r, over);
  const BenchResult* b = Find(r, under);
  if (!a || !b) return std::nullopt;
  if (instructions) {
    // Both sides need a count, and the divisor must be above zero, so an ordinary timed run yields
    // no instruction row.
    if (!a->instructions || !b->instructions || *b->instructions <= 0) return std::nullopt;
    return Format("%.2fx", *a->instructions / *b->instructions) + " (" + Format("%.0f", *a->instructions) + " / " +
           Format("%.0f", *b->instructions) + " Ir)";
  }
  // Under callgrind the clock measures the instrumentation, not the game.
  if (a->instructions || b->instructions || b->realTimeNs <= 0) return std::nullopt;
  return Format("%.2fx", a->realTimeNs / b->realTimeNs) + " (" + Format("%.1f", a->realTimeNs / 1000) + " / " +
         Format("%.1f", b->realTimeNs / 1000) + " us)";
}

// Passes an empty value through, so a figure that rests on one counter needs no check of its own.
std::optional<std::string> Shown(std::optional<double> v, const char* pattern) {
  if (!v) return std::nullopt;
  return Format(pattern, *v);
}

// A start-up benchmark's median, with the spread of its starts.
std::optional<std::string> StartupFigure(const Results& r, const std::string& bench) {
  // The three counters are needed together: a median of 212 with starts from 205 to 240 reads "212
  // ms (205 to 240 ms)".
  auto median = Counter(r, bench, "median_ms");
  auto low = Counter(r, bench, "min_ms");
  auto high = Counter(r, bench, "max_ms");
  if (!median || !low || !high) return std::nullopt;
  return Format("%.0f ms", *median) + " (" + Format("%.0f", *low) + " to " + Format("%.0f ms", *high) + ")";
}

}  // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The order here is the order of the table's rows. The functions capture nothing and work
// only on the results handed to them, which lets one list serve any set of results.
const std::vector<Figure>& Figures() {
  static const std::vector<Figure> figures = {
      {"game frame at the 12-piece limit / bare Bullet step, time", "under 1.3x",
       "./velmo bench 'TrackFrameAtPieceLimit|TrackBareBulletStep'",
       [](const Results& r) { return Ratio(r, kFrame, kBare, false); }},
      {"game frame at the 12-piece limit / bare Bullet step, instructions", "under 1.3x",
       "./velmo bench --instructions 'TrackFrameAtPieceLimit|TrackBareBulletStep'",
       [](const Results& r) { return Ratio(r, kFrame, kBare, true); }},
      {"headless bot play, game seconds per wall second (one core)", "over 1500",
       "taskset -c 0 ./velmo bench BotPlaysHeadless",
       [](const Results& r) { return Shown(Counter(r, "BM_BotPlaysHeadless", "game_s_per_wall_s"), "%.0f"); }},
      {"heap allocation calls per frame at the limit, piece-placing frames included", "0",
       "./velmo bench TrackFrameAtPieceLimit",
       [](const Results& r) { return Shown(Counter(r, kFrame, "allocs/frame"), "%.3f"); }},
      {"heap allocation calls per quiet frame at the limit", "0", "./velmo bench TrackFrameAtPieceLimit",
       [](const Results& r) { return Shown(Counter(r, kFrame, "allocs/quiet_frame"), "%.3f"); }},
      {"frame cost, last 100 s of a 600 s run / first 100 s, same piece count", "within 1.05",
       "./velmo bench FrameCostOverALongRun",
       [](const Results& r) { return Shown(Counter(r, "BM_FrameCostOverALongRun", "last/first"), "%.3f"); }},
      {"frame cost, 100 s from frame 28000 of a run / its first 100 s, instructions", "within 1.05",
       "./velmo bench --instructions FrameAtLimitFrom",
       [](const Results& r) -> std::optional<std::string> {
         // The later stretch is divided by the first, so growth shows as a number above 1: 1020000
         // over 1000000 instructions gives "1.020". Three decimals are kept because the aim lies
         // only 0.05 above 1.
         const BenchResult* first = Find(r, kFrameFromStart);
         const BenchResult* late = Find(r, kFrameLate);
         if (!first || !late || !first->instructions || !late->instructions || *first->instructions <= 0)
           return std::nullopt;
         return Format("%.3f", *late->instructions / *first->instructions) + " (" +
                Format("%.0f", *late->instructions) + " / " + Format("%.0f", *first->instructions) + " Ir)";
       }},
      {"frame cost added per live piece", "small against the frame", "./velmo bench FrameCostPerLivePiece",
       [](const Results& r) -> std::optional<std::string> {
         const BenchResult* few = Find(r, "BM_FrameCostPerLivePiece/6");
         const BenchResult* many = Find(r, "BM_FrameCostPerLivePiece/18");
         if (!few || !many) return std::nullopt;
         // The 12 is the difference between the two piece limits, 18 and 6, and the 1000 turns
         // nanoseconds into microseconds. With 100000 ns at 6 pieces and 160000 ns at 18, the
         // 60000 ns between them make 5.00 us a piece. Other limits need a new divisor as well as
         // new names.
         return Format("%.2f us", (many->realTimeNs - few->realTimeNs) / 12 / 1000);
       }},
      {"resident memory, 60 s headless bot play", "under 25 MB", "./velmo bench GameResident/headless",
       [](const Results& r) { return Shown(Counter(r, "BM_GameResident/headless", "peak_MB"), "%.1f MB"); }},
      {"resident memory, 60 s offscreen bot play above a clear-only program", "under 25 MB",
       "./velmo bench 'GameResident/offscreen|ClearOnlyResident'",
       [](const Results& r) -> std::optional<std::string> {
         // The clear-only program's peak is subtracted to leave what the game adds: 60.0 and 38.0
         // give "22.0 MB (60.0 - 38.0)". Both benchmarks must be in the run, hence the two names
         // in the command.
         auto game = Counter(r, "BM_GameResident/offscreen", "peak_MB");
         auto clear = Counter(r, "BM_ClearOnlyResident", "peak_MB");
         if (!game || !clear) return std::nullopt;
         return Format("%.1f MB", *game - *clear) + " (" + Format("%.1f", *game) + " - " + Format("%.1f", *clear) + ")";
       }},
      {"time a recording adds to a frame of headless bot play", "small against the frame",
       "./velmo bench RecordingOverhead",
       [](const Results& r) -> std::optional<std::string> {
         // The added time is the fastest recorded session less the fastest plain one, spread over
         // the frames, so noise can push it below zero when the real cost is tiny. The plain frame
         // is shown beside it for scale.
         auto added = Counter(r, "BM_RecordingOverhead", "overhead_us/frame");
         auto plain = Counter(r, "BM_RecordingOverhead", "plain_us/frame");
         if (!added || !plain) return std::nullopt;
         return Format("%.2f us", *added) + " (frame " + Format("%.1f us", *plain) + ")";
       }},
      {"recording size per minute of bot play", "under 50 KB", "./velmo bench RecordingOverhead",
       [](const Results& r) { return Shown(Counter(r, "BM_RecordingOverhead", "KB/min"), "%.1f KB"); }},
      {"headless replay, game seconds per wall second", "well above 1", "./velmo bench ReplayHeadless",
       [](const Results& r) { return Shown(Counter(r, "BM_ReplayHeadless", "game_s_per_wall_s"), "%.0f"); }},
      {"balancing throughput, runs per minute on every core (bot, random and no steering)", "as many as the cores allow",
       "./velmo bench BalanceThroughput",
       [](const Results& r) -> std::optional<std::string> {
         auto runs = Counter(r, "BM_BalanceThroughput", "runs/min");
         auto cores = Counter(r, "BM_BalanceThroughput", "cores");
         if (!runs || !cores) return std::nullopt;
         return Format("%.0f", *runs) + " (" + Format("%.0f cores", *cores) + ")";
       }},
      {"frames a second of bot play in a window (one core)", "60 (late frames under 1%)",
       "taskset -c N xvfb-run -a ./velmo bench FramePacingWindowed",
       [](const Results& r) -> std::optional<std::string> {
         // All three counters come from one benchmark, and one missing drops the whole row. The
         // doubled percent sign in the pattern prints a single one.
         auto fps = Counter(r, "BM_FramePacingWindowed", "fps");
         auto late = Counter(r, "BM_FramePacingWindowed", "late_%");
         auto p99 = Counter(r, "BM_FramePacingWindowed", "p99_ms");
         if (!fps || !late || !p99) return std::nullopt;
         return Format("%.2f", *fps) + " (" + Format("%.2f%% late", *late) + ", p99 " + Format("%.1f ms", *p99) + ")";
       }},
      {"frames a second the same play can draw unpaced in a window (one core)", "well over 60",
       "taskset -c N xvfb-run -a ./velmo bench FrameCapacityWindowed",
       [](const Results& r) { return Shown(Counter(r, "BM_FrameCapacityWindowed", "capacity_fps"), "%.1f"); }},
      {"start-up to the end of the first frame, windowed (median of 9 starts)", "under 300 ms",
       "xvfb-run -a ./velmo bench GameStartupWindowed",
       [](const Results& r) { return StartupFigure(r, "BM_GameStartupWindowed"); }},
      {"the same, each start with an empty shader cache (a first start)", "under 300 ms",
       "xvfb-run -a ./velmo bench GameStartupWindowed",
       [](const Results& r) { return StartupFigure(r, "BM_GameStartupWindowed/first_ever"); }},
  };
  return figures;
}

// A figure that reads instructions gets a value only if its benchmarks are listed here, since
// `--counted` prints these lines to say what runs under callgrind. The four entries are the two
// sides of both instruction ratios above. The first word of each is the binary, the rest the
// benchmark's name as the result map keys it.
const std::vector<std::string>& CountedBenchmarks() {
  static const std::vector<std::string> counted = {
      std::string("track_bench ") + kFrame, std::string("track_bench ") + kBare,
      std::string("track_bench ") + kFrameFromStart, std::string("track_bench ") + kFrameLate};
  return counted;
}

}  // namespace velmo::bench
