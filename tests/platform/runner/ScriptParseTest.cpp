/*
 * Checks how script text becomes entries and how a bad line is reported. ParseScript looks each
 * line's first word up in a CommandRegistry, and the command found there turns the line into a
 * step; nothing is played here. Errors arrive as RunError with the file, the line and the command
 * in front, and most tests compare that text in full. The fixture holds a registry with the
 * built-in commands, while the ScriptCommands tests fill their own.
 */
#include <gtest/gtest.h>

#include "platform/runner/RunError.h"
#include "platform/runner/script/BuiltinCommands.h"
#include "platform/runner/script/OnceStep.h"
#include "platform/runner/script/Script.h"

namespace velmo::platform::runner {
namespace {

class ScriptParse : public ::testing::Test {
 protected:
  ScriptParse() { RegisterBuiltinCommands(commands); }

  // Gives the error message, or "parsed" when there was none, so that good and bad texts fit in
  // one table. An exception of another type is not caught here and fails the test.
  std::string ErrorOf(const std::string& text) {
    try {
      ParseScript(text, "s.txt", commands);
    } catch (const RunError& e) {
      EXPECT_EQ(e.status(), kExitUsage);
      return e.what();
    }
    return "parsed";
  }

  // Built anew for each test, so names made known in one test do not make another one stricter.
  CommandRegistry commands;
};

TEST_F(ScriptParse, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
  Script s = ParseScript(
      "# a comment\n"
      "wait 1.5   # settle\n"
      "\n"
      "wait-until state=Playing\n"
      "wait-until screen=GameOverMenu 30\n"
      "press 0.5 0.5\r\n"
      "\tmove 0 1\n"
      "release\n"
      "drag 0.1 0.8 0.9 0.8 0.5\n"
      "key back\n"
      "app-pause on\n"
      "app-pause off\n"
      "quit",
      "s.txt", commands);
  ASSERT_EQ(s.entries.size(), 11u);
  EXPECT_EQ(s.entries[0].line.number, 2);
  // Text() is the command without its trailing comment, and below without its leading tab, so
  // messages can quote it as it stands.
  EXPECT_EQ(s.entries[0].line.Text(), "wait 1.5");
  EXPECT_EQ(s.entries[4].line.Text(), "move 0 1");
  EXPECT_EQ(s.entries[10].line.number, 13);
  EXPECT_EQ(ParseScript("\xEF\xBB\xBFwait 1", "s.txt", commands).entries.size(), 1u) << "a leading UTF-8 mark is no word";
}

TEST_F(ScriptParse, ABadLineNamesItsFileLineAndWhatIsWrong) {
  // The text with a zero byte is given its length, 25, because a string made from a plain char
  // pointer would end at that byte. Its literal is split so that \0 and the 5 after it are not
  // read as one octal escape. Columns count from 1 within the line: "press 0.5 0." takes twelve,
  // so the byte is at 13.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"wait 1\nwiat 2", "script s.txt:2: unknown command \"wiat\""},
      {"wait", "script s.txt:1: wait: expected \"wait S\""},
      {"wait 1 2", "script s.txt:1: wait: expected \"wait S\""},
      {"wait -1", "script s.txt:1: wait: \"-1\" is not a number of seconds, 0 or more"},
      {"wait 2s", "script s.txt:1: wait: \"2s\" is not a number of seconds, 0 or more"},
      {"wait-until Playing", "script s.txt:1: wait-until: expected \"wait-until KEY=VALUE [S]\""},
      {"wait-until phase=Playing", "script s.txt:1: wait-until: unknown key \"phase\" (expected state or screen)"},
      {"wait-until state=", "script s.txt:1: wait-until: no value after state="},
      {"wait-until state=Menu 0", "script s.txt:1: wait-until: \"0\" is not a number of seconds above 0"},
      {"press 0.5", "script s.txt:1: press: expected \"press X Y\""},
      {"press 1.5 0.5", "script s.txt:1: press: \"1.5\" is not a canvas fraction X from 0 to 1"},
      {"move 0.5 nan", "script s.txt:1: move: \"nan\" is not a canvas fraction Y from 0 to 1"},
      {"release 0.5 0.5", "script s.txt:1: release: expected \"release\""},
      {"drag 0 0 1 1", "script s.txt:1: drag: expected \"drag X0 Y0 X1 Y1 S\""},
      {"key home", "script s.txt:1: key: unknown key \"home\" (expected back)"},
      {"app-pause yes", "script s.txt:1: app-pause: \"yes\" is not on or off"},
      {"quit now", "script s.txt:1: quit: expected \"quit\""},
      {"wait 0x5", "script s.txt:1: wait: \"0x5\" is not a number of seconds, 0 or more"},
      {std::string("wait 1\npress 0.5 0.\0" "5 # x", 25), "script s.txt:2: control byte 0x00 at column 13 (a script is plain text)"},
      {"wait\x01 1", "script s.txt:1: control byte 0x01 at column 5 (a script is plain text)"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(ErrorOf(text), message) << text;
}

// One reading of numbers for every command: a word that one command takes
// as a number, another does not refuse.
TEST_F(ScriptParse, EveryCommandReadsANumberTheSameWay) {
  // The edges of the rule: 1e-50 is too small for a float and is still a number, while 1e400 is
  // too large for a double and is refused. Hex, inf and a trailing unit are refused as well.
  const struct {
    const char* word;
    bool number;
  } cases[] = {{"2.5", true}, {"1e-50", true}, {"3", true}, {"0x5", false}, {"1e400", false}, {"inf", false},
               {"5s", false}};
  for (const auto& c : cases) {
    for (const std::string& line : {"wait " + std::string(c.word), "set sliderSensitivity " + std::string(c.word)}) {
      const std::string error = ErrorOf(line);
      // Any message counts as a refusal, since the two commands may word it differently; it is
      // printed when the check fails.
      EXPECT_EQ(error == "parsed", c.number) << line << ": " << error;
    }
  }
}

TEST(ScriptCommands, ACommandOfTheLanguageNotRegisteredYetSaysSo) {
  CommandRegistry none;
  for (std::string_view name : CommandRegistry::ArrivingLater()) {
    try {
      ParseScript("\n# fine\n" + std::string(name) + " x", "s.txt", none);
      ADD_FAILURE() << name;
    } catch (const RunError& e) {
      EXPECT_EQ(std::string(e.what()), "script s.txt:3: " + std::string(name) + " is not available yet");
    }
  }
}

TEST(ScriptCommands, ARegisteredCommandParsesItsOwnLines) {
  CommandRegistry commands;
  commands.Register({"tap", "tap NAME", "press and release a control", [](const ScriptLine& line) {
                       // The command gives only the bare reason. The parser puts the script name,
                       // the line number and "tap: " in front, as the message expected below
                       // shows.
                       if (line.args.size() != 1) throw ScriptSyntaxError("expected \"tap NAME\"");
                       return std::unique_ptr<ScriptStep>(std::make_unique<OnceStep>([](ScriptContext&) {}));
                     }});
  // Parsing builds the step but does not run it, so an empty action is enough.
  EXPECT_EQ(ParseScript("tap btnPlay", "s.txt", commands).entries.size(), 1u);
  try {
    ParseScript("tap", "s.txt", commands);
    ADD_FAILURE() << "accepted";
  } catch (const RunError& e) {
    EXPECT_EQ(std::string(e.what()), "script s.txt:1: tap: expected \"tap NAME\"");
  }
}

TEST_F(ScriptParse, AnUnreadableFileIsAUsageError) {
  try {
    LoadScript("/nonexistent/dir/s.txt", commands);
    FAIL();
  } catch (const RunError& e) {
    EXPECT_EQ(e.status(), kExitUsage);
    // rfind from position 0 compared with 0 is a test for a prefix; whatever the message says
    // after it is left open.
    EXPECT_EQ(std::string(e.what()).rfind("script /nonexistent/dir/s.txt: cannot be read", 0), 0u) << e.what();
  }
}

// With the game's names known, a screen or control outside them is a bad
// line; a bare control name counts when any screen has it.
TEST_F(ScriptParse, ScreensAndControlsAreCheckedAgainstTheGamesNames) {
  // Each pair is a kind and a name. A control's name includes its screen, and the kinds are kept
  // apart: "Dinamond" is known as a tag, so tapping it is still an error.
  commands.KnowNames({{"screen", "GameOverMenu"}, {"control", "GameOverMenu/btnPlay"}, {"tag", "Dinamond"}});
  // States are not checked against the names: state=Playing parses although it is not among them.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"wait-until screen=GameOverMenu\ntap GameOverMenu/btnPlay\ntap btnPlay\nset btnPlay 1", "parsed"},
      {"wait-until state=Playing", "parsed"},
      {"wait 1\nwait-until screen=GameOvrMenu",
       "script s.txt:2: wait-until: no screen is named \"GameOvrMenu\" (velmo --list-names lists them)"},
      {"tap PauseMenu/btnPlay", "script s.txt:1: tap: no control is named \"PauseMenu/btnPlay\" (velmo --list-names lists them)"},
      {"tap btnPlya", "script s.txt:1: tap: no control is named \"btnPlya\" (velmo --list-names lists them)"},
      {"tap Dinamond", "script s.txt:1: tap: no control is named \"Dinamond\" (velmo --list-names lists them)"},
      {"set GameOverMenu/btnHome 2", "script s.txt:1: set: no control is named \"GameOverMenu/btnHome\" (velmo --list-names lists them)"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ErrorOf(text), expected) << text;
}

}  // namespace
}  // namespace velmo::platform::runner
