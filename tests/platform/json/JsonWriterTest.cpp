/*
 * Checks the exact text JsonObjectWriter dumps: member order, repeated keys and escaping.
 */
#include "platform/json/JsonWriter.h"

#include <gtest/gtest.h>

namespace velmo::platform {
namespace {

TEST(JsonObjectWriterTest, MembersKeepTheOrderTheyWereAddedIn) {
  JsonObjectWriter w;
  w.Add("zeta", "1").Add("alpha", "2").Add("mid", "3");
  EXPECT_EQ(w.Dump(), R"({"zeta":"1","alpha":"2","mid":"3"})");
}

TEST(JsonObjectWriterTest, AKeyAddedAgainTakesTheNewValueInItsFirstPlace) {
  JsonObjectWriter w;
  // The second "a" overwrites the value but keeps its place ahead of "b", and the key is not
  // written twice.
  w.Add("a", "1").Add("b", "2").Add("a", "3");
  EXPECT_EQ(w.Dump(), R"({"a":"3","b":"2"})");
}

TEST(JsonObjectWriterTest, TextIsEscapedAndBadUtf8IsReplacedInsteadOfThrowing) {
  struct Case {
    const char* what;
    std::string value, json;
  };
  for (const Case& c : {Case{"quote and backslash", "a\"b\\c", R"({"k":"a\"b\\c"})"},
                        Case{"control characters", "line\nnext\x01", R"({"k":"line\nnext\u0001"})"},
                        Case{"UTF-8 kept as it is", "caf\xc3\xa9", "{\"k\":\"caf\xc3\xa9\"}"},
                        Case{"stray byte", "a\xff" "z", "{\"k\":\"a\xef\xbf\xbdz\"}"}}) {
    JsonObjectWriter w;
    w.Add("k", c.value);
    EXPECT_EQ(w.Dump(), c.json) << c.what;
  }
}

}  // namespace
}  // namespace velmo::platform
