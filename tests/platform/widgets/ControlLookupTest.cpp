/*
 * Checks the search for a control by bare name or by screen and name. SetUp puts a scene into a
 * mix of shown, hidden, disabled and same-named buttons, and each case sends one query through
 * FindControl. A case expects either a match at the buttons' common position or an error that
 * holds a given phrase and the query itself.
 */
#include "platform/widgets/ControlLookup.h"

#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"

namespace velmo::platform::testing {
namespace {

struct LookupCase {
  const char* name;
  const char* query;
  const char* errorPart;  // empty: found
};

class ControlLookupTest : public ::testing::TestWithParam<LookupCase> {
 protected:
  // Both screens shown, a disabled button, and a hidden one with a unique name.
  void SetUp() override {
    // With both screens shown, the name btnPlay exists twice, which the ambiguous case needs.
    ui_.pause().SetActive(true);
    Button& skip = ui_.AddButton(ui_.gameOver(), "btnSkip");
    skip.interactable = false;
    ui_.AddButton(ui_.pause(), "btnHome").object().SetActive(false);
    // The brackets are a literal part of the object's name; there is no list behind them.
    ui_.AddButton(ui_.gameOver(), "btnStarts[4]");
  }
  UiScene ui_;
};

TEST_P(ControlLookupTest, FindsTheOneShownEnabledControl) {
  ControlMatch m = FindControl(ui_.engine().scene(), GetParam().query);
  std::string part = GetParam().errorPart;
  if (part.empty()) {
    ASSERT_TRUE(m) << m.error;
    // The buttons share one rectangle, so this proves the position, not which button was found.
    EXPECT_FLOAT_EQ(m.rect.Center().x, UiScene::kInside.x);
    EXPECT_FLOAT_EQ(m.rect.Center().y, UiScene::kInside.y);
  } else {
    EXPECT_FALSE(m);
    EXPECT_NE(m.error.find(part), std::string::npos) << m.error;
    EXPECT_NE(m.error.find(GetParam().query), std::string::npos) << "the error does not name the control: " << m.error;
  }
}

// btnSkip is only on GameOverMenu: asked for under PauseMenu it does not exist, while the bare
// name finds it and reports it as disabled.
INSTANTIATE_TEST_SUITE_P(
    Queries, ControlLookupTest,
    ::testing::Values(LookupCase{"ByScreen", "GameOverMenu/btnPlay", ""}, LookupCase{"ListField", "btnStarts[4]", ""},
                      LookupCase{"Missing", "btnNothing", "no control"},
                      LookupCase{"MissingOnThatScreen", "PauseMenu/btnSkip", "no control"},
                      LookupCase{"Ambiguous", "btnPlay", "ambiguous: 2 are shown (GameOverMenu/btnPlay, PauseMenu/btnPlay)"},
                      LookupCase{"Hidden", "btnHome", "is hidden"}, LookupCase{"Disabled", "btnSkip", "is disabled"}),
    [](const auto& info) { return info.param.name; });

TEST(ControlLookupHiddenScreenTest, ControlOfAHiddenScreenIsHidden) {
  UiScene ui;
  ControlMatch m = FindControl(ui.engine().scene(), "PauseMenu/btnPlay");
  EXPECT_FALSE(m);
  EXPECT_NE(m.error.find("hidden"), std::string::npos) << m.error;
  EXPECT_TRUE(FindControl(ui.engine().scene(), "btnPlay")) << "one hidden copy must not make the name ambiguous";
}

}  // namespace
}  // namespace velmo::platform::testing
