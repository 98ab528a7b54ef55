/*
 * Turns the arguments of a run into RunOptions and prints the help, both from the flag table.
 * ParseCommandLine finds each flag's row, settles where its value comes from and lets the row's
 * reader store it. Rules that involve two flags are checked after the loop, so the order of flags
 * does not matter. Errors found here leave through Usage as a RunError.
 */
#include "platform/runner/CommandLine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/runner/FlagTable.h"
#include "platform/runner/RunError.h"

namespace velmo::platform::runner {
namespace {

[[noreturn]] void Usage(const std::string& message) { throw RunError(kExitUsage, message + " (see --help)"); }

// Matches the full name only, with no abbreviations. The pointer stays valid because the table is
// a static that is never changed.
const FlagSpec* FindFlag(std::string_view name) {
  const auto& table = FlagTable();
  auto it = std::find_if(table.begin(), table.end(), [&](const FlagSpec& f) { return f.name == name; });
  return it == table.end() ? nullptr : &*it;
}

std::string Synopsis(const FlagSpec& flag) {
  std::string s(flag.name);
  if (!flag.argument.empty()) s.append(1, ' ').append(flag.argument);
  return s;
}

// Flags that each make sense alone but not together.
void CheckCombinations(const RunOptions& options) {
  const auto given = [&](std::string_view flag) { return options.given.contains(flag); };
  if (given("--offscreen") && given("--headless"))
    Usage("--offscreen and --headless contradict each other: --headless draws no frames at all");
  // Tests the host chosen, not whether --host was given, so --host desktop is refused here as
  // well.
  if (given("--java-classpath") && options.host != HostKind::Java)
    Usage("--java-classpath is for the Java host: it needs --host java");
}

}  // namespace

RunOptions ParseCommandLine(const std::vector<std::string_view>& args) {
  RunOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (!arg.starts_with("--")) Usage("unexpected argument \"" + std::string(arg) + "\"");
    size_t eq = arg.find('=');
    // Without '=' eq is npos and the whole argument is the name. Only the first '=' splits, so
    // --prefs=a=b gives the value "a=b".
    std::string_view name = arg.substr(0, eq);
    const FlagSpec* flag = FindFlag(name);
    if (!flag) Usage("unknown flag " + std::string(name));
    // Inserted after the lookup, so given holds known names only; insert reports false for a
    // repeat.
    if (!options.given.insert(std::string(name)).second) Usage(std::string(name) + " is given twice");

    std::string_view value;
    if (flag->argument.empty()) {
      // Tests for the '=' itself, so --headless= is refused although its value is empty.
      if (eq != std::string_view::npos) Usage(std::string(name) + " takes no value");
    } else if (eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size()) {
      // Steps i past the value so the loop does not read it as a flag. The next argument is taken
      // as it stands, even if it begins with "--".
      value = args[++i];
    } else {
      Usage(std::string(name) + " needs a value: " + Synopsis(*flag));
    }
    try {
      flag->read(options, value);
    } catch (const std::invalid_argument& e) {
      // Readers say only what they expected; the flag's name and the value given are added here.
      Usage(std::string(name) + ": " + e.what() + ", got \"" + std::string(value) + "\"");
    }
  }
  CheckCombinations(options);
  return options;
}

std::string HelpText() {
  constexpr size_t kColumn = 42;
  std::string text = "usage: velmo [flags]\n\n";
  for (const FlagSpec& flag : FlagTable()) {
    std::string synopsis = Synopsis(flag);
    text.append(2, ' ').append(synopsis);
    size_t used = synopsis.size() + 2;
    // Keeps at least two spaces before the help text. A synopsis of 38 characters uses 40 columns
    // and gets 2 spaces; one of 39 puts its help on the next line.
    if (used + 1 < kColumn) {
      text.append(kColumn - used, ' ');
    } else {
      text.append(1, '\n').append(kColumn, ' ');
    }
    text.append(flag.help).append(1, '\n');
  }
  return text;
}

}  // namespace velmo::platform::runner
