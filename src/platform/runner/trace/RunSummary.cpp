/*
 * Gathers phases and run records from telemetry while the engine runs, and puts them into text on
 * request. Listen must come before the events of interest, and the callback keeps a pointer to
 * this object, so the summary must stay in place while telemetry can still report.
 */
#include "platform/runner/trace/RunSummary.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/runner/trace/TraceFormat.h"

namespace velmo::platform::runner {

void RunSummary::Listen(Engine& engine) {
  Telemetry& telemetry = engine.telemetry();
  // A phase set before listening began would bring no event, so it is taken up here.
  if (!telemetry.phase().empty()) phases_.push_back(telemetry.phase());
  telemetry.AddListener([this, &telemetry](std::string_view kind, std::string_view members) {
    // Searching before adding keeps first-seen order: menu, play, menu is listed as "menu, play".
    if (kind == "state" && std::find(phases_.begin(), phases_.end(), telemetry.phase()) == phases_.end())
      phases_.push_back(telemetry.phase());
    else if (kind == "run")
      runs_.emplace_back(members);
  });
}

std::string RunSummary::Text(uint64_t frames, double gameSeconds, uint64_t seed) const {
  std::string text = "frames: " + std::to_string(frames) + "\ngame seconds: " + FormatSeconds(gameSeconds) +
                     "\nseed: " + std::to_string(seed) + "\nphases seen:";
  if (phases_.empty()) text += " none";
  for (size_t i = 0; i < phases_.size(); ++i) text += (i ? ", " : " ") + phases_[i];
  // A continued run ends twice: the count is of ends, as the runs table has a row for each.
  text += "\nrun ends: " + std::to_string(runs_.size()) + "\n";
  for (size_t i = 0; i < runs_.size(); ++i) text += "  end " + std::to_string(i + 1) + ": " + runs_[i] + "\n";
  return text;
}

}  // namespace velmo::platform::runner
