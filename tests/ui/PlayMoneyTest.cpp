// Wherever the interface shows the cash balance it says the balance is play
// money, and no visible text names a payment service.

#include <algorithm>
#include <cctype>
#include <memory>

#include "MenuSceneFixture.h"
#include "core/CashBoxInfo.h"
#include "core/GameStateData.h"
#include "platform/widgets/Graphics.h"

namespace velmo::test {
namespace {

// Opens the views one after another in a single launched game, collects the label texts of each
// and lower-cases them. A text with a dollar sign makes its view owe the three play-money phrases;
// the brand names are refused in every view, with or without cash.
class PlayMoneyTest : public MenuSceneFixture {
 protected:
  // The texts of every label drawn now.
  std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    for (platform::Component* c : engine().scene().components())
      if (auto* label = dynamic_cast<platform::Label*>(c); label && label->isActiveAndEnabled())
        texts.push_back(label->text);
    return texts;
  }
  static bool Holds(const std::vector<std::string>& texts, std::string_view part) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
  }
  // The dollar sign alone decides, so a price or a prize puts its view under the rule just as the
  // balance does.
  static bool ShowsCash(const std::vector<std::string>& texts) {
    return std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.find('$') != std::string::npos; });
  }
};

TEST_F(PlayMoneyTest, EveryScreenShowingTheCashBalanceSaysItIsPlayMoneyAndNamesNoPaymentService) {
  Launch({.attribution = host::Attribution::NonOrganic});
  RunFor(0.6);
  // The entries run in this order in the same game, with no relaunch between them.
  const std::vector<std::pair<std::string, std::function<void()>>> views = {
      {"start", [] {}},
      {"wallet", [&] { Tap("btnPaypal"); }},
      {"settings", [&] { menus().ShowSetting(); }},
      {"shop", [&] { menus().ShowShop(); }},
      {"in game", [&] { gm().StartGame(); }},
      {"cash", [&] {
         // The box and the count are set by hand before the screen opens, so the view does not
         // wait for a run to win cash.
         gm().cashBox = std::make_shared<CashBoxInfo>(120, 2);
         gm().CollectCashCount(40);
         menus().ShowCash();
       }},
      {"game over and rating", [&] {
         menus().ShowGameOver();
         menus().ShowRateUs();
       }},
  };
  int withCash = 0;
  for (const auto& [name, open] : views) {
    open();
    RunFrames(2);
    std::vector<std::string> texts = ShownTexts();
    // The phrases and brands below are written in lower case, so this makes the match ignore case.
    // The unsigned char matters: std::tolower is undefined for the negative values a plain char
    // can hold.
    for (std::string& text : texts)
      std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ShowsCash(texts)) {
      ++withCash;
      EXPECT_TRUE(Holds(texts, "in-game play money")) << name;
      EXPECT_TRUE(Holds(texts, "no cash value")) << name;
      EXPECT_TRUE(Holds(texts, "cannot be withdrawn or paid out")) << name;
    }
    for (const std::string& text : texts) {
      // Brands match inside longer words too: "advisable" would fail on "visa".
      for (const char* brand : {"paypal", "venmo", "cash app", "visa", "mastercard"})
        EXPECT_EQ(text.find(brand), std::string::npos) << name << ": \"" << text << "\"";
    }
  }
  // The phrase checks run only where a dollar sign was found, so without this count they could all
  // be skipped unnoticed.
  EXPECT_EQ(withCash, static_cast<int>(views.size())) << "the non-organic top bar shows the balance on every screen";
}

}  // namespace
}  // namespace velmo::test
