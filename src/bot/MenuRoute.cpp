/*
 * Records which menu screens each run went through and what was tapped on them, and prints that as
 * text. Look notes a screen once it has stayed up long enough, while Tapped notes it at once if
 * need be and adds the tap to it. Both go through Arrive, which opens a visit in the list of that
 * run.
 */
#include "bot/MenuRoute.h"

#include <array>
#include <cstdio>
#include <utility>

#include "core/Names.h"
#include "platform/app/Telemetry.h"

namespace velmo::bot {
namespace {

using Words = std::pair<std::string_view, std::string_view>;

// How the table words the screens it lists; they are looked for in the order of
// the names table (core/Names.h).
constexpr std::array<Words, 8> kScreens = {{{"RateUsMenu", "rate us"},
                                            {"AskingContinueMenu", "continue offer"},
                                            {"CashMenu", "cash"},
                                            {"GameOverMenu", "game over"},
                                            {"GameStartMenu", "start"},
                                            {"PauseMenu", "pause"},
                                            {"GameSettingMenu", "settings"},
                                            {"ShopMenu", "shop"}}};

// Taps by query; a control not listed is named as it is.
constexpr std::array<Words, 11> kTaps = {{{"AskingContinueMenu/btnWatchVideo", "continue by video"},
                                          {"AskingContinueMenu/btnWatchVideo1", "continue by video"},
                                          {"AskingContinueMenu/btnSkip", "skip"},
                                          {"CashMenu/btnOpenBox", "open the box by video"},
                                          {"CashMenu/btnOpenBox1", "open the box by video"},
                                          {"GameOverMenu/btnGainBall", "refill balls by video"},
                                          {"GameOverMenu/btnPlay", "play again"},
                                          {"GameStartMenu/btnGainBall", "refill balls by video"},
                                          {"GameStartMenu/btnPlay", "play"},
                                          {"RateUsMenu/btnClose", "close"},
                                          {"PauseMenu/btnResume", "resume"}}};

// Empty words mean the name is not in the table, which Look also uses as its test for a screen
// worth listing.
template <size_t N>
std::string_view WordsFor(const std::array<Words, N>& table, std::string_view name) {
  for (const auto& [key, words] : table)
    if (key == name) return words;
  return {};
}

}  // namespace

void MenuRoute::Look(int run, const platform::Telemetry& telemetry, double now) {
  std::string_view shown;
  for (const names::Screen& screen : names::Screens())
    if (!WordsFor(kScreens, screen.name).empty() && telemetry.IsScreenShown(screen.name)) {
      shown = screen.name;
      break;
    }
  // Any change, also to no listed screen at all, restarts the wait, so a screen that closes and
  // shows again makes a second visit.
  if (shown != shown_) {
    shown_ = shown;
    since_ = now;
    noted_ = false;
  }
  // noted_ keeps a screen that stays up from being added again every frame.
  if (!shown_.empty() && !noted_ && now - since_ >= kGlanceSeconds) Arrive(run);
}

void MenuRoute::Tapped(int run, std::string_view query) {
  const size_t slash = query.find('/');
  const std::string_view screen = slash == std::string_view::npos ? std::string_view() : query.substr(0, slash);
  std::string_view known;
  // Takes the table's own key rather than the slice of query, as the key outlives the call. A
  // screen not in the table leaves known empty.
  for (const auto& [name, words] : kScreens)
    if (name == screen) known = name;
  // A tap proves the screen was up, so it is noted without the wait. The run is compared too,
  // because a screen still up when the run number moves on needs a visit in the new run's list;
  // without one, back() below would have nothing to return.
  if (known != shown_ || !noted_ || run != notedRun_) {
    shown_ = known;
    Arrive(run);
  }
  const std::string_view words = WordsFor(kTaps, query);
  // "AskingContinueMenu/btnSkip" is recorded as "skip", while "ShopMenu/btnBack" has no entry and
  // is recorded as "btnBack".
  runs_[static_cast<size_t>(run - 1)].back().taps.emplace_back(
      words.empty() ? query.substr(slash == std::string_view::npos ? 0 : slash + 1) : words);
}

// Runs count from 1, so run must be at least 1. If run 3 is the first to arrive, runs 1 and 2 get
// empty lists and print as bare numbers.
void MenuRoute::Arrive(int run) {
  noted_ = true;
  notedRun_ = run;
  if (runs_.size() < static_cast<size_t>(run)) runs_.resize(static_cast<size_t>(run));
  runs_[static_cast<size_t>(run - 1)].push_back({WordsFor(kScreens, shown_), {}});
}

// One line per run, visits parted by semicolons and taps by commas, such as "  1  start: play;
// continue offer: skip".
std::string MenuRoute::Text() const {
  std::string text;
  for (size_t i = 0; i < runs_.size(); ++i) {
    char number[32];
    std::snprintf(number, sizeof number, "%3zu  ", i + 1);
    text += number;
    for (size_t v = 0; v < runs_[i].size(); ++v) {
      const Visit& visit = runs_[i][v];
      text += (v ? "; " : "") + std::string(visit.screen);
      for (size_t t = 0; t < visit.taps.size(); ++t) text += (t ? ", " : ": ") + std::string(visit.taps[t]);
    }
    text += "\n";
  }
  return text;
}

}  // namespace velmo::bot
